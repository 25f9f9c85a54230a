// The note pane: a line saying which field of the item it edits, a small tool strip (bold, italic,
// underline, link, list) and the editor of one item's note. It holds the note being written until the
// window stores it; it never writes into the outline itself.
#pragma once

#include "notes/StoredNote.h"
#include "ui/NoteCommandTarget.h"

#include <QTextEdit>
#include <QWidget>

#include <memory>
#include <string>

class FormattedNoteLoader;
class Node;
class QLabel;

// The editor: a document that loads nothing from outside, and pasted text that keeps only what the
// formatting commands can make (no pictures, no tables, no forms).
class NoteTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit NoteTextEdit(QWidget* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class NotePane : public QWidget {
    Q_OBJECT
public:
    explicit NotePane(QWidget* parent = nullptr);

    // Shows the item's note to edit; nullptr leaves the editor empty and read-only.
    void showNoteOf(const Node* item);
    const Node* item() const { return item_; }
    // Forgets the item without reading it again (it is leaving the outline).
    void forgetItem() { showNoteOf(nullptr); }

    // Whether a large formatted note is still being read: the editor shows its plain text, read-only.
    bool readingFormattedNote() const;

    // True when the editor holds an edit the item's record does not have.
    bool holdsChange() const;
    // What the note is stored as now; then `stored` tells the pane the record holds it.
    std::string storedForm() const;
    void stored(const std::string& form);
    // The record's note changed elsewhere (undo, the properties dialog): shown again unless the editor
    // holds an edit or already shows these bytes.
    void recordChanged(const Node* item);

    NoteTextEdit* editor() const { return editor_; }
    QLabel* fieldLabel() const { return fieldLabel_; }
    HtmlCommandTarget& commandTarget() { return *target_; }
    // The editor is the formatting commands' target while the pane is shown and the editor has the
    // keyboard focus or was the last part of its window to have it.
    bool isCommandTarget() const { return isVisible() && editorHadFocusLast_; }
    void setAddressQuestion(NoteCommandTarget::AddressQuestion ask);

signals:
    // The user changed the note (each key typed, each command).
    void edited();

private:
    void load(const Node* item);
    // Gives the editor a new document, filled (the editor lays out only what it shows; a document
    // filled in place would be laid out whole when its cursor is set back to the start).
    void showDocument(QTextDocument* document);
    void takeFormattedDocument(QTextDocument* document);
    QWidget* toolStrip();

    QLabel* fieldLabel_ = nullptr;
    NoteTextEdit* editor_ = nullptr;
    std::unique_ptr<NoteCommandTarget> target_;
    FormattedNoteLoader* loader_ = nullptr;
    NoteCommandTarget::AddressQuestion askAddress_;
    const Node* item_ = nullptr;
    std::string shownBytes_; // the stored bytes the editor was filled with
    Notes::NoteField shownField_ = Notes::NoteField::Comment;
    bool loading_ = false;
    bool editorHadFocusLast_ = false;
};

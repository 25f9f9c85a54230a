/*
 * Builds the note pane and its editor. load fills a new offline document for the chosen item and
 * hands it over through showDocument. A formatted note over 64 KiB is first shown as plain text,
 * read-only, while FormattedNoteLoader reads its HTML; takeFormattedDocument then swaps that
 * document in. The loading_ flag keeps these fills from emitting edited, and shownBytes_ keeps
 * what the editor was filled with, so storedForm, stored and recordChanged compare against the
 * record without writing to it.
 */
#include "NotePane.h"

#include "collection/Outline.h"
#include "notes/StoredNote.h"
#include "panels/NoteEditor.h"
#include "platform/qt/OfflineRichText.h"
#include "platform/qt/QtText.h"
#include "ui/FormattedNoteLoader.h"
#include "ui/NoteDocument.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Formatted notes longer than this are read on a worker thread (about 20 ms of the window's time).
constexpr std::size_t kFormattedInBackground = 64 * 1024;

} // namespace

NoteTextEdit::NoteTextEdit(QWidget* parent) : QTextEdit(parent) {
    // The document that loads nothing from outside replaces the editor's default one and is owned
    // by the editor.
    setDocument(new OfflineTextDocument(this));
    setAcceptRichText(true);
}

// Every resource the document asks for, such as a picture's source, comes back empty.
QVariant NoteTextEdit::loadResource(int /*type*/, const QUrl& /*name*/) { return {}; }

void NoteTextEdit::insertFromMimeData(const QMimeData* source) {
    // A paste without HTML goes through QTextEdit's own handling.
    if (!source || !source->hasHtml())
        return QTextEdit::insertFromMimeData(source);
    // The HTML is parsed into a separate offline document and its pictures are removed before the
    // rest is inserted at the cursor.
    OfflineTextDocument pasted;
    pasted.setHtml(source->html());
    removePictures(pasted);
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

NotePane::NotePane(QWidget* parent) : QWidget(parent) {
    setObjectName("NotePane");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(1);
    editor_ = new NoteTextEdit(this);
    editor_->setObjectName("NoteTextEdit");
    // The lambda reads askAddress_ when it is called, so setAddressQuestion works after
    // construction; with none set, the link command gets nullopt and fails.
    target_ = std::make_unique<NoteCommandTarget>(
        *editor_, [this] { return askAddress_ ? askAddress_() : std::optional<std::string>(); });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 2, 0);
    fieldLabel_ = new QLabel(this);
    fieldLabel_->setObjectName("NoteFieldLabel");
    row->addWidget(fieldLabel_, 1);
    row->addWidget(toolStrip());
    column->addLayout(row);
    column->addWidget(editor_, 1);
    // Only focus changes within this pane's window update the flag; focus leaving for another
    // window or for nothing keeps the last answer, which isCommandTarget relies on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == window())
            editorHadFocusLast_ = now == editor_;
    });
    loader_ = new FormattedNoteLoader(this);
    connect(loader_, &FormattedNoteLoader::loaded, this, &NotePane::takeFormattedDocument);
    // Text changes made while loading are not the user's, so they are not reported.
    connect(editor_, &QTextEdit::textChanged, this, [this] {
        if (!loading_)
            emit edited();
    });
    // Starts with an empty, read-only editor.
    showNoteOf(nullptr);
}

QWidget* NotePane::toolStrip() {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    auto add = [&](const char* name, const QString& caption, const QString& tip, auto run) {
        auto* b = new QToolButton(strip);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus); // the editor keeps the focus and its selection
        connect(b, &QToolButton::clicked, this, run);
        row->addWidget(b);
        return b;
    };
    // Each button sends its command with no argument, so the link button makes the command target
    // ask for the address.
    auto command = [this](std::uint32_t number) {
        return [this, number] { target_->Exec(kHtmlEditingCommandGroup, number, 0, {}, nullptr); };
    };
    QFont font = this->font();
    font.setBold(true);
    add("NoteBoldButton", QStringLiteral("B"), QStringLiteral("Bold (Ctrl+B)"), command(HtmlCommand::Bold))
        ->setFont(font);
    font.setBold(false);
    font.setItalic(true);
    add("NoteItalicButton", QStringLiteral("I"), QStringLiteral("Italic (Ctrl+I)"), command(HtmlCommand::Italic))
        ->setFont(font);
    font.setItalic(false);
    font.setUnderline(true);
    add("NoteUnderlineButton", QStringLiteral("U"), QStringLiteral("Underline (Ctrl+U)"),
        command(HtmlCommand::Underline))
        ->setFont(font);
    add("NoteLinkButton", QStringLiteral("Link"), QStringLiteral("Make a link of the selection"),
        command(HtmlCommand::Hyperlink));
    add("NoteListButton", QStringLiteral("List"), QStringLiteral("Bulleted list"), [this] {
        // The list button respects a read-only editor, as the command target does.
        if (editor_->isReadOnly())
            return;
        QTextCursor cursor = editor_->textCursor();
        // Inside a list, the paragraph leaves it and its indent and object index are reset so it
        // is a plain paragraph again; otherwise a disc list is made of the cursor's paragraphs.
        if (QTextList* list = cursor.currentList()) {
            QTextBlockFormat format = cursor.blockFormat();
            list->remove(cursor.block());
            format.setIndent(0);
            format.setObjectIndex(-1);
            cursor.setBlockFormat(format);
        } else {
            cursor.createList(QTextListFormat::ListDisc);
        }
    });
    return strip;
}

void NotePane::setAddressQuestion(NoteCommandTarget::AddressQuestion ask) { askAddress_ = std::move(ask); }

void NotePane::showNoteOf(const Node* item) { load(item); }

void NotePane::load(const Node* item) {
    loading_ = true;
    // A background read still running for the previous item is cancelled, so its document cannot
    // arrive for the new one.
    loader_->cancel();
    item_ = item;
    auto* document = new OfflineTextDocument;
    // The new document keeps the current default font and style sheet, so notes look the same from
    // item to item.
    document->setDefaultFont(editor_->document()->defaultFont());
    document->setDefaultStyleSheet(editor_->document()->defaultStyleSheet());
    bool editable = item != nullptr;
    if (item) {
        shownBytes_ = std::string(Notes::noteOf(item->data));
        shownField_ = Notes::noteFieldOf(item->data.ItemType);
        fieldLabel_->setText(displayString(Notes::captionOf(shownField_)));
        // For example, a 100 KiB formatted note takes this path; one of 64 KiB or less is loaded
        // here at once.
        if (Notes::isFormatted(shownBytes_) && shownBytes_.size() > kFormattedInBackground) {
            // Readable at once, editable when the formatting is in.
            document->setPlainText(displayString(Notes::plainTextOf(shownBytes_)));
            editable = false;
            loader_->start(displayString(Notes::htmlOf(shownBytes_)), document->defaultFont(),
                           document->defaultStyleSheet());
        } else {
            loadStoredNote(*document, shownBytes_);
        }
    } else {
        shownBytes_.clear();
        fieldLabel_->setText(QStringLiteral("No item"));
    }
    // Editable only with an item and when no formatting is still being read.
    editor_->setReadOnly(!editable);
    showDocument(document);
    loading_ = false;
}

void NotePane::showDocument(QTextDocument* document) {
    // Marked unmodified so holdsChange stays false until the user types; the editor then owns the
    // document.
    document->setModified(false);
    document->setParent(editor_);
    editor_->setDocument(document); // deletes the one before, the editor's child
    // Resets the typing format so that a format from the previous note does not carry over.
    editor_->setCurrentCharFormat(QTextCharFormat());
}

void NotePane::takeFormattedDocument(QTextDocument* document) {
    loading_ = true;
    // The scroll position is kept, so the reader's place in the plain text stays when the
    // formatted document replaces it.
    const int scrolled = editor_->verticalScrollBar()->value();
    editor_->setReadOnly(false);
    showDocument(document);
    editor_->verticalScrollBar()->setValue(scrolled);
    loading_ = false;
}

bool NotePane::readingFormattedNote() const { return loader_->running(); }

// Without an item, nothing counts as a change.
bool NotePane::holdsChange() const { return item_ && editor_->document()->isModified(); }

// Compared with shownBytes_, so the line endings follow the note as it was loaded.
std::string NotePane::storedForm() const { return storedNoteOf(*editor_->document(), shownBytes_); }

void NotePane::stored(const std::string& form) {
    // The stored form becomes the baseline that later changes are measured against.
    shownBytes_ = form;
    editor_->document()->setModified(false);
}

void NotePane::recordChanged(const Node* item) {
    // Another item, or an edit not yet stored, is left alone.
    if (!item || item != item_ || holdsChange())
        return;
    // Reloads only when the bytes or the field differ; an undo that restores exactly the shown
    // bytes reloads nothing.
    if (Notes::noteOf(item->data) != shownBytes_ || Notes::noteFieldOf(item->data.ItemType) != shownField_)
        load(item);
}

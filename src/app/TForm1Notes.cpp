// The main window's note pane: the focused item's note in the editor, stored into the record (one
// undo step each, "Edit Note") when the focus moves, when the pane closes, on "Save Note", before
// every command and save, and 2 s after typing stops. The editor is the target of the "Format"
// commands while it has the keyboard focus or was the last part of the window to have it.
#include "app/TForm1.h"

#include "notes/StoredNote.h"
#include "platform/qt/QtText.h"
#include "ui/NotePane.h"
#include "ui/NoteView.h"
#include "ui/OutlineView.h"

#include <QAction>
#include <QInputDialog>
#include <QTimer>

namespace {

constexpr int kNoteStoreDelayMs = 2000;

} // namespace

void TForm1::setUpNotePane() {
    NotePane* pane = parts_.notePane;
    noteStoreTimer_ = new QTimer(this);
    noteStoreTimer_->setObjectName("NoteStoreTimer");
    noteStoreTimer_->setSingleShot(true);
    noteStoreTimer_->setInterval(kNoteStoreDelayMs);
    connect(noteStoreTimer_, &QTimer::timeout, this, &TForm1::storeNote);
    connect(pane, &NotePane::edited, this, [this] {
        documents_.pendingEdits().edited();
        noteStoreTimer_->start();
    });
    pane->setAddressQuestion([this]() -> std::optional<std::string> {
        bool ok = false;
        const QString address =
            QInputDialog::getText(this, QStringLiteral("Hyperlink"), QStringLiteral("Address of the link:"),
                                  QLineEdit::Normal, QStringLiteral("https://"), &ok);
        if (!ok)
            return std::nullopt;
        return storedBytes(address.trimmed());
    });
    noteEdit_ = documents_.pendingEdits().add({[pane] { return pane->holdsChange(); }, [this] { storeNote(); }});
    noteEditor_.setCmdTargetSource(
        [pane]() -> HtmlCommandTarget* { return pane->isCommandTarget() ? &pane->commandTarget() : nullptr; });
}

void TForm1::storeNote() {
    if (noteStoreTimer_)
        noteStoreTimer_->stop();
    NotePane* pane = parts_.notePane;
    if (!pane->holdsChange())
        return;
    Node* item = const_cast<Node*>(pane->item());
    const std::string form = pane->storedForm();
    PendingEdits::StoringAnnounced announced(documents_.pendingEdits());
    UndoStepScope step(undo_, "Edit Note");
    Notes::storeNote(linksTree_, item, form);
    pane->stored(form);
}

void TForm1::showNotePane(bool shown) {
    if (!shown)
        storeNote();
    notesShown_ = shown;
    parts_.notePane->setVisible(shown || regionsFor(layout_).noteFillsCentre);
    if (QAction* action = actionFor("Notes1Click"))
        action->setChecked(parts_.notePane->isVisible());
}

// F8 shows the pane and puts the keyboard focus in the editor; in the editor it hides the pane and
// gives the focus back to the outline.
void TForm1::Notes1Click() {
    if (parts_.notePane->isVisible() && parts_.notePane->editor()->hasFocus()) {
        showNotePane(false);
        parts_.linksTree->setFocus();
        return;
    }
    showNotePane(true);
    parts_.notePane->editor()->setFocus();
}

void TForm1::SaveNote1Click() { storeNote(); }

void TForm1::Render1Click() {
    const Node* item = linksTree_.focused();
    if (!item)
        return;
    NoteView view(
        Notes::noteOf(item->data), displayString(item->data.Name),
        [this](const std::string& address) { launcher_.openLink(address); }, this);
    view.exec();
}

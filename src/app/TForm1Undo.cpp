// The main window's undo and redo: each command dispatched as one step, the title box's renames as
// steps of their own (Enter, a focus move, or any save storing a name being typed), and the two
// commands with the name of their step in the caption.
#include "app/TForm1.h"

#include "app/TitleBox.h"
#include "platform/qt/QtText.h"
#include "ui/OutlineView.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace {

// The commands that act on the note editor's document rather than on the outline.
bool editsTheNoteDocument(TForm1::Handler handler) {
    static const TForm1::Handler formatHandlers[] = {
#define WENDELMOOR_FORMAT_ENTRY(name) &TForm1::name,
        WENDELMOOR_FORMAT_HANDLERS(WENDELMOOR_FORMAT_ENTRY)
#undef WENDELMOOR_FORMAT_ENTRY
    };
    return std::find(std::begin(formatHandlers), std::end(formatHandlers), handler) != std::end(formatHandlers);
}

} // namespace

// A note being written is stored first, as a step of its own, so that the command acts on the
// outline as the user sees it; the formatting commands act on the note itself.
void TForm1::dispatch(Handler handler, const std::string& stepName) {
    sessionEnding_ = false; // the session went on: work from now on is asked about again
    if (!editsTheNoteDocument(handler))
        storeNote();
    if (stepName.empty()) {
        (this->*handler)();
        return;
    }
    UndoStepScope step(undo_, stepName);
    (this->*handler)();
}

void TForm1::setUpTitleBox() {
    QLineEdit* line = parts_.titleEdit->lineEdit();
    connect(line, &QLineEdit::returnPressed, this, [this] { storeTitle(linksTree_.focused()); });
    connect(line, &QLineEdit::textEdited, this, [this] { documents_.pendingEdits().edited(); });
    titleBoxEdit_ = documents_.pendingEdits().add({[this] {
                                                       const Node* item = linksTree_.focused();
                                                       return item && storedBytes(parts_.titleEdit->currentText()) !=
                                                                          TitleBox::textFor(item);
                                                   },
                                                   [this] { storeTitle(linksTree_.focused()); }});
}

void TForm1::storeTitle(Node* item) {
    UndoStepScope step(undo_, "Rename Item");
    TitleBox::storeInto(linksTree_, item, storedBytes(parts_.titleEdit->currentText()));
}

// The title box shows the focused item as the step left it, and the tag list, made of the top-level
// items, is made again when they changed; an error has cleared the history.
void TForm1::showUndone(const UndoOutcome& outcome) {
    if (!outcome.error.empty())
        services_.dialogs.showError(std::string(kUndoFailed) + outcome.error);
    if (outcome.topLevelChanged)
        GetBookmarks1Click();
    if (const Node* item = linksTree_.focused())
        parts_.titleEdit->setEditText(displayString(TitleBox::textFor(item)));
    if (outcome.shown)
        parts_.linksTree->scrollToNode(outcome.shown);
}

// The caption names the step after the entry's own text, which keeps its access letter.
void TForm1::showUndoCommands() {
    auto show = [this](std::string_view handler, bool available, std::string_view step) {
        if (QAction* action = actionFor(handler)) {
            const QString verb = action->property("menuCaption").toString();
            const QString name = displayString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
            action->setText(step.empty() ? verb : verb + ' ' + name);
            action->setEnabled(available);
        }
        if (QAbstractButton* button = parts_.buttonFor(handler))
            button->setEnabled(available);
    };
    show("Undo1Click", undo_.canUndo(), undo_.undoName());
    show("Redo1Click", undo_.canRedo(), undo_.redoName());
}

// A pending rename in the title box is stored first: it is the newest change, which undo takes back
// and after which there is nothing to redo.
void TForm1::Undo1Click() {
    storeTitle(linksTree_.focused());
    storeNote();
    showUndone(undo_.undo());
}

void TForm1::Redo1Click() {
    storeTitle(linksTree_.focused());
    storeNote();
    showUndone(undo_.redo());
}

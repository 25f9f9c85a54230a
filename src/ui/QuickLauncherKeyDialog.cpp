/*
 * Asks the user, in a modal dialog, for the key combination that opens the quick launcher,
 * starting from the current setting. An event filter on the text box turns a press of a key with
 * Ctrl, Alt or Win held into text such as "Ctrl+Shift+F8" and replaces the whole box with it.
 * Every other press reaches the box and edits it normally. Ok gives the box's trimmed text
 * converted back to stored bytes; Cancel or closing the window gives no value.
 */
#include "QuickLauncherKeyDialog.h"
#include "platform/qt/QtText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The names Qt gives keys where the program's key names differ.
QString keyName(int key) {
    // Keys not listed fall through to Qt's portable key text, so Qt::Key_F8 gives "F8" and
    // Qt::Key_Space gives "Space".
    switch (key) {
    case Qt::Key_PageUp:
        return "Page Up";
    case Qt::Key_PageDown:
        return "Page Down";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Insert:
        return "Insert";
    case Qt::Key_Escape:
        return "Esc";
    case Qt::Key_Return:
    // The main Return key and the keypad Enter key get the same name.
    case Qt::Key_Enter:
        return "Enter";
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

// A combination pressed in the box (a key with Ctrl, Alt or Win held) is written into it, as
// "Ctrl+Alt+Space"; plain keys edit the text as usual.
class KeyRecorder : public QObject {
public:
    using QObject::QObject;

protected:
    // Only key presses are examined; every other event goes to the base filter untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* press = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = press->modifiers();
        const int key = press->key();
        // A modifier key pressed on its own, even with others already held, is left to the box, so
        // the text is written only when the final key arrives.
        const bool modifierKey = key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift ||
                                 key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
                                 key == Qt::Key_Super_R;
        // Shift alone does not make a combination, because Shift with a letter is ordinary typing;
        // returning false lets the box handle the press itself.
        if (modifierKey || !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // Modifiers are written in the fixed order Ctrl, Shift, Alt, Win, whatever order they were
        // pressed in; holding Alt, then Ctrl, then pressing Space gives "Ctrl+Alt+Space".
        QString text;
        if (held & Qt::ControlModifier)
            text += "Ctrl+";
        if (held & Qt::ShiftModifier)
            text += "Shift+";
        if (held & Qt::AltModifier)
            text += "Alt+";
        if (held & Qt::MetaModifier)
            text += "Win+";
        // The cast relies on the filter being installed on a QLineEdit only, as ask does;
        // returning true consumes the press, so the key's own character is not typed as well.
        static_cast<QLineEdit*>(watched)->setText(text + keyName(key));
        return true;
    }
};

} // namespace

std::optional<std::string> QuickLauncherKeyDialog::ask(QWidget* parent, const std::string& current) {
    QDialog dialog(parent);
    dialog.setObjectName("QuickLauncherKeyDialog");
    dialog.setWindowTitle("Quick Launcher Key");
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel("Press the key combination that opens the quick launcher from anywhere\n"
                                 "on the desktop, or write it, as Ctrl+Alt+Space, Shift+Win+F8 or Alt+Home:",
                                 &dialog));
    // The current setting is converted from its stored bytes for display.
    auto* box = new QLineEdit(displayString(current), &dialog);
    box->setObjectName("QuickLauncherKeyBox");
    // The filter is a child of the box, so it is deleted together with the box.
    box->installEventFilter(new KeyRecorder(box));
    // Selecting everything lets a first typed character replace the current setting instead of
    // adding to it.
    box->selectAll();
    column->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The box still exists here, because the dialog lives on the stack until the function returns;
    // trimming drops spaces around a typed combination.
    return storedBytes(box->text().trimmed());
}

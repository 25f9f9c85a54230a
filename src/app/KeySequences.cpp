/*
 * Turns a shortcut's text into Qt key sequences: none for an empty shortcut, and both Return and
 * Enter for one ending in "Enter".
 */
#include "KeySequences.h"
#include "platform/qt/QtText.h"

QList<QKeySequence> keySequencesFor(const std::string& shortcut) {
    if (shortcut.empty())
        return {};
    QString text = displayString(shortcut);
    if (text.endsWith("Enter")) {
        QString base = text.left(text.size() - 5);
        return {QKeySequence(base + "Return"), QKeySequence(base + "Enter")};
    }
    return {QKeySequence(text)};
}

/*
 * Moves notes between their stored bytes and a QTextDocument. Loading chooses HTML or plain text
 * by the stored form; storing compares the document with a plain copy of its text to decide
 * whether the formatted form is needed.
 */
#include "NoteDocument.h"

#include "notes/StoredNote.h"
#include "platform/qt/OfflineRichText.h"
#include "platform/qt/QtText.h"

void loadStoredNote(QTextDocument& document, std::string_view stored) {
    if (Notes::isFormatted(stored)) {
        document.setHtml(displayString(Notes::htmlOf(stored)));
        removePictures(document);
    } else {
        document.setPlainText(displayString(stored));
    }
    // Freshly loaded content counts as unchanged.
    document.setModified(false);
}

bool hasFormatting(const QTextDocument& document) {
    OfflineTextDocument plain;
    plain.setDefaultFont(document.defaultFont());
    plain.setDefaultStyleSheet(document.defaultStyleSheet());
    plain.setPlainText(document.toPlainText());
    // The plain copy shares the default font and style sheet, so the HTML differs only where the
    // document holds formatting of its own.
    return plain.toHtml() != document.toHtml();
}

std::string storedNoteOf(const QTextDocument& document, std::string_view previous) {
    QString text = document.toPlainText();
    // If the previous note had any CR LF, every newline becomes CR LF.
    if (previous.find("\r\n") != std::string_view::npos)
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const bool formatted = hasFormatting(document);
    return Notes::storedFormOf(storedBytes(text), formatted, formatted ? storedBytes(document.toHtml()) : "");
}

// A stored note in a Qt text document and back: a plain note as its text, a formatted note as its
// HTML (through a document that loads nothing from outside, pictures taken out), and what an edited
// document is stored as.
#pragma once

#include <QTextDocument>

#include <string>
#include <string_view>

// Replaces the document's content with the stored note.
void loadStoredNote(QTextDocument& document, std::string_view stored);

// Whether the document holds anything its plain text alone would not give: character or paragraph
// formats, lists, rules, links.
bool hasFormatting(const QTextDocument& document);

// What the document is stored as in place of `previous`: plain text with the line endings previous
// used (CR LF where it had them), or the formatted form.
std::string storedNoteOf(const QTextDocument& document, std::string_view previous);

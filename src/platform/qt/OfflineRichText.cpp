/*
 * Turns HTML into a QTextDocument that answers every resource request with nothing, strips its
 * image fragments and writes it back out as HTML.
 */
#include "OfflineRichText.h"

#include <QTextBlock>
#include <QTextCursor>

#include <utility>
#include <vector>

QVariant OfflineTextDocument::loadResource(int /*type*/, const QUrl& /*name*/) { return {}; }

void removePictures(QTextDocument& document) {
    // Positions are gathered first and removed afterwards, so the blocks are not edited while they
    // are walked.
    std::vector<std::pair<int, int>> pictures; // position and length, in document order
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isImageFormat())
                pictures.emplace_back(fragment.position(), fragment.length());
    QTextCursor cursor(&document);
    // One edit block makes all removals a single undo step.
    cursor.beginEditBlock();
    // Removing from the last picture back keeps earlier positions valid: with pictures at 3 and
    // 10, length 1 each, removing 3 first would move the other to 9.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

QString offlineHtml(const QString& html) {
    OfflineTextDocument document;
    document.setHtml(html);
    removePictures(document);
    return document.toHtml();
}

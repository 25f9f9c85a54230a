// Rich text that reaches nothing outside itself. Qt's rich-text engine runs no scripts; a document of
// this kind also loads no resource (pictures, style sheets), neither from the network nor from files,
// and the pictures a text names are taken out rather than shown as empty frames.
#pragma once

#include <QTextDocument>

class OfflineTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Takes every picture out of the document.
void removePictures(QTextDocument& document);

// The HTML as such a document shows it: without pictures, with nothing loaded.
QString offlineHtml(const QString& html);

#include "FormattedNoteLoader.h"

#include "platform/qt/OfflineRichText.h"

#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

using DocumentWatcher = QFutureWatcher<QTextDocument*>;

FormattedNoteLoader::FormattedNoteLoader(QObject* parent) : QObject(parent) {}

FormattedNoteLoader::~FormattedNoteLoader() {
    for (DocumentWatcher* watcher : findChildren<DocumentWatcher*>(Qt::FindDirectChildrenOnly)) {
        watcher->disconnect(this);
        watcher->waitForFinished();
        delete watcher->result();
    }
}

void FormattedNoteLoader::start(const QString& html, const QFont& font, const QString& styleSheet) {
    auto* watcher = new DocumentWatcher(this);
    current_ = watcher;
    connect(watcher, &DocumentWatcher::finished, this, [this, watcher] {
        QTextDocument* document = watcher->result();
        watcher->setParent(nullptr); // its result is taken: the destructor passes it by
        watcher->deleteLater();
        if (watcher != current_) {
            delete document;
            return;
        }
        current_ = nullptr;
        emit loaded(document);
    });
    QThread* home = thread();
    watcher->setFuture(QtConcurrent::run([html, font, styleSheet, home]() -> QTextDocument* {
        auto* document = new OfflineTextDocument;
        document->setDefaultFont(font);
        document->setDefaultStyleSheet(styleSheet);
        document->setHtml(html);
        removePictures(*document);
        document->setModified(false);
        document->moveToThread(home);
        return document;
    }));
}

// Reads a large formatted note into a document on a worker thread. Qt's HTML reader takes about a third
// of a second for a megabyte, too long to hold the window while the focus moves; the note pane shows
// the note's plain text meanwhile and takes the document when it is ready. Rich-text documents may be
// built on any thread as long as each is used by one thread at a time.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

class QTextDocument;
template <typename T> class QFutureWatcher;

class FormattedNoteLoader : public QObject {
    Q_OBJECT
public:
    explicit FormattedNoteLoader(QObject* parent = nullptr);
    // Waits for a read still running and drops its document.
    ~FormattedNoteLoader() override;

    // Starts reading `html` with the editor's font and style sheet; a read still running is dropped.
    void start(const QString& html, const QFont& font, const QString& styleSheet);
    // Drops the read running, if any: its document is deleted when the worker is done with it.
    void cancel() { current_ = nullptr; }
    bool running() const { return current_ != nullptr; }

signals:
    // The document of the last read started, without pictures, unmodified, living on this object's
    // thread and owned by the receiver.
    void loaded(QTextDocument* document);

private:
    QFutureWatcher<QTextDocument*>* current_ = nullptr;
};

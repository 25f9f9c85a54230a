// "Render": a window showing one note read-only as it reads formatted, its links clickable. A link
// is not followed inside the window; it is handed to `openLink`, which opens it through the program's
// launcher. Nothing is loaded from outside.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

class QTextBrowser;

class NoteView : public QDialog {
    Q_OBJECT
public:
    using LinkOpener = std::function<void(const std::string& address)>;
    NoteView(std::string_view storedNote, const QString& title, LinkOpener openLink, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

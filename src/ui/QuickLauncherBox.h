// The quick launcher: a small frameless box in the middle of the screen, over other programs and
// shown also while the main window is hidden. Typing shows the ten best matches (the most recently
// launched first among equals); Up and Down choose, Enter launches and closes the box; Esc or another
// window taking the focus closes it.
#pragma once

#include "find/Finder.h"

#include <QWidget>

#include <functional>
#include <memory>

class BackgroundFind;
class FoundItemList;
class QLineEdit;

class QuickLauncherBox : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kMostShown = 10;

    // The finder must outlive the box. A large collection is searched aside from the window's thread
    // (BackgroundFind.h).
    QuickLauncherBox(Finder& finder, std::function<void(Node*)> launch);
    ~QuickLauncherBox() override;

    // Shows the box empty in the middle of the screen the mouse is on, with the keyboard in it.
    void open();
    QLineEdit* box() const { return box_; }
    FoundItemList* list() const { return list_; }
    // Whether the list is not yet the text's: its search runs aside.
    bool searching() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    void showFound(const FindResult& result);

    Finder& finder_;
    std::function<void(Node*)> launch_;
    QLineEdit* box_;
    FoundItemList* list_;
    FindResult result_;
    std::unique_ptr<BackgroundFind> search_;
};

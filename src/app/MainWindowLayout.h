// The main window's regions, built once and handed back as the parts that were made: the tool strip
// (the address bar and two button strips), the tip line, the work area (the side panel with the
// directory browser and the tags, and the centre with the title row, the find bar, the tool column and
// the outline), the status line and the hint line. The builder only makes and places widgets, named as
// the skins and the tests know them; the window binds the buttons to their handlers and gives them
// their tips.
#pragma once

#include "app/CommandMap.h"

#include <string_view>
#include <vector>

class OutlineModel;
class OutlineView;
class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;

struct MainWindowParts {
    QWidget* client = nullptr; // holds everything below the menu bar

    QTabWidget* toolStrip = nullptr;
    QWidget* addressStrip = nullptr;
    QWidget* actionStrip = nullptr;
    QWidget* insertStrip = nullptr;
    QPushButton* addressLabel = nullptr; // runs the title row's "store the title" command
    QComboBox* addressBox = nullptr;

    QWidget* tipPanel = nullptr;
    QLabel* tipLabel = nullptr;

    QSplitter* workSplitter = nullptr; // between the side panel and the centre
    QWidget* rightSplitter = nullptr;  // the right-hand edge, with nothing beyond it
    QTabWidget* sidePanel = nullptr;
    OutlineView* dirTree = nullptr;
    OutlineView* marksTree = nullptr;
    QWidget* centre = nullptr;
    QWidget* titleRow = nullptr;
    QLabel* titleLabel = nullptr;
    QComboBox* titleEdit = nullptr;
    QWidget* toolColumn = nullptr;
    OutlineView* linksTree = nullptr;

    QWidget* statusLine = nullptr;
    QLabel* openedFilePanel = nullptr;
    QLabel* saveStatePanel = nullptr;
    QWidget* hintPanel = nullptr;
    QPushButton* helpButton = nullptr;

    // Every button made from the button tables, with its row.
    struct Button {
        QAbstractButton* widget;
        const ButtonEntry* entry;
    };
    std::vector<Button> buttons;

    // The first button running handler, or nullptr.
    QAbstractButton* buttonFor(std::string_view handler) const;
    // The panels whose gradient's end colour follows a loaded skin, and the other plain panels.
    std::vector<QWidget*> skinGradientPanels() const;
    std::vector<QWidget*> plainPanels() const;
};

struct MainWindowModels {
    OutlineModel& links;
    OutlineModel& marks;
    OutlineModel& dir;
};

// Builds the regions as children of window; findBar goes between the title row and the outline.
MainWindowParts buildMainWindowLayout(QWidget* window, MainWindowModels models, QWidget* findBar);

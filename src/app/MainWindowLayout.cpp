/*
 * Builds the main window's widgets top to bottom through one Builder, which fills a
 * MainWindowParts as each region is made and hands it back from build. Each region method creates
 * its widgets, gives them the object names the skins and tests use, lays them out and stores the
 * pointers the window needs later. Buttons made from the button tables are recorded with their
 * table entries, which is how buttonFor finds them by handler.
 */
#include "app/MainWindowLayout.h"

#include "collection/ItemType.h"
#include "platform/qt/QtText.h"
#include "ui/ItemTypeImages.h"
#include "ui/NotePane.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"
#include "ui/ToolPictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// A panel of fixed height with a plain background, as the window's strips are.
QWidget* strip(QWidget* parent, int height, const char* name) {
    // The fixed height keeps the column layout from stretching the strip; the object name is how
    // skins and tests find it.
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedHeight(height);
    return w;
}

class Builder {
public:
    // MainWindowModels holds references, so the models must outlive the views made from them.
    Builder(QWidget* window, MainWindowModels models, QWidget* findBar)
        : window_(window), models_(models), findBar_(findBar) {}

    // The column's order is the window's order from top to bottom; only the work area has stretch
    // 1, so it takes all the height the fixed strips leave.
    MainWindowParts build() {
        p_.client = new QWidget(window_);
        auto* column = new QVBoxLayout(p_.client);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(toolStrip());
        column->addWidget(tipLine());
        column->addWidget(workArea(), 1);
        column->addWidget(statusLine());
        column->addWidget(hintLine());
        // p_ is moved out, so a Builder's build is meant to run once.
        return std::move(p_);
    }

private:
    // The object name is the handler plus "Button", e.g. handler "Open2Click" gives
    // "Open2ClickButton". A hidden entry still gets a widget and a place in buttons. The pointer
    // to entry is kept, so the table it comes from must outlive the parts.
    QPushButton* button(const ButtonEntry& entry, QWidget* parent) {
        auto* b = new QPushButton(displayString(entry.caption), parent);
        b->setObjectName(displayString(entry.handler) + "Button");
        if (!entry.visible)
            b->hide();
        p_.buttons.push_back({b, &entry});
        return b;
    }

    QWidget* toolStrip() {
        // The tool strip is a tab widget 71 pixels high: the address page is its first tab, the
        // two button strips follow.
        auto* tabs = p_.toolStrip = new QTabWidget(window_);
        tabs->setObjectName("PageControl3");
        tabs->setFixedHeight(71);

        // The address box under its hint, between the "Address" label and the "Go" and "Google" buttons.
        auto* address = p_.addressStrip = new QWidget(tabs);
        address->setObjectName("RbPanel2");
        // Row 0 holds only the hint, in column 1 above the box; row 1 holds the label in column 0,
        // the box in column 1 and the address buttons from column 2 on, in table order.
        auto* grid = new QGridLayout(address);
        grid->setContentsMargins(4, 0, 4, 2);
        grid->setVerticalSpacing(0);
        p_.addressLabel = new QPushButton("Address", address);
        p_.addressLabel->setObjectName("AddressPanel");
        p_.addressLabel->setFlat(true);
        p_.addressBox = new QComboBox(address);
        p_.addressBox->setObjectName("AddressComboBox");
        p_.addressBox->setEditable(true);
        p_.addressBox->setMinimumWidth(300);
        auto* hint = new QLabel("Please enter Action name or URL to browse here...", address);
        grid->addWidget(hint, 0, 1);
        grid->addWidget(p_.addressLabel, 1, 0);
        grid->addWidget(p_.addressBox, 1, 1);
        int gridColumn = 2;
        for (const ButtonEntry& entry : addressButtons())
            grid->addWidget(button(entry, address), 1, gridColumn++);
        // Only the box's column stretches, so the label and buttons keep their natural widths.
        grid->setColumnStretch(1, 1);
        tabs->addTab(address, "Address");

        p_.actionStrip = buttonStrip(actionButtons(), "Files/Actions", "RbPanel1");
        p_.insertStrip = buttonStrip(insertButtons(), "Insert", "RbPanel4");
        return tabs;
    }

    // The page is added as a tab of p_.toolStrip, so that must already be set, as toolStrip does
    // before calling this.
    QWidget* buttonStrip(std::span<const ButtonEntry> table, const char* title, const char* name) {
        auto* page = new QWidget(p_.toolStrip);
        page->setObjectName(name);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        for (const ButtonEntry& entry : table)
            row->addWidget(button(entry, page));
        // The trailing stretch packs the buttons to the left.
        row->addStretch(1);
        p_.toolStrip->addTab(page, title);
        return page;
    }

    QWidget* tipLine() {
        auto* tip = p_.tipPanel = strip(window_, 32, "TipPanel");
        auto* row = new QHBoxLayout(tip);
        row->setContentsMargins(4, 0, 4, 0);
        auto* image = new QLabel(tip);
        image->setPixmap(window_->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
        p_.tipLabel = new QLabel("Tips will be placed here to make you familiar with our product...", tip);
        p_.tipLabel->setObjectName("TipLabel");
        row->addWidget(image);
        row->addWidget(p_.tipLabel, 1);
        return tip;
    }

    // The splitter holds the side panel and the centre; 185 and 554 are their starting widths, and
    // stretch factor 1 on the centre gives it any extra width.
    QWidget* workArea() {
        auto* area = new QWidget(window_);
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* splitter = p_.workSplitter = new QSplitter(Qt::Horizontal, area);
        splitter->setObjectName("RbSplitter2");
        splitter->addWidget(sidePanel());
        splitter->addWidget(centre());
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({185, 554});
        row->addWidget(splitter, 1);
        // The right edge is a plain 5-pixel widget with a resize cursor beside the splitter; this
        // code only places it.
        auto* edge = p_.rightSplitter = new QWidget(area);
        edge->setObjectName("RightSplitter");
        edge->setFixedWidth(5);
        edge->setCursor(Qt::SplitHCursor);
        row->addWidget(edge);
        return area;
    }

    QWidget* sidePanel() {
        auto* panel = p_.sidePanel = new QTabWidget(window_);
        panel->setObjectName("PageControl1");
        // Both trees are made with the panel as parent; addTab then makes each a page of it.
        p_.dirTree = new OutlineView(models_.dir, panel);
        p_.dirTree->setObjectName("DirTree");
        p_.dirTree->configureAsSideTree(210);
        p_.dirTree->header()->hide();
        p_.marksTree = new OutlineView(models_.marks, panel);
        p_.marksTree->setObjectName("MarksTree");
        p_.marksTree->configureAsSideTree(172);
        models_.marks.setHeaderImage(OutlineModel::NameColumn, ItemTypeImages::icon(ItemType::Url));
        panel->addTab(p_.dirTree, "Files");
        panel->addTab(p_.marksTree, "Tags");
        // The first tab added would be current, so setCurrentIndex(1) is needed to show the Tags
        // page.
        panel->setTabVisible(0, false); // the "Files" tab button is hidden: the panel shows "Tags"
        panel->setCurrentIndex(1);
        return panel;
    }

    QWidget* centre() {
        auto* centre = p_.centre = new QWidget(window_);
        centre->setObjectName("Panel1");
        auto* column = new QVBoxLayout(centre);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(titleRow());
        column->addWidget(findBar_);
        // With children not collapsible, neither the outline nor the note pane can be dragged to
        // nothing.
        auto* splitter = p_.noteSplitter = new QSplitter(Qt::Vertical, centre);
        splitter->setObjectName("NoteSplitter");
        splitter->setChildrenCollapsible(false);
        auto* outline = new QWidget(splitter);
        auto* row = new QHBoxLayout(outline);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The tool column sits to the left of the links tree, which takes the rest of the row
        // through its stretch of 1.
        row->addWidget(toolColumn());
        p_.linksTree = new OutlineView(models_.links, centre);
        p_.linksTree->setObjectName("LinksTree");
        p_.linksTree->configureAsLinksTree();
        p_.linksTree->header()->hide();
        row->addWidget(p_.linksTree, 1);
        splitter->addWidget(outline);
        p_.notePane = new NotePane(splitter);
        p_.notePane->hide(); // "View" > "Notes" shows it
        splitter->addWidget(p_.notePane);
        // Extra height is shared 3 to 2 between outline and note pane, e.g. 100 spare pixels give
        // about 60 and 40.
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 2);
        column->addWidget(splitter, 1);
        return centre;
    }

    // The title label and the title box are placed by hand: the box fills what the label leaves.
    QWidget* titleRow() {
        auto* row = p_.titleRow = strip(window_, 27, "Panel4");
        p_.titleLabel = new QLabel("Title", row);
        p_.titleLabel->setObjectName("TitleRbPanel");
        // The row has no layout: the label is fixed at 40 by 27 pixels at the left, and nothing
        // here resizes either widget with the row.
        p_.titleLabel->setGeometry(0, 0, 40, 27);
        p_.titleLabel->setAlignment(Qt::AlignCenter);
        auto* edit = p_.titleEdit = new QComboBox(row);
        edit->setObjectName("TitleEdit");
        edit->setEditable(true);
        edit->lineEdit()->setMaxLength(std::numeric_limits<int>::max()); // a name of any length survives
        // Typed titles are not added to the list, which keeps only the two fixed entries.
        edit->setInsertPolicy(QComboBox::NoInsert);
        edit->addItems({"[Note]", "{Comment}"});
        // Index -1 leaves the box empty instead of showing "[Note]".
        edit->setCurrentIndex(-1);
        return row;
    }

    QWidget* toolColumn() {
        auto* column = p_.toolColumn = new QWidget(window_);
        column->setObjectName("TreeToolsPanel");
        auto* buttons = new QVBoxLayout(column);
        buttons->setContentsMargins(1, 1, 1, 1);
        buttons->setSpacing(1);
        // Tool buttons are 18 by 18 pictures named handler plus "Tool", and are recorded in
        // buttons like the strip buttons.
        for (const ButtonEntry& entry : toolColumnButtons()) {
            auto* b = new QToolButton(column);
            b->setObjectName(displayString(entry.handler) + "Tool");
            b->setIcon(toolPicture(entry.handler));
            b->setText(displayString(entry.caption)); // read by screen readers; the picture is shown
            b->setFixedSize(18, 18);
            p_.buttons.push_back({b, &entry});
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        return column;
    }

    QWidget* statusLine() {
        auto* status = p_.statusLine = strip(window_, 19, "RbPanel3");
        auto* row = new QHBoxLayout(status);
        row->setContentsMargins(2, 0, 2, 0);
        p_.openedFilePanel = new QLabel(status);
        p_.openedFilePanel->setObjectName("OpenedFilePanel");
        // The opened-file label stretches; the save-state label keeps its natural width at the
        // right.
        row->addWidget(p_.openedFilePanel, 1);
        p_.saveStatePanel = new QLabel(status);
        p_.saveStatePanel->setObjectName("SaveStatePanel");
        row->addWidget(p_.saveStatePanel);
        return status;
    }

    QWidget* hintLine() {
        auto* hintLine = p_.hintPanel = strip(window_, 28, "HintPanel");
        auto* row = new QHBoxLayout(hintLine);
        row->setContentsMargins(4, 0, 4, 0);
        row->addWidget(new QLabel("Welcome to Wendelmoor!", hintLine), 1);
        p_.helpButton =
            new QPushButton(window_->style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), hintLine);
        p_.helpButton->setObjectName("Image2");
        p_.helpButton->setFlat(true);
        row->addWidget(p_.helpButton);
        return hintLine;
    }

    QWidget* window_;
    MainWindowModels models_;
    QWidget* findBar_;
    MainWindowParts p_;
};

} // namespace

// A linear search in build order: a handler with a strip button and a tool button returns the
// strip's, since the tool strip is built first.
QAbstractButton* MainWindowParts::buttonFor(std::string_view handler) const {
    for (const Button& b : buttons)
        if (b.entry->handler == handler)
            return b.widget;
    return nullptr;
}

// The pointers are those set by build; on a MainWindowParts not made by build they are null.
std::vector<QWidget*> MainWindowParts::skinGradientPanels() const {
    return {actionStrip, addressStrip, statusLine, addressLabel, openedFilePanel, titleLabel};
}

std::vector<QWidget*> MainWindowParts::plainPanels() const { return {tipPanel, titleRow, toolColumn, hintPanel}; }

MainWindowParts buildMainWindowLayout(QWidget* window, MainWindowModels models, QWidget* findBar) {
    return Builder(window, models, findBar).build();
}

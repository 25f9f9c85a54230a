// The main window's handler for "Check Links…": the check window over the selected items (or the
// whole collection), and its mending commands run here, each as one undo step.
#include "app/TForm1.h"

#include "health/HealthFile.h"
#include "platform/qt/QtLinkProbe.h"
#include "ui/LinkCheckWindow.h"

namespace {

// The colour "Mark…" offers first for items without a colour of their own: a light red.
constexpr std::int32_t kMarkColour = 0x00A0A0FF;

} // namespace

// The check window, made when first asked for, with the mending commands as undo steps of the outline.
LinkCheckWindow& TForm1::linkChecker() {
    if (!linkCheckWindow_) {
        LinkProbe* probe = services_.linkProbe;
        if (!probe)
            probe = (ownLinkProbe_ = std::make_unique<QtLinkProbe>()).get();
        LinkCheckWindow::Actions actions{
            [this](Node* item) {
                showFoundItem(item);
                activateWindow();
            },
            [this](const std::vector<NewAddress>& changes) {
                UndoStepScope step(undo_, "Update Moved Addresses");
                updateAddresses(linksTree_, changes);
            },
            [this](const std::vector<Node*>& items) {
                UndoStepScope step(undo_, "Delete Items");
                deleteItems(linksTree_, items);
            },
            [this](const std::vector<Node*>& items) {
                const std::int32_t current = items.front()->data.BkColor;
                if (const std::optional<std::int32_t> colour =
                        services_.dialogs.askColor(current ? current : kMarkColour)) {
                    UndoStepScope step(undo_, "Mark Items");
                    markItems(linksTree_, items, *colour);
                }
            },
        };
        linkCheckWindow_ = std::make_unique<LinkCheckWindow>(linksTree_, *probe, std::move(actions), this);
        if (linkCheckClock_)
            linkCheckWindow_->setClock(linkCheckClock_);
    }
    return *linkCheckWindow_;
}

// A check still going is shown as it is; otherwise the selected items are checked, or all of them.
void TForm1::CheckLinks1Click() {
    if (linkChecker().running())
        return linkChecker().bringToFront();
    const std::vector<Node*> selected = linksTree_.reducedSelection();
    const std::string& collection = documents_.currentPath();
    linkChecker().open(checkScopeOf(linksTree_, selected), selected.empty(),
                       collection.empty() ? std::string() : healthFilePathFor(collection));
}

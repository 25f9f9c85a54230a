// Carries out the requests of Requests.h against the running program's outline, and answers each in
// JSON ({"ok":true,…} or {"ok":false,"error":…}):
// - "add" makes a link item with the type its address shows (a web address a URL item), named with the
//   title or else the address, as the last child of the group named, or of the top-level group "Inbox"
//   (made when first needed): one undo step, "Add Link";
// - "lookup" lists the items whose address is the same, compared as the bookmark import compares;
// - "find" lists the find's best matches, ranked as the find bar ranks them;
// - "groups" lists the groups (those with a name) whose place holds the query's words, as the find
//   compares them, the ones "add" used last first;
// - "launch" launches an item as the find bar does (the launch rules, the "Last visited" stamp);
// - "show" shows an item in the window.
// A bad message, an unknown id or a group that is no group is refused, and nothing changes.
#pragma once

#include "bridge/ItemIds.h"
#include "bridge/RecentGroups.h"
#include "bridge/Requests.h"
#include "collection/Outline.h"
#include "collection/UndoHistory.h"
#include "find/Finder.h"
#include "launch/Launcher.h"
#include "platform/Preferences.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kInboxName = "Inbox";
inline constexpr const char* kAddStepName = "Add Link";

class RequestDesk {
public:
    // What the window does for the desk.
    struct Window {
        std::function<void(Node*)> show; // brings the window out and shows the item in the outline
        // True while a command or a dialog is under way: a request that would change the collection
        // or the window waits until it has ended, so that it neither joins that command's undo step
        // nor changes what a dialog is working on.
        std::function<bool()> busy;
    };

    RequestDesk(Outline& links, Finder& finder, Launcher& launcher, UndoHistory& undo, Preferences& preferences,
                Window window);

    // The answer to a message; nullopt when it has to wait while the window is busy (ask again later).
    std::optional<std::string> answer(std::string_view message);
    // The answer to a request that waited too long for the window.
    static std::string busyAnswer();

    ItemIds& ids() { return ids_; }

private:
    std::optional<std::string> carryOut(const AddRequest& request);
    std::optional<std::string> carryOut(const LookupRequest& request);
    std::optional<std::string> carryOut(const FindRequest& request);
    std::optional<std::string> carryOut(const GroupsRequest& request);
    std::optional<std::string> carryOut(const LaunchRequest& request);
    std::optional<std::string> carryOut(const ShowRequest& request);
    Node* inbox();
    // Acts on the item of an id once the window is free: {"ok":true}; the refusal of an id that reaches
    // no item; nullopt while the window is busy.
    std::optional<std::string> actOnItem(ItemId id, const std::function<void(Node*)>& act);
    bool windowBusy() const;

    Outline& links_;
    Finder& finder_;
    Launcher& launcher_;
    UndoHistory& undo_;
    RecentGroups recentGroups_;
    Window window_;
    ItemIds ids_;
};

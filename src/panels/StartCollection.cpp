#include "panels/StartCollection.h"

#include "launch/HotKeyCommands.h"

#include <string_view>
#include <unordered_set>
#include <vector>

void PrepareStartCollection(Outline& links, HotKeyService& hotKeys, TimedActions& timedItems) {
    std::vector<Node*> timed;
    // Many items share a few combinations: each text is read and registered once, as registering it
    // again would answer the same.
    std::unordered_set<std::string_view> hotKeyTexts;
    links.forEach([&](Node* item) {
        item->data.Fired = 0;
        if (!item->data.HotKey.empty() && hotKeyTexts.insert(item->data.HotKey).second)
            AddLinkHotKey(hotKeys, item);
        if (TimedActions::canFire(item))
            timed.push_back(item);
    });
    timedItems.adopt(std::move(timed));
}

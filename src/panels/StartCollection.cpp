#include "panels/StartCollection.h"

#include "launch/HotKeyCommands.h"

#include <string_view>
#include <unordered_set>
#include <vector>

void PrepareStartCollection(Outline& links, HotKeyService& hotKeys, TimedActions& timedItems) {
    std::vector<Node*> timed;
    // Many items share a few combinations: each text is read and registered once. A combination the
    // desktop refused is not asked for again for every item that carries it (each asking waits for
    // the display server).
    std::unordered_set<std::string_view> hotKeyTexts;
    links.forEach([&](Node* item) {
        item->data.Fired = 0;
        if (const std::string_view text = item->data.HotKey; !text.empty() && hotKeyTexts.insert(text).second)
            if (const HotKeyValue value = hotKeys.parse(std::string(text)))
                AddHotKey(hotKeys, value);
        if (TimedActions::canFire(item))
            timed.push_back(item);
    });
    timedItems.adopt(std::move(timed));
}

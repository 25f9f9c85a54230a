#include "panels/StartCollection.h"

#include "launch/HotKeyCommands.h"

#include <string_view>
#include <unordered_map>
#include <vector>

void PrepareStartCollection(Outline& links, HotKeyService& hotKeys, TimedActions& timedItems) {
    std::vector<Node*> timed;
    // Many items share a few combinations: each text is read once.
    std::unordered_map<std::string_view, HotKeyValue> hotKeyValues;
    links.forEach([&](Node* item) {
        item->data.Fired = 0;
        if (const std::string_view text = item->data.HotKey; !text.empty()) {
            auto [known, added] = hotKeyValues.try_emplace(text, 0);
            if (added)
                known->second = hotKeys.parse(std::string(text));
            if (known->second)
                AddHotKey(hotKeys, known->second);
        }
        if (TimedActions::canFire(item))
            timed.push_back(item);
    });
    timedItems.adopt(std::move(timed));
}

#include "StartWalk.h"

#include <string_view>
#include <unordered_set>

StartWalk walkStartItems(Outline& links) {
    StartWalk walk;
    // Many items share a few combinations: each text is listed once, so that it is read and
    // registered once (each asking of the desktop waits for the display server).
    std::unordered_set<std::string_view> seen;
    links.forEach([&](Node* item) {
        item->data.Fired = 0;
        if (const std::string_view text = item->data.HotKey; !text.empty() && seen.insert(text).second)
            walk.hotKeyTexts.emplace_back(text);
        if (!item->data.Time.empty())
            walk.timed.push_back(item);
    });
    return walk;
}

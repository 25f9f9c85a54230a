#include "panels/StartCollection.h"

#include "launch/HotKeyCommands.h"

void PrepareStartCollection(StartWalk walk, HotKeyService& hotKeys, TimedActions& timedItems) {
    // Each text once: a combination the desktop refused is not asked for again for every item that
    // carries it.
    for (const std::string& text : walk.hotKeyTexts)
        if (const HotKeyValue value = hotKeys.parse(text))
            AddHotKey(hotKeys, value);
    timedItems.adopt(std::move(walk.timed));
}

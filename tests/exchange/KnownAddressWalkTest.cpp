// The duplicate rule's walk in slices: whatever the collection does between two slices, the answer is
// the one a walk over the collection as it stands at the end would give.
#include "exchange/KnownAddressWalk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

constexpr int kFiller = 10000; // more than one slice: a slice with no time left walks a thousand items or so

struct Change {
    const char* what;
    std::function<void(Outline&, Node* middle)> make;
    KnownAddresses known; // once the walk ends
};

BookmarkTree importing() {
    BookmarkTree source;
    Bookmark b;
    b.url = std::string("https://again.example/x");
    source.items.push_back(b);
    b.url = std::string("https://new.example/");
    source.items.push_back(b);
    b.url = std::string("https://never.example/");
    source.items.push_back(b);
    return source;
}

} // namespace

TEST(KnownAddressWalk, AChangeBetweenSlicesIsSeenAsIfTheWalkStartedAfterIt) {
    // The collection holds "https://Again.Example/x" in its middle, "https://new.example" nowhere.
    const Change changes[] = {
        {"nothing", [](Outline&, Node*) {}, {"https://again.example/x"}},
        {"an item with another address inserted behind the walk",
         [](Outline& t, Node*) { t.insertBefore(t.first())->data.URL = "HTTPS://NEW.example/"; },
         {"https://again.example/x", "https://new.example"}},
        {"an item behind the walk edited to another address",
         [](Outline& t, Node*) { t.editRecord(t.first(), [](LinkItem& i) { i.URL = "https://new.example"; }); },
         {"https://again.example/x", "https://new.example"}},
        {"the item with the address removed", [](Outline& t, Node* middle) { t.deleteNode(middle); }, {}},
        {"the item with the address moved behind the walk",
         [](Outline& t, Node* middle) { t.moveNode(middle, t.first(), AttachMode::Before); },
         {"https://again.example/x"}},
        {"every item between the first and the one with the address removed, the walk's place among them",
         [](Outline& t, Node* middle) {
             while (t.next(t.first()) != middle)
                 t.deleteNode(t.next(t.first()));
         },
         {"https://again.example/x"}},
        {"the collection cleared", [](Outline& t, Node*) { t.clear(); }, {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Outline tree;
        Node* middle = nullptr;
        for (int i = 0; i < kFiller; ++i) {
            Node* n = tree.addChild(nullptr);
            n->data.URL = "https://filler.example/" + std::to_string(i);
            if (i == kFiller / 2) {
                middle = n;
                n->data.URL = "https://Again.Example/x";
            }
        }
        KnownAddressWalk walk(tree, addressKeysOf(importing()));
        ASSERT_FALSE(walk.step(std::chrono::microseconds(0)));
        change.make(tree, middle);
        while (!walk.step(std::chrono::microseconds(0))) {
        }
        EXPECT_EQ(walk.takeKnown(), change.known);
    }
}

// The items of each hot key text, kept true to the outline through every kind of change: after each
// change of a table of them, the items found for each text are those a walk over the outline finds,
// in document order.
#include "launch/HotKeyItems.h"

#include "collection/NodeStream.h"
#include "collection/UndoHistory.h"
#include "support/TestOutlines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Ctrl+Alt+C is carried by no item at first; it appears only through later changes and the
// swapped-in collection.
const std::vector<std::string> kTexts = {"Ctrl+Alt+A", "Ctrl+Alt+B", "Ctrl+Alt+C", "Alt+Page Up"};

// The reference answer: a fresh walk over the whole outline in document order, collecting items
// whose text equals exactly.
std::vector<Node*> walked(const Outline& outline, const std::string& text) {
    std::vector<Node*> items;
    outline.forEach([&](Node* n) {
        if (std::string_view(n->data.HotKey) == text)
            items.push_back(n);
    });
    return items;
}

Node* keyed(Outline& outline, Node* parent, const std::string& name, const std::string& hotKey) {
    Node* n = addNamed(outline, parent, name);
    n->data.HotKey = hotKey;
    return n;
}

// Returns the first node with the name in outline order, or nullptr when none has it.
Node* named(const Outline& outline, const std::string& name) {
    for (Node* n = outline.first(); n; n = outline.next(n))
        if (n->data.Name == name)
            return n;
    return nullptr;
}

// The key is written through editRecord, so the change is announced to the outline's listeners,
// unlike the direct write in a later road.
void giveKey(Outline& outline, const std::string& name, const std::string& hotKey) {
    outline.editRecord(named(outline, name), [&](LinkItem& item) { item.HotKey = hotKey; });
}

TEST(HotKeyItems, FindWhatAWalkFindsAfterEveryKindOfChange) {
    Outline outline;
    UndoHistory undo(outline);
    Node* work = keyed(outline, nullptr, "work", "");
    keyed(outline, work, "mail", "Ctrl+Alt+A");
    keyed(outline, work, "wiki", "Ctrl+Alt+B");
    Node* tools = keyed(outline, work, "tools", "Ctrl+Alt+A");
    keyed(outline, tools, "compiler", "Ctrl+Alt+A");
    keyed(outline, nullptr, "radio", "Ctrl+Alt+B");
    keyed(outline, nullptr, "news", "");
    // The table is made after the items exist, so the first road checks what it read from an
    // outline already filled.
    HotKeyItems carriers(outline);

    // The roads run in order on the same outline, each starting from the state the previous ones
    // left.
    struct Road {
        const char* what;
        std::function<void()> change;
    };
    Outline other;
    keyed(other, nullptr, "elsewhere", "Ctrl+Alt+C");
    const Road roads[] = {
        {"the first question, after the items were read", [] {}},
        {"a key edited", [&] { giveKey(outline, "wiki", "Ctrl+Alt+C"); }},
        {"a key taken away", [&] { giveKey(outline, "mail", ""); }},
        {"an item given a key", [&] { giveKey(outline, "news", "Ctrl+Alt+A"); }},
        {"an item inserted with a key inside a batch",
         [&] {
             // The insertion and the filling of its record happen inside one batch, so the record
             // is written after the node was added.
             OutlineUpdate batch(outline);
             Node* added = outline.insertNode(named(outline, "radio"), AttachMode::Before);
             outline.editRecord(added, [](LinkItem& item) {
                 item.Name = "added";
                 item.HotKey = "Ctrl+Alt+B";
             });
         }},
        {"a branch with keys deleted",
         [&] {
             // The deletion is wrapped in an undo step so the next road can undo it, bringing back
             // the branch with its three keys.
             undo.openStep("Delete");
             outline.deleteNode(named(outline, "tools"));
             undo.closeStep();
         }},
        {"the deletion undone", [&] { undo.undo(); }},
        {"an item moved before the others",
         [&] { outline.moveNode(named(outline, "news"), work, AttachMode::Before); }},
        {"a branch copied", [&] { outline.copyNode(named(outline, "tools"), nullptr, AttachMode::LastChild); }},
        {"a record written without being announced, a key taken away",
         [&] { named(outline, "radio")->data.HotKey = ""; }},
        {"another collection swapped in", [&] { outline.swapContents(other); }},
        {"a collection read into the outline, each record filled after its node was announced",
         [&] {
             Outline file;
             keyed(file, keyed(file, nullptr, "read group", ""), "read", "Ctrl+Alt+B");
             keyed(file, nullptr, "read too", "Ctrl+Alt+C");
             // The file is serialized and read back into the outline, which replaces what it held
             // with the read items.
             readOutline(outline, writeOutline(file));
         }},
        {"the outline cleared", [&] { outline.clear(); }},
        {"an item added to the empty outline and given a key",
         [&] {
             addNamed(outline, nullptr, "new");
             giveKey(outline, "new", "Alt+Page Up");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.change();
        for (const std::string& text : kTexts) {
            SCOPED_TRACE(text);
            // Each text is checked both as a list of items and as a yes-or-no answer against the
            // same walk.
            EXPECT_EQ(carriers.itemsWith(text), walked(outline, text));
            EXPECT_EQ(carriers.anyWith(text), !walked(outline, text).empty());
        }
        // Several items have empty keys, yet the empty text never lists any item.
        EXPECT_TRUE(carriers.itemsWith("").empty());
    }
}

} // namespace

// The two ends of the round trip through a real browser:
//   round_trip_helper make FILE   writes the collection the program exports
//   round_trip_helper read FILE   prints what an import of a bookmarks file reads from it, one line
//                                 a folder or link (see BookmarkText.h)
#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "exchange/BookmarkFile.h"
#include "exchange/BookmarkText.h"
#include "support/TestOutlines.h"

#include <iostream>
#include <string_view>

namespace {

// Folders within folders, tags, a captured page kept as a Note, addresses Firefox writes in its own
// form, and items that are left out (an empty group without a name, an item without an address).
void make(const char* path) {
    Outline tree;
    Node* work = addItem(tree, nullptr, ItemType::Group, "Work");
    work->data.Note = "Things for work";
    Node* tracker = addItem(tree, work, ItemType::Url, "Tracker & <Board>", "https://tracker.example/?a=1&b=2");
    tracker->data.Keyword1 = "x";
    tracker->data.Keyword5 = "y, z";
    addItem(tree, work, ItemType::Note, "Captured tab", "https://captured.example/page");
    Node* deeper = addItem(tree, work, ItemType::Group, "Deeper");
    addItem(tree, deeper, ItemType::Url, "Läsning — ünïcødé", "https://read.example/ü");
    addItem(tree, work, ItemType::Email, "Ann", "ann@example.org");
    addItem(tree, nullptr, ItemType::Url, "Upper", "HTTPS://Upper.Example/Path");
    addItem(tree, nullptr, ItemType::Url, "Without a scheme", "www.example.org");
    addItem(tree, nullptr, ItemType::Group, "");
    addItem(tree, nullptr, ItemType::Warning, "Careful");
    addItem(tree, nullptr, ItemType::Group, "Empty named");
    addItem(tree, nullptr, ItemType::GoogleSearch, "café");
    writeFileSafely(path, writeOutline(tree));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[1]) != "make" && std::string_view(argv[1]) != "read")) {
        std::cerr << "usage: round_trip_helper make|read FILE\n";
        return 2;
    }
    try {
        if (std::string_view(argv[1]) == "make") {
            make(argv[2]);
            return 0;
        }
        for (const std::string& line : treeLines(readBookmarkFile(argv[2]).tree))
            std::cout << line << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

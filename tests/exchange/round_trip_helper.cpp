// The two ends of the round trip through a real browser:
//   round_trip_helper make FILE   writes the collection the program exports
//   round_trip_helper read FILE   prints what an import of a bookmarks file reads from it, one line
//                                 a folder or link (see BookmarkText.h)
#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "exchange/BookmarkFile.h"
#include "exchange/BookmarkText.h"

#include <iostream>
#include <string_view>

namespace {

Node* item(Outline& tree, Node* parent, std::int32_t type, const char* name, const char* url = "") {
    Node* n = tree.addChild(parent);
    n->data.ItemType = type;
    n->data.Name = name;
    n->data.URL = url;
    return n;
}

// Folders within folders, tags, a captured page kept as a Note, addresses Firefox writes in its own
// form, and items that are left out (an empty group without a name, an item without an address).
void make(const char* path) {
    Outline tree;
    Node* work = item(tree, nullptr, ItemType::Group, "Work");
    work->data.Note = "Things for work";
    Node* tracker = item(tree, work, ItemType::Url, "Tracker & <Board>", "https://tracker.example/?a=1&b=2");
    tracker->data.Keyword1 = "x";
    tracker->data.Keyword5 = "y, z";
    item(tree, work, ItemType::Note, "Captured tab", "https://captured.example/page");
    Node* deeper = item(tree, work, ItemType::Group, "Deeper");
    item(tree, deeper, ItemType::Url, "Läsning — ünïcødé", "https://read.example/ü");
    item(tree, work, ItemType::Email, "Ann", "ann@example.org");
    item(tree, nullptr, ItemType::Url, "Upper", "HTTPS://Upper.Example/Path");
    item(tree, nullptr, ItemType::Url, "Without a scheme", "www.example.org");
    item(tree, nullptr, ItemType::Group, "");
    item(tree, nullptr, ItemType::Warning, "Careful");
    item(tree, nullptr, ItemType::Group, "Empty named");
    item(tree, nullptr, ItemType::GoogleSearch, "café");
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

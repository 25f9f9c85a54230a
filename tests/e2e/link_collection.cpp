// Makes and reads collections of link items for the link check tests.
//   link_collection make FILE   reads lines "LEVEL<TAB>TYPE<TAB>NAME<TAB>ADDRESS" (TYPE an item type
//                               number, LEVEL 0 for the top level) from standard input
//   link_collection dump FILE   prints "NAME ADDRESS BKCOLOR" per item in document order, two spaces
//                               per level, the colour in hex
#include "collection/FileIO.h"
#include "collection/NodeStream.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, '\t');)
        parts.push_back(part);
    parts.resize(4);
    return parts;
}

int make(const std::string& file) {
    Outline outline;
    std::vector<Node*> parents{nullptr};
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty())
            continue;
        const std::vector<std::string> f = fields(line);
        const std::size_t level = std::stoul(f[0]);
        parents.resize(level + 1);
        Node* node = outline.addChild(parents[level]);
        node->data.ItemType = std::stoi(f[1]);
        node->data.Name = f[2];
        node->data.URL = f[3];
        outline.setExpanded(node, true);
        parents.push_back(node);
    }
    writeFileSafely(file, writeOutline(outline));
    return 0;
}

int dump(const std::string& file) {
    Outline outline;
    try {
        readOutline(outline, readWholeFile(file));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    outline.forEach([&](Node* n) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%x", static_cast<unsigned>(n->data.BkColor));
        std::cout << std::string(2 * outline.level(n), ' ') << n->data.Name << " " << n->data.URL << " " << colour
                  << "\n";
    });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "make")
        return make(argv[2]);
    if (mode == "dump")
        return dump(argv[2]);
    std::cerr << "usage: link_collection make|dump FILE\n";
    return 2;
}

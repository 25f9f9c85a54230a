// Prints the names of a collection file's items in document order, two spaces per level; with
// --notes, each name is followed by a tab and the item's Text and comment (Note), "\r" and "\n" written
// as such: dump_collection [--notes] FILE
#include "collection/FileIO.h"
#include "collection/NodeStream.h"

#include <iostream>
#include <string_view>

namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const bool notes = argc == 3 && std::string_view(argv[1]) == "--notes";
    if (argc != 2 && !notes) {
        std::cerr << "usage: dump_collection [--notes] FILE\n";
        return 2;
    }
    Outline outline;
    try {
        readOutline(outline, readWholeFile(argv[argc - 1]));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    outline.forEach([&](Node* n) {
        std::cout << std::string(2 * outline.level(n), ' ') << n->data.Name;
        if (notes)
            std::cout << "\ttext=" << escaped(n->data.Text) << "\tnote=" << escaped(n->data.Note);
        std::cout << "\n";
    });
    return 0;
}

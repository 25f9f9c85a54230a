// Writes a collection file with one top-level item per name: make_collection FILE NAME... A name
// "@N" stands for N items named "filler" (a large collection, whose saves take a while).
#include "collection/FileIO.h"
#include "collection/NodeStream.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_collection FILE NAME...\n";
        return 2;
    }
    Outline outline;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const int copies = name.size() > 1 && name[0] == '@' ? std::stoi(name.substr(1)) : 1;
        for (int n = 0; n < copies; ++n)
            outline.addChild(nullptr)->data.Name = copies > 1 ? std::string("filler") : name;
    }
    writeFileSafely(argv[1], writeOutline(outline));
    return 0;
}

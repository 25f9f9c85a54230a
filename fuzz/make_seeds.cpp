// Writes small seed corpora for the harnesses: make_seeds <file-corpus-dir> <clipboard-corpus-dir>
#include "collection/NodeStream.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// Writes the raw bytes in binary mode, so the file holds exactly what the writer produced.
void save(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One top-level group, expanded, holding a selected URL item with time and remind fields, then a
// second top-level note item.
void fill(Outline& o) {
    Node* group = o.addChild(nullptr);
    group->data.Name = "Group";
    Node* url = o.addChild(group);
    url->data.Name = "Example";
    url->data.URL = "https://example.org/";
    url->data.ItemType = 1;
    url->data.Time = "09:30";
    url->data.Remind = "+";
    o.setSelected(url, true);
    o.setExpanded(group, true);
    Node* note = o.addChild(nullptr);
    // The literal is split because a hex escape takes every hex digit after it, and "\xDFe" would
    // be read as one escape.
    note->data.Name = "Gr\xFC\xDF"
                      "e";
    note->data.Text = "text";
    note->data.ItemType = 8;
}

} // namespace

int main(int argc, char** argv) {
    // Exactly two directories are needed; any other count ends with status 2.
    if (argc != 3) {
        std::cerr << "usage: make_seeds <file-corpus-dir> <clipboard-corpus-dir>\n";
        return 2;
    }
    const std::string files = argv[1], clips = argv[2];
    // Three outlines give seeds of three sizes: no items, one blank top-level item, and the filled
    // one.
    Outline empty, one, filled;
    one.addChild(nullptr);
    fill(filled);
    save(files + "/empty.goto", writeOutline(empty));
    save(files + "/one.goto", writeOutline(one));
    save(files + "/filled.goto", writeOutline(filled));
    Bytes old = writeOutline(filled);
    old[6] = 1; // a version 1 header over version 2 bodies: exercises the old path
    save(files + "/version1.goto", old);
    // Only the top-level children are passed to the chunk writer, and the result is wrapped in the
    // global memory form before it is saved.
    save(clips + "/filled.clip", toGlobalMemoryForm(writeNodeChunks(filled, filled.root()->children())));
    save(clips + "/one.clip", toGlobalMemoryForm(writeNodeChunks(one, one.root()->children())));
    return 0;
}

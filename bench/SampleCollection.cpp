/*
 * Builds the sample outlines, and the program folders on disk that benchmarks open. The links
 * shape is made here by LinksWriter, which keeps adding recursively filled top-level groups until
 * exactly `count` nodes exist; the everyday shape is handed to buildEverydaySample.
 * sampleProgramFolder writes one such outline to a temporary folder once per process for each
 * name, shape and count, caching the path in a static map.
 */
#include "SampleCollection.h"

#include "EverydaySample.h"
#include "SampleText.h"
#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"

#include <filesystem>
#include <map>
#include <string>

namespace {

using sample::TextMaker;

// Groups of 8 to 12 children, 3 to 5 levels deep, about nine links to one group.
class LinksWriter {
public:
    LinksWriter(Outline& outline, int count, std::uint64_t seed) : outline_(outline), count_(count), text_(seed) {}

    void run() {
        OutlineUpdate update(outline_);
        while (made_ < count_) {
            Node* top = addGroup(nullptr);
            // Each top-level group gets a depth limit of 3 to 5 levels.
            fillGroup(top, 1, 3 + static_cast<int>(text_.pick(3)));
        }
    }

private:
    // Children sit at `level`; a child may itself be a group while its children stay within `depth` levels.
    void fillGroup(Node* group, int level, int depth) {
        const int children = 8 + static_cast<int>(text_.pick(5));
        // made_ is checked before each child, so the total stops at exactly count_.
        for (int i = 0; i < children && made_ < count_; ++i) {
            // Three children in ten become groups while the next level is still below the depth:
            // with depth 3, a top group's children may be groups, but all of theirs are links.
            if (level + 1 < depth && text_.pick(10) < 3)
                fillGroup(addGroup(group), level + 1, depth);
            else
                addLink(group);
        }
    }

    Node* addGroup(Node* parent) {
        Node* node = outline_.addChild(parent);
        ++made_;
        LinkItem& item = node->data;
        item.ItemType = ItemType::Group;
        std::string name;
        text_.appendWord(name, true);
        name += ' ';
        text_.appendWord(name, true);
        item.Name = name;
        if (text_.pick(2) == 0)
            outline_.setExpanded(node, true);
        return node;
    }

    void addLink(Node* parent) {
        Node* node = outline_.addChild(parent);
        ++made_;
        LinkItem& item = node->data;
        item.ItemType = ItemType::Url;
        item.Name = text_.title();
        item.URL = text_.address();
        if (text_.pick(4) == 0)
            item.Note = text_.note();
        if (text_.pick(3) == 0)
            item.AccessInfo = text_.accessInfo(false);
    }

    Outline& outline_;
    const int count_;
    int made_ = 0;
    TextMaker text_;
};

} // namespace

std::string_view sampleName(SampleShape shape) { return shape == SampleShape::Links ? "links" : "everyday"; }

void buildSampleCollection(Outline& outline, int count, SampleShape shape, std::uint64_t seed) {
    if (shape == SampleShape::Links)
        LinksWriter(outline, count, seed).run();
    else
        buildEverydaySample(outline, count, seed);
}

std::string sampleProgramFolder(const std::string& name, int items, SampleShape shape) {
    namespace fs = std::filesystem;
    static std::map<std::string, std::string> made;
    // Example: name "open", 1000 items and the links shape give the key "open-links-1000" and the
    // folder "<temp>/wendelmoor-open-links-1000/".
    const std::string key = name + "-" + std::string(sampleName(shape)) + "-" + std::to_string(items);
    std::string& folder = made[key];
    if (folder.empty()) {
        const fs::path dir = fs::temp_directory_path() / ("wendelmoor-" + key);
        // Leftovers from an earlier run are removed first, so the first call in a process always
        // writes fresh files.
        fs::remove_all(dir);
        fs::create_directories(dir / "Info");
        Outline outline;
        // Built with the default seed, so the file's content depends only on shape and count.
        buildSampleCollection(outline, items, shape);
        writeFileSafely((dir / "links.goto").string(), writeOutline(outline));
        folder = dir.string() + "/";
    }
    return folder;
}

/*
 * Writes an outline as a browser bookmarks file in JSON and reads such a file back into an
 * outline. The writer turns the outline's top-level nodes into the "bookmark_bar" root, with
 * groups as folders and every other node as a url entry. Ids, GUIDs and dates all come from one
 * counter, so the output is the same on every run. The reader parses the whole file, clears the
 * outline and rebuilds it from the three roots without recursion, using a stack of pending
 * children arrays.
 */
#include "ChromiumBookmarks.h"

#include "collection/DisplayText.h"

#include "collection/FileIO.h"
#include "collection/ItemType.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

// Microseconds since 1601, as the browser stores "date_added": a fixed day in 2022 plus the id.
std::string dateFor(std::uint64_t id) { return std::to_string(13300000000000000ull + id * 1000003ull); }

// Scrambles a 64-bit value by adding a constant, then twice xoring high bits into low ones and
// multiplying; guidFor applies it to the id and again to that result to get two words.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A version-4 GUID that depends only on the id, so the file is the same on every run.
std::string guidFor(std::uint64_t id) {
    const std::uint64_t a = mix(id);
    const std::uint64_t b = mix(a);
    char text[64];
    // Lays out the 8-4-4-4-12 hex form: the third field always starts with 4, and the fourth keeps
    // 14 bits of b under 0x8000, so its first digit is 8 to b.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

class BookmarkWriter {
public:
    // Called by entry() with the next counter id and by writeChromiumBookmarks with the fixed root
    // ids 1 to 3; `children` must already be a JSON array.
    json folder(const std::string& name, std::uint64_t id, json children) const {
        return json{{"children", std::move(children)},
                    {"date_added", dateFor(id)},
                    {"date_last_used", "0"},
                    {"date_modified", dateFor(id)},
                    {"guid", guidFor(id)},
                    {"id", std::to_string(id)},
                    {"name", name},
                    {"type", "folder"}};
    }

    // Builds entries in the nodes' order, taking ids as it goes, so a folder gets its id before
    // its descendants do.
    json children(const std::vector<Node*>& nodes) {
        json list = json::array();
        for (const Node* n : nodes)
            list.push_back(entry(n));
        return list;
    }

private:
    // Recursive: the sample outlines are at most five levels deep.
    json entry(const Node* n) {
        // Example: a bar holding group G (with link L) and then link M gives G id 4, L id 5 and M
        // id 6.
        const std::uint64_t id = nextId_++;
        if (n->data.ItemType == ItemType::Group)
            return folder(displayText(std::string_view(n->data.Name)), id, children(n->children()));
        return json{{"date_added", dateFor(id)},
                    {"date_last_used", "0"},
                    {"guid", guidFor(id)},
                    {"id", std::to_string(id)},
                    {"name", displayText(std::string_view(n->data.Name))},
                    {"type", "url"},
                    {"url", displayText(std::string_view(n->data.URL))}};
    }

    std::uint64_t nextId_ = 4; // 1 to 3 are the roots
};

} // namespace

void writeChromiumBookmarks(const Outline& outline, const std::string& path) {
    BookmarkWriter writer;
    json roots{{"bookmark_bar", writer.folder("Bookmarks bar", 1, writer.children(outline.root()->children()))},
               {"other", writer.folder("Other bookmarks", 2, json::array())},
               {"synced", writer.folder("Mobile bookmarks", 3, json::array())}};
    json document{{"checksum", "00000000000000000000000000000000"}, {"roots", std::move(roots)}, {"version", 1}};
    // Indented three spaces per level; the text is written byte for byte in binary mode.
    const std::string text = document.dump(3);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // Checked after close() so that a failure while flushing the buffered text also throws, not
    // only a failed open.
    if (!out)
        throw std::runtime_error("Cannot write " + path);
}

void readChromiumBookmarks(Outline& outline, const std::string& path) {
    json document;
    {
        // The block frees the raw bytes once parsing ends; the parsed document itself must outlive
        // the loop below, because pending holds pointers into it.
        const FileBytes bytes = readWholeFile(path);
        document = json::parse(bytes.data(), bytes.data() + bytes.size());
    }
    const auto roots = document.find("roots");
    if (roots == document.end() || !roots->is_object())
        throw std::runtime_error("No \"roots\" in " + path);

    // clear() and every addition below happen while `update` is alive.
    OutlineUpdate update(outline);
    outline.clear();
    // Nodes are made one array at a time: each entry's fields are read when its array is handled.
    // The texts are copied, as an importer usually does; moving them out of the document would leave
    // them scattered among its freed nodes and keep that memory resident.
    std::vector<std::pair<Node*, const json*>> pending;
    for (const char* root : {"synced", "other", "bookmark_bar"}) { // taken from the back: bookmark_bar first
        const auto r = roots->find(root);
        if (r == roots->end() || !r->is_object())
            continue;
        const auto children = r->find("children");
        if (children != r->end() && children->is_array())
            pending.emplace_back(nullptr, &*children);
    }
    // Each pending pair is a parent (null for top level) and one children array. Arrays are popped
    // last first, so a folder's array pushed while the bar is handled is emptied before "other"
    // is. Top-level order ends up as bar entries, then other, then mobile, and each array's
    // entries keep their order under their parent.
    while (!pending.empty()) {
        auto [parent, list] = pending.back();
        pending.pop_back();
        for (const json& entry : *list) {
            // Non-object entries are skipped and make no node.
            if (!entry.is_object())
                continue;
            Node* node = outline.addChild(parent);
            LinkItem& item = node->data;
            if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
                item.Name = name->get_ref<const std::string&>();
            const auto type = entry.find("type");
            // A missing or non-string type counts as not a folder, so the entry becomes a url
            // item, with an empty URL if it has none.
            const bool isFolder =
                type != entry.end() && type->is_string() && type->get_ref<const std::string&>() == "folder";
            if (isFolder) {
                item.ItemType = ItemType::Group;
                const auto children = entry.find("children");
                // Missing or empty children arrays are not pushed; the folder stays an empty
                // group.
                if (children != entry.end() && children->is_array() && !children->empty())
                    pending.emplace_back(node, &*children);
            } else {
                item.ItemType = ItemType::Url;
                if (const auto url = entry.find("url"); url != entry.end() && url->is_string())
                    item.URL = url->get_ref<const std::string&>();
            }
        }
    }
}

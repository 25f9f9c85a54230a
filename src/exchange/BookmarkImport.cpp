/*
 * Builds the new top-level group from a bookmark tree and reports what was left out. The
 * PreparedImport constructor walks the flat, depth-tagged entries once. It keeps a stack of open
 * folders so that each entry goes under the folder one level above it. Folders always become
 * groups. Links are sorted into imported, bookmarklet, address-less or already-known, and each one
 * lands in exactly one of the summary's counters. The address key is the shared comparison form
 * for known addresses. attachTo then moves the finished group into a collection.
 */
#include "BookmarkImport.h"

#include "collection/AsciiText.h"
#include "collection/ItemType.h"
#include "exchange/CountText.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>

namespace {

// Chooses the singular only for exactly one, so 1 gives "1 bookmark" and 0 or 3 give "0 bookmarks"
// and "3 bookmarks".
std::string counted(std::size_t n, const char* one, const char* many) {
    return groupedCount(n) + " " + (n == 1 ? one : many);
}

// The first four tags fill Keyword1 to Keyword4. Any further tags are joined with ", " into
// Keyword5: six tags a…f give Keyword5 "e, f". Keyword5 is assigned in every case, so it is empty
// with four tags or fewer. The moved tags are left empty.
void setKeywords(LinkItem& item, std::vector<ItemText>& tags) {
    if (!tags.empty())
        item.Keyword1 = std::move(tags[0]);
    if (tags.size() > 1)
        item.Keyword2 = std::move(tags[1]);
    if (tags.size() > 2)
        item.Keyword3 = std::move(tags[2]);
    if (tags.size() > 3)
        item.Keyword4 = std::move(tags[3]);
    std::string rest;
    for (std::size_t i = 4; i < tags.size(); ++i) {
        if (!rest.empty())
            rest += ", ";
        rest += tags[i].view();
    }
    item.Keyword5 = rest;
}

} // namespace

std::string importSummaryText(const ImportSummary& s) {
    std::string text =
        "Imported " + counted(s.bookmarks, "bookmark", "bookmarks") + " in " + counted(s.folders, "folder", "folders");
    std::vector<std::string> leftOut;
    if (s.alreadyThere)
        leftOut.push_back(groupedCount(s.alreadyThere) + " already in the collection");
    if (s.bookmarklets)
        leftOut.push_back(counted(s.bookmarklets, "bookmarklet", "bookmarklets"));
    if (s.withoutAddress)
        leftOut.push_back(groupedCount(s.withoutAddress) + " without an address");
    // The first left-out part follows a "; " and the rest follow ", ", as in "…in 2 folders; 3
    // already in the collection, 1 bookmarklet left out."
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        text += (i == 0 ? "; " : ", ") + leftOut[i];
    // When only known addresses were skipped, no " left out" is added, giving "…; 3 already in the
    // collection."
    if (s.bookmarklets || s.withoutAddress)
        text += " left out";
    return text + ".";
}

void addressKeyInto(std::string_view url, std::string& key) {
    key.assign(url);
    // The scheme: letters, digits, "+", "-" and "." before the first colon.
    const auto colon = key.find(':');
    // hostEnd stays 0 unless a valid scheme is found, so an address without one is kept in its
    // exact case.
    std::size_t hostEnd = 0;
    if (colon != std::string::npos && colon > 0 &&
        std::all_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        })) {
        hostEnd = colon;
        if (key.compare(colon + 1, 2, "//") == 0) {
            hostEnd = key.find_first_of("/?#", colon + 3);
            if (hostEnd == std::string::npos)
                hostEnd = key.size();
        }
    }
    std::transform(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(hostEnd), key.begin(), lowerAscii);
    if (!key.empty() && key.back() == '/')
        key.pop_back();
}

std::string addressKey(std::string_view url) {
    std::string key;
    addressKeyInto(url, key);
    return key;
}

// Entries with empty addresses, folders among them, add nothing, and equal keys collapse into one
// set element.
KnownAddresses addressKeysOf(const BookmarkTree& importing) {
    KnownAddresses keys;
    for (const Bookmark& b : importing.items)
        if (const std::string_view url(b.url); !url.empty())
            keys.insert(addressKey(url));
    return keys;
}

std::string importGroupName(std::string_view source, std::string_view day) {
    return std::string(source) + " " + std::string(day);
}

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared one. Ten characters plus the
    // terminator fit in the 16 bytes.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

PreparedImport::PreparedImport(BookmarkTree tree, const std::string& groupName, const KnownAddresses* known,
                               const Clock* clock)
    : group_(std::make_unique<Outline>(false)) {
    std::optional<VisitStamps> stamps;
    if (clock)
        stamps.emplace(*clock);
    // The top group is the only child added with a null parent, so it is the single root of group_
    // that attachTo later moves.
    Node* top = group_->addChild(nullptr);
    top->data.ItemType = ItemType::Group;
    top->data.Name = groupName;
    // parents[d] is the node that takes entries of depth d.
    std::vector<Node*> parents{top};
    for (Bookmark& b : tree.items) {
        // Negative depths count as 0, and a depth deeper than the deepest open folder is clamped
        // to it. With parents [top, A], depth 5 becomes 1 and the entry goes under A. The resize
        // then closes every folder deeper than this entry.
        const std::size_t depth =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(b.depth, 0)), parents.size() - 1);
        parents.resize(depth + 1);
        if (b.kind == Bookmark::Kind::Folder) {
            Node* folder = group_->addChild(parents.back());
            folder->data.ItemType = ItemType::Group;
            folder->data.Name = std::move(b.title);
            folder->data.Note = std::move(b.description);
            // The folder becomes the parent for entries one level below it, and it is kept even if
            // nothing follows it.
            parents.push_back(folder);
            ++summary_.folders;
            continue;
        }
        if (b.url.empty()) {
            ++summary_.withoutAddress;
            continue;
        }
        // The checks run in a fixed order, so an entry is counted once: empty first, then a
        // "javascript:" prefix in any letter case, then a known address.
        if (startsWithIgnoringCase(b.url, "javascript:")) {
            ++summary_.bookmarklets;
            continue;
        }
        // The lookup is by addressKey, the same form that addressKeysOf stores.
        if (known && known->contains(addressKey(b.url))) {
            ++summary_.alreadyThere;
            continue;
        }
        Node* link = group_->addChild(parents.back());
        LinkItem& item = link->data;
        item.ItemType = ItemType::Url;
        // An untitled link is named by its address, which is copied before the address is moved
        // into URL.
        if (b.title.empty())
            item.Name = b.url;
        else
            item.Name = std::move(b.title);
        item.URL = std::move(b.url);
        item.Note = std::move(b.description);
        // A visit of 0 means unknown and gives no stamp. Without a clock, no link gets a stamp.
        if (stamps && b.visited > 0)
            item.AccessInfo = stamps->at(b.visited);
        setKeywords(item, b.tags);
        ++summary_.bookmarks;
    }
}

Node* PreparedImport::attachTo(Outline& tree) {
    // group_->first() is the top group built by the constructor. Moving it out leaves group_
    // empty, so a second call has nothing to attach.
    return tree.takeNode(*group_, group_->first(), nullptr, AttachMode::LastChild);
}

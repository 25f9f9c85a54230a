/*
 * Turns the outline into a BookmarkTree for HTML export. bookmarkAddress gives each item a browser
 * address by type. collectBookmarks walks the items depth-first with an explicit stack: Groups
 * become folders, and items with an address become links with tags and a description. Every
 * skipped item is counted for exportSummaryText. exportCollectionFile chains reading the
 * collection, collecting, rendering and writing, and turns exceptions into a message.
 */
#include "BookmarkExport.h"

#include "collection/DisplayText.h"
#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "editing/IncomingLinks.h"
#include "exchange/CountText.h"
#include "exchange/HtmlBookmarks.h"
#include "notes/StoredNote.h"

#include <algorithm>
#include <cctype>

namespace {

// Letters, digits, "-_.~" and the bytes in `keep` stay as they are. Every other byte becomes %XX
// in uppercase hex, so "é" becomes "%C3%A9" and a space becomes "%20".
std::string percentEncoded(std::string_view text, std::string_view keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
            keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string fileAddress(std::string_view pathOrAddress) {
    // A value that already has a scheme is passed through unchanged.
    if (hasScheme(pathOrAddress))
        return std::string(pathOrAddress);
    return "file://" + percentEncoded(displayText(pathOrAddress), "/");
}

// A web address as browsers take it: one written without a scheme ("www.example.org") opens as an
// https address, as launching opens it.
std::string webAddress(std::string_view url) {
    const std::string address = displayText(url);
    return hasScheme(address) ? address : "https://" + address;
}

std::vector<ItemText> tagsOf(const LinkItem& item) {
    std::vector<ItemText> tags;
    // Keywords one to four are taken whole, each as one tag, and empty ones are skipped.
    for (const std::string_view k : {std::string_view(item.Keyword1), std::string_view(item.Keyword2),
                                     std::string_view(item.Keyword3), std::string_view(item.Keyword4)})
        if (!k.empty())
            tags.push_back(displayText(k));
    // The fifth keyword may hold several tags joined by commas.
    const std::string rest = displayText(std::string_view(item.Keyword5));
    // Keyword5 is split at commas, and spaces (not tabs) are trimmed from each piece. For example,
    // " a, ,b " gives "a" and "b".
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t comma = rest.find(',', start);
        if (comma == std::string::npos)
            comma = rest.size();
        std::string_view tag(rest.data() + start, comma - start);
        while (!tag.empty() && tag.front() == ' ')
            tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ')
            tag.remove_suffix(1);
        if (!tag.empty())
            tags.emplace_back(tag);
        // After the last piece, comma equals the size, so start passes the size and the loop ends.
        start = comma + 1;
    }
    return tags;
}

} // namespace

std::string bookmarkAddress(const LinkItem& item) {
    const std::string_view url(item.URL);
    switch (item.ItemType) {
    case ItemType::Url:
        return isWebAddress(url) ? webAddress(url) : displayText(url);
    case ItemType::GoogleSearch: {
        // The search phrase is the item's Name, not its URL.
        const std::string_view phrase(item.Name);
        if (phrase.empty())
            return {};
        // Spaces are kept and then turned into '+', while a literal '+' is encoded first. For
        // example, "C++ tips" becomes "C%2B%2B+tips".
        std::string query = percentEncoded(displayText(phrase), " ");
        std::replace(query.begin(), query.end(), ' ', '+');
        return "https://www.google.com/search?q=" + query;
    }
    case ItemType::SavedPage:
    case ItemType::Folder:
    case ItemType::File:
    case ItemType::Application:
        // An empty URL gives an empty address, so the item is counted as left out.
        return url.empty() ? std::string() : fileAddress(url);
    case ItemType::Email:
        if (url.empty())
            return {};
        // The "mailto:" prefix is added only when the URL does not already start with it.
        return url.starts_with("mailto:") ? displayText(url) : "mailto:" + displayText(url);
    default: // a Note, a Warning or a Print Job (a captured page, say) with a web address keeps it
        return isWebAddress(url) ? webAddress(url) : std::string();
    }
}

CollectedBookmarks collectBookmarks(const Outline& tree, bool selectedOnly) {
    CollectedBookmarks out;
    // The reduced selection keeps any item from being exported twice.
    std::vector<Node*> tops = selectedOnly ? tree.reducedSelection() : tree.root()->children();
    // Depth-first with the next node on top; each entry carries the depth it is written at.
    std::vector<std::pair<const Node*, int>> pending;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const LinkItem& item = node->data;
        int childDepth = depth;
        // An unnamed, childless Group is only counted and writes nothing.
        if (item.ItemType == ItemType::Group && std::string_view(item.Name).empty() && node->childCount() == 0) {
            ++out.emptyGroups; // as the untitled group a new collection starts with
        } else if (item.ItemType == ItemType::Group) {
            Bookmark folder;
            folder.kind = Bookmark::Kind::Folder;
            folder.depth = depth;
            folder.title = displayText(std::string_view(item.Name));
            folder.description = displayText(Notes::plainTextOf(item.Note));
            out.tree.items.push_back(std::move(folder));
            ++out.folders;
            childDepth = depth + 1;
        } else if (std::string address = bookmarkAddress(item); !address.empty()) {
            Bookmark link;
            link.depth = depth;
            link.title = displayText(std::string_view(item.Name));
            link.url = address;
            link.description = displayText(Notes::plainTextOf(item.Note));
            link.tags = tagsOf(item);
            out.tree.items.push_back(std::move(link));
            ++out.links;
        } else {
            // A left-out item's children are still visited.
            ++out.leftOut;
        }
        const auto& children = node->children();
        // Children are pushed in reverse so the first child is popped next.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, childDepth);
    }
    return out;
}

std::string exportSummaryText(const CollectedBookmarks& c) {
    // When nothing is left out, the text ends with "." rather than " left out.".
    std::string text = "Exported " + groupedCount(c.links) + (c.links == 1 ? " bookmark" : " bookmarks") + " in " +
                       groupedCount(c.folders) + (c.folders == 1 ? " folder" : " folders");
    std::vector<std::string> leftOut;
    if (c.leftOut)
        leftOut.push_back(groupedCount(c.leftOut) + (c.leftOut == 1 ? " item" : " items") + " without a web address");
    if (c.emptyGroups)
        leftOut.push_back(groupedCount(c.emptyGroups) + (c.emptyGroups == 1 ? " empty group" : " empty groups") +
                          " without a name");
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        text += (i == 0 ? "; " : " and ") + leftOut[i];
    return text + (leftOut.empty() ? "." : " left out.");
}

void writeBookmarkFile(const std::string& path, const std::string& html) {
    // Passes the HTML's bytes to writeFileSafely without any conversion.
    writeFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(html.data()), html.size()));
}

std::string exportCollectionFile(const std::string& collectionPath, const std::string& htmlPath) {
    // Returns an empty string on success.
    try {
        const FileBytes bytes = readWholeFile(collectionPath);
        Outline tree;
        readOutline(tree, bytes);
        writeBookmarkFile(htmlPath, writeHtmlBookmarks(collectBookmarks(tree, false).tree));
        return {};
    } catch (const StreamError& e) {
        return "The collection \"" + collectionPath + "\" cannot be read: " + e.what();
    } catch (const std::exception& e) {
        return e.what();
    }
}

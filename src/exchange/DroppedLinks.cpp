/*
 * Extracts links from the formats offered in a drag. The first offered format of each known kind
 * is decoded into UTF-8 text and handed to that kind's reader. One list is chosen by preference.
 * The URI list wins when it is longer than both titled lists, and it takes their titles. Otherwise
 * the longer titled list wins, then the HTML anchors, then addresses found in plain text.
 */
#include "DroppedLinks.h"

#include "collection/AsciiText.h"
#include "collection/DisplayText.h"
#include "exchange/WhiteSpace.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The first five values index the per-kind array in droppedLinks. Other is never stored.
enum class Format { MozUrl, NetscapeUrl, UriList, Html, Plain, Other };

Format formatOf(std::string_view type) {
    // Parameters after ";" are cut, and the rest is trimmed and lowered: "Text/Plain;
    // charset=UTF-8" becomes "text/plain".
    std::string base(trimmed(type.substr(0, type.find(';'))));
    std::transform(base.begin(), base.end(), base.begin(), lowerAscii);
    if (base == "text/x-moz-url")
        return Format::MozUrl;
    if (base == "_netscape_url")
        return Format::NetscapeUrl;
    if (base == "text/uri-list")
        return Format::UriList;
    if (base == "text/html")
        return Format::Html;
    if (base == "text/plain" || base == "utf8_string")
        return Format::Plain;
    return Format::Other;
}

// The bytes as UTF-8 text. UTF-16 is known by its byte order mark or, without one, by ASCII's zero
// bytes in every other place; trailing zero characters go.
std::string textOf(std::string_view bytes) {
    std::string text;
    // A byte order mark decides the byte order. true is passed for FE FF, where each pair's high
    // byte comes first.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text = utf8OfUtf16(bytes.substr(2), bytes[0] == '\xFE');
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        // Up to the first 64 pairs are sampled. "a\0b\0" has zeros in both odd places and none in
        // even ones, so it is read with zeros in the high byte. Mixed or sparse zeros leave the
        // bytes as single-byte text.
        std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 64), evenZeros = 0, oddZeros = 0;
        for (std::size_t i = 0; i < pairs; ++i) {
            evenZeros += bytes[2 * i] == '\0';
            oddZeros += bytes[2 * i + 1] == '\0';
        }
        if (oddZeros * 2 > pairs && evenZeros == 0)
            text = utf8OfUtf16(bytes, false);
        else if (evenZeros * 2 > pairs && oddZeros == 0)
            text = utf8OfUtf16(bytes, true);
        else
            text = displayText(bytes);
    }
    // Zero characters at the end are dropped.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    // The loop runs while start ≤ size, so a text ending in "\n" yields a final empty line and an
    // empty text yields one empty line. A "\r" before a "\n" is dropped.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Lines of an address and then its title, in turn.
std::vector<IncomingLink> titledLinks(const std::string& text) {
    std::vector<IncomingLink> links;
    const std::vector<std::string_view> lines = linesOf(text);
    // Lines are paired by position: 0, 2, 4… hold addresses and the next line holds the title. A
    // blank address skips its title too, and a missing title is empty.
    for (std::size_t i = 0; i < lines.size(); i += 2)
        if (const std::string_view address = trimmed(lines[i]); !address.empty())
            links.push_back({std::string(address), i + 1 < lines.size() ? collapsed(lines[i + 1]) : std::string()});
    return links;
}

std::vector<IncomingLink> uriList(const std::string& text) {
    std::vector<IncomingLink> links;
    for (std::string_view line : linesOf(text))
        if (line = trimmed(line); !line.empty() && line.front() != '#')
            links.push_back({std::string(line), {}});
    return links;
}

std::vector<IncomingLink> htmlAnchors(const std::string& text) {
    std::vector<IncomingLink> links;
    if (text.empty())
        return links;
    // The document is freed by xmlFreeDoc in every path. The length is clamped to int, and
    // HTML_PARSE_NONET keeps the parser from loading anything over the network.
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        htmlReadMemory(text.data(), static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX)), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc)
        return links;
    // Depth-first in document order; the stack holds the nodes still to visit, next on top.
    std::vector<xmlNodePtr> pending{xmlDocGetRootElement(doc.get())};
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        // An anchor's address must have a scheme to count. Its children are never visited, so
        // anchors nested in it are not read.
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>("a")) == 0) {
            xmlChar* href = xmlGetProp(node, reinterpret_cast<const xmlChar*>("href"));
            xmlChar* content = xmlNodeGetContent(node);
            const std::string_view address = trimmed(href ? reinterpret_cast<const char*>(href) : "");
            if (hasScheme(address))
                links.push_back(
                    {std::string(address), collapsed(content ? reinterpret_cast<const char*>(content) : "")});
            xmlFree(href);
            xmlFree(content);
            continue;
        }
        std::vector<xmlNodePtr> children;
        for (xmlNodePtr child = node->children; child; child = child->next)
            children.push_back(child);
        // Children are pushed in reverse so that the first child is popped first, keeping document
        // order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return links;
}

// The words of the text that are web or mail addresses, without the brackets, quotes and
// punctuation that set them off in a sentence.
std::vector<IncomingLink> addressesIn(const std::string& text) {
    std::vector<IncomingLink> links;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isAsciiSpace(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !isAsciiSpace(text[end]))
            ++end;
        std::string_view word(text.data() + at, end - at);
        at = end;
        while (!word.empty() && std::string_view("<([{\"'").find(word.front()) != std::string_view::npos)
            word.remove_prefix(1);
        while (!word.empty() && std::string_view(">)]}\"',.;:!?").find(word.back()) != std::string_view::npos)
            word.remove_suffix(1);
        if (isWebAddress(word) || isMailAddress(word))
            links.push_back({std::string(word), {}});
    }
    return links;
}

} // namespace

bool isLinkDragFormat(std::string_view type) { return formatOf(type) != Format::Other; }

std::vector<IncomingLink> droppedLinks(const std::vector<DragFormat>& offered) {
    // The first offered format of each kind.
    std::array<const DragFormat*, 5> first{};
    // Only the first offered format of each kind counts, and later offers of the same kind are
    // ignored.
    for (const DragFormat& f : offered)
        if (const Format kind = formatOf(f.type); kind != Format::Other && !first[static_cast<std::size_t>(kind)])
            first[static_cast<std::size_t>(kind)] = &f;
    auto text = [&](Format kind) {
        const DragFormat* f = first[static_cast<std::size_t>(kind)];
        // An absent format reads as empty text, which every reader turns into no links.
        return f ? textOf(f->bytes) : std::string();
    };
    const std::vector<IncomingLink> moz = titledLinks(text(Format::MozUrl));
    const std::vector<IncomingLink> netscape = titledLinks(text(Format::NetscapeUrl));
    std::vector<IncomingLink> listed = uriList(text(Format::UriList));
    // A browser may put every dragged tab into the URI list but only the first into the others.
    if (!listed.empty() && listed.size() > std::max(moz.size(), netscape.size())) {
        for (IncomingLink& link : listed)
            for (const std::vector<IncomingLink>* titled : {&moz, &netscape}) {
                const auto same = std::find_if(titled->begin(), titled->end(),
                                               [&](const IncomingLink& t) { return t.address == link.address; });
                if (same != titled->end() && link.title.empty())
                    link.title = same->title;
            }
        return listed;
    }
    // On a tie, the first titled list is chosen.
    if (!moz.empty() || !netscape.empty())
        return moz.size() >= netscape.size() ? moz : netscape;
    if (std::vector<IncomingLink> anchors = htmlAnchors(text(Format::Html)); !anchors.empty())
        return anchors;
    return addressesIn(text(Format::Plain));
}

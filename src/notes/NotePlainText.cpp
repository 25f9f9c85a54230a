// The plain text of a formatted note, read from its HTML with libxml2's HTML parser (no network, no
// errors printed). The walk keeps its own stack, so deeply nested markup cannot exhaust the program's.
#include "StoredNote.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace {

bool named(xmlNodePtr node, std::string_view name) {
    return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(std::string(name).c_str())) == 0;
}

template <std::size_t N> bool namedAnyOf(xmlNodePtr node, const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(), [node](std::string_view name) { return named(node, name); });
}

// Elements whose content is not text of the note.
constexpr std::array<std::string_view, 8> kSkipped = {"head",     "style",    "script", "title",
                                                      "template", "noscript", "object", "iframe"};
// Elements that stand on lines of their own.
constexpr std::array<std::string_view, 22> kBlocks = {
    "p",   "div", "li", "h1", "h2",    "h3", "h4", "h5", "h6",      "tr",     "blockquote",
    "pre", "ul",  "ol", "dl", "table", "hr", "dt", "dd", "address", "center", "body"};

class TextWriter {
public:
    void text(std::string_view s, bool preformatted) {
        // Line breaks only between tags are layout of the markup, not text.
        if (!preformatted && s.find_first_not_of(" \t\r\n") == std::string_view::npos &&
            s.find('\n') != std::string_view::npos)
            return;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '\r' && !preformatted)
                continue;
            if (c == '\n' && !preformatted) {
                out_ += ' ';
                continue;
            }
            // A no-break space reads as a space.
            if (c == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') {
                out_ += ' ';
                ++i;
                continue;
            }
            out_ += c;
        }
    }
    void lineBreak() { out_ += '\n'; }
    void blockEdge() {
        if (!out_.empty() && out_.back() != '\n')
            out_ += '\n';
    }
    std::string finished() {
        const std::size_t first = out_.find_first_not_of('\n');
        if (first == std::string::npos)
            return {};
        const std::size_t last = out_.find_last_not_of('\n');
        return out_.substr(first, last - first + 1);
    }

private:
    std::string out_;
};

std::string textOfHtml(std::string_view html) {
    if (html.empty())
        return {};
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        htmlReadMemory(html.data(), static_cast<int>(std::min<std::size_t>(html.size(), INT_MAX)), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc)
        return {};
    TextWriter writer;
    // Each entry is a node still to visit, or (leaving) the block element whose end follows.
    struct Visit {
        xmlNodePtr node;
        bool leaving;
        int preformatted;
    };
    std::vector<Visit> pending{{xmlDocGetRootElement(doc.get()), false, 0}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        xmlNodePtr node = visit.node;
        if (!node)
            continue;
        if (visit.leaving) {
            writer.blockEdge();
            continue;
        }
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                writer.text(reinterpret_cast<const char*>(node->content), visit.preformatted > 0);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (namedAnyOf(node, kSkipped))
            continue;
        if (named(node, "br")) {
            writer.lineBreak();
            continue;
        }
        const bool block = namedAnyOf(node, kBlocks);
        const int preformatted = visit.preformatted + (named(node, "pre") ? 1 : 0);
        if (block) {
            writer.blockEdge();
            pending.push_back({node, true, preformatted});
        }
        std::vector<xmlNodePtr> children;
        for (xmlNodePtr child = node->children; child; child = child->next)
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({*it, false, preformatted});
    }
    return writer.finished();
}

} // namespace

std::string Notes::plainTextOf(std::string_view stored) {
    if (!isFormatted(stored))
        return std::string(stored);
    return textOfHtml(htmlOf(stored));
}

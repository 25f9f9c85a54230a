// The links of drags from browsers and other programs, in the formats they offer (as Firefox,
// Chromium and file managers on X11 and Wayland fill them).
#include "exchange/DroppedLinks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

// Lets gtest print an IncomingLink in failure messages as <address> "title" rather than as raw
// bytes.
void PrintTo(const IncomingLink& link, std::ostream* out) {
    *out << "<" << link.address << "> \"" << link.title << "\"";
}

namespace {

// Writes each UTF-16 code unit as two bytes, low byte first unless bigEndian is set. No byte order
// mark is added. For example, u"A" gives "\x41\x00", or "\x00\x41" when big-endian.
std::string utf16(std::u16string_view text, bool bigEndian = false) {
    std::string bytes;
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

TEST(DroppedLinks, EachBrowsersFormatsGiveTheLinksWithTheirTitles) {
    struct Case {
        const char* what;
        std::vector<DragFormat> offered;
        std::vector<IncomingLink> links;
    };
    // The first case offers one address in four formats and expects one link, so formats holding
    // the same link must not each add one. Other cases expect these results: a "#" comment line in
    // a URI list is skipped; relative and "#" anchors are dropped; entities are decoded and a line
    // break in a title folds to one space; trailing punctuation and brackets are stripped from
    // addresses found in text; file: addresses stay percent-encoded; and bytes that are not UTF-8
    // are read as Windows-1252.
    const Case cases[] = {
        {"a link from Firefox: UTF-16 address and title",
         {{"text/x-moz-url", utf16(u"https://example.org/a?b=1\nAn example — page")},
          {"text/uri-list", "https://example.org/a?b=1\r\n"},
          {"text/html", "<a href=\"https://example.org/a?b=1\">An example</a>"},
          {"text/plain;charset=utf-8", "https://example.org/a?b=1"}},
         {{"https://example.org/a?b=1", "An example — page"}}},
        {"three tabs from Firefox: every address in the URI list, the first title in the others",
         {{"text/x-moz-url", utf16(u"https://one.example/\nOne")},
          {"text/uri-list",
           "https://one.example/\r\n# a comment\r\nhttps://two.example/\r\nhttps://three.example/\r\n"}},
         {{"https://one.example/", "One"}, {"https://two.example/", ""}, {"https://three.example/", ""}}},
        {"a link from Chromium: UTF-8 address and title",
         {{"text/uri-list", "https://chromium.example/"},
          {"_NETSCAPE_URL", "https://chromium.example/\nThe Chromium Projects"},
          {"text/plain", "https://chromium.example/"}},
         {{"https://chromium.example/", "The Chromium Projects"}}},
        {"UTF-16 with a big-endian byte order mark",
         {{"text/x-moz-url", "\xFE\xFF" + utf16(u"https://be.example/\nBig end", true)}},
         {{"https://be.example/", "Big end"}}},
        {"a selection of a page: its anchors with absolute addresses",
         {{"text/html", "<html><body><!--StartFragment--><p>See <a href=\"https://a.example/x\">A &amp;\n B</a>, "
                        "<a href=\"/relative\">rel</a>, <a href=\"#top\">top</a> and <a "
                        "href=\"mailto:ann@example.org\">Ann</a></p><!--EndFragment--></body></html>"},
          {"text/plain", "See A & B, rel, top and Ann"}},
         {{"https://a.example/x", "A & B"}, {"mailto:ann@example.org", "Ann"}}},
        {"a selection of text: its web and mail addresses",
         {{"UTF8_STRING", "See https://a.example/x, (www.b.example) and <mailto:ann@example.org>.\nnot-an-address"}},
         {{"https://a.example/x", ""}, {"www.b.example", ""}, {"mailto:ann@example.org", ""}}},
        {"files from a file manager: local addresses, kept for the caller to tell apart",
         {{"text/uri-list", "file:///home/user/My%20Files/a.txt\r\nfile:///home/user/b/\r\n"}},
         {{"file:///home/user/My%20Files/a.txt", ""}, {"file:///home/user/b/", ""}}},
        {"Windows-1252 text", {{"text/plain", "Caf\xE9 https://caf\xE9.example/"}}, {{"https://café.example/", ""}}},
        {"nothing that is a link",
         {{"text/plain", "just words"}, {"image/png", "\x89PNG"}, {"text/x-moz-url", ""}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ElementsAreArray checks both the count and the order, so links must come out in the
        // order of their source.
        EXPECT_THAT(droppedLinks(c.offered), ElementsAreArray(c.links));
    }
}

TEST(DroppedLinks, OnlyTheFormatsThatHoldLinksAreFetched) {
    // text/plain with a charset parameter must be accepted, yet text/x-moz-url-priv below is
    // refused although it starts with an accepted type. So matching is on whole types, not on
    // prefixes.
    for (const char* type : {"text/x-moz-url", "_NETSCAPE_URL", "text/uri-list", "text/html", "text/plain",
                             "text/plain;charset=utf-8", "UTF8_STRING"})
        EXPECT_TRUE(isLinkDragFormat(type)) << type;
    for (const char* type :
         {"application/x-moz-file-promise", "image/png", "application/x-qt-image", "text/x-moz-url-priv"})
        EXPECT_FALSE(isLinkDragFormat(type)) << type;
}

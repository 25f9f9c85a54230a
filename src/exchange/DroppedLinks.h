// The links other programs put into a drag: a link, a tab or several, a selection of a page or of
// text. Browsers offer the same links in several formats at once:
// - "text/x-moz-url": address and title lines, in turn (Firefox writes UTF-16, others UTF-8);
// - "_NETSCAPE_URL": the same in UTF-8 (Chromium, older browsers);
// - "text/uri-list": one address a line, "#" lines are comments (file managers too, with file: URLs);
// - "text/html": the selection as HTML, whose <a href> anchors are the links;
// - "text/plain" (and X11's "UTF8_STRING"): text, whose words that are web or mail addresses are the links.
#pragma once

#include "editing/IncomingLinks.h"

#include <string>
#include <string_view>
#include <vector>

// One format of a drag: its MIME type (as offered, parameters and all) and its bytes.
struct DragFormat {
    std::string type;
    std::string bytes;
};

// Whether droppedLinks reads a format, for a drop to fetch only those: fetching a format may make the
// other program do work.
bool isLinkDragFormat(std::string_view type);

// The links of a drag, in the order the other program gave them, each with the title it sent (empty
// when none). The list with the most links among the address-and-title formats and the URI list is
// taken, with titles from the formats that carry them; else the anchors of the HTML; else the
// addresses in the text. Text in UTF-16 (with a byte order mark or ASCII's zero bytes) is read as
// such; other bytes that are not UTF-8 as Windows-1252.
std::vector<IncomingLink> droppedLinks(const std::vector<DragFormat>& offered);

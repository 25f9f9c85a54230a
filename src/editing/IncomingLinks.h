// Addresses that come in from outside the program (captured browser tabs, the clipboard's text,
// files and links dropped on the window, a browser's request to add its page) and the type of item
// each becomes, so that a captured link opens when it is launched.
#pragma once

#include "collection/Outline.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An address with the title its source gave it (empty when it gave none).
struct IncomingLink {
    std::string address;
    std::string title;

    bool operator==(const IncomingLink&) const = default;
};

// What a local path names.
enum class PathKind { Missing, Folder, Executable, File };
using PathProbe = std::function<PathKind(const std::string& path)>;
// The file system's answer: symbolic links are followed; a regular file with any execute bit is
// executable.
PathKind localPathKind(const std::string& path);

// "http://", "https://" or "ftp://" with something after it, or "www." without a scheme (any letter
// case); never with spaces or control characters in it.
bool isWebAddress(std::string_view address);
// "file://" with something after it.
bool isFileAddress(std::string_view address);
// "mailto:" with something after it, without spaces.
bool isMailAddress(std::string_view address);
// Letters, digits and "+-." before a colon, at least two of them (so that "C:\" is a path): an
// address a program can open without a page to resolve it against.
bool hasScheme(std::string_view address);

// The type an item made from `address` gets: a web address or a "file://" address a URL item (both
// open through the desktop as the browser showed them), "mailto:" an Email item, an absolute path of
// an existing folder a Folder, of an executable file an Application, of any other existing file a
// File; anything else a Note.
std::int32_t incomingLinkType(std::string_view address, const PathProbe& probe = localPathKind);

// An item made by CreateNewLink on the outline (as the last child of `parent`, nullptr: the last
// top-level item) with the type its address shows.
Node* CreateIncomingLink(Outline& links, Node* parent, const std::string& address, const std::string& title);

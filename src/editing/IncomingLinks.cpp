/*
 * Decides what kind of item an address arriving from outside becomes. Prefix checks catch web,
 * file and mail addresses. An absolute path is handed to a PathProbe, which by default asks the
 * file system. Anything left over is a Note. CreateIncomingLink builds the item through
 * CreateNewLink and then overwrites its type with this result.
 */
#include "IncomingLinks.h"

#include "collection/AsciiText.h"
#include "collection/ItemType.h"
#include "editing/CreateNewLink.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool hasBlank(std::string_view text) {
    // Bytes up to 0x20 (space and the control characters) and 0x7F count as blanks. The cast makes
    // UTF-8 bytes from 0x80 up compare as large values, so they never count.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

// The prefix and something after it, without blanks.
bool isPrefixed(std::string_view address, std::string_view prefix) {
    return address.size() > prefix.size() && startsWithIgnoringCase(address, prefix) && !hasBlank(address);
}

} // namespace

PathKind localPathKind(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overload makes a path that cannot be examined come back as Missing instead of
    // throwing.
    std::error_code ec;
    // fs::status follows symbolic links, so a dangling link does not exist and is reported as
    // Missing.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return PathKind::Missing;
    if (fs::is_directory(status))
        return PathKind::Folder;
    const auto execute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Any one of the three execute bits is enough, and only for regular files, because folders
    // have already returned.
    if (fs::is_regular_file(status) && (status.permissions() & execute) != fs::perms::none)
        return PathKind::Executable;
    return PathKind::File;
}

bool isWebAddress(std::string_view address) {
    return isPrefixed(address, "http://") || isPrefixed(address, "https://") || isPrefixed(address, "ftp://") ||
           isPrefixed(address, "www.");
}

bool isFileAddress(std::string_view address) { return isPrefixed(address, "file://"); }

bool isMailAddress(std::string_view address) { return isPrefixed(address, "mailto:"); }

bool hasScheme(std::string_view address) {
    // The colon must have at least two characters before it. For example, "mailto:x" has its colon
    // at 6 and letters before it, so it is true. "C:\dir" has its colon at 1, so it is false. Text
    // without a colon is false.
    const auto colon = address.find(':');
    return colon != std::string_view::npos && colon >= 2 &&
           std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
           });
}

std::int32_t incomingLinkType(std::string_view address, const PathProbe& probe) {
    if (isWebAddress(address) || isFileAddress(address))
        return ItemType::Url;
    if (isMailAddress(address))
        return ItemType::Email;
    // Only a path that starts with '/' is probed. Relative paths and drive-letter paths become
    // Notes without touching the file system.
    if (address.starts_with('/')) {
        switch (probe(std::string(address))) {
        case PathKind::Folder:
            return ItemType::Folder;
        case PathKind::Executable:
            return ItemType::Application;
        case PathKind::File:
            return ItemType::File;
        case PathKind::Missing:
            // A path that does not exist falls through to Note.
            break;
        }
    }
    return ItemType::Note;
}

Node* CreateIncomingLink(Outline& links, Node* parent, const std::string& address, const std::string& title) {
    Node* item = CreateNewLink(links, TreeKind::Links, parent, address, title);
    // The type CreateNewLink chose is replaced using the default probe, so an absolute path is
    // looked up on disk here.
    item->data.ItemType = incomingLinkType(address);
    return item;
}

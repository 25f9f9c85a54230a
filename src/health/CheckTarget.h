// What a link check looks at for an item: a web address asked over the network, a local path looked
// up on the disk, or nothing (notes, searches, e-mails, groups and the rest are not checked).
#pragma once

#include "collection/LinkItem.h"
#include "platform/LinkProbe.h"

#include <string>
#include <string_view>

enum class CheckKind { None, Web, Path };

struct CheckTarget {
    CheckKind kind = CheckKind::None;
    // What results are kept under: the web address asked for, or the path with what it must be.
    std::string key;
    std::string address;   // Web: the http or https address asked for
    std::string host;      // Web: the host name the per-host limit counts, in lower case
    std::string malformed; // Web: why the address cannot be asked for as written; empty when it can
    PathQuestion path;     // Path

    bool checked() const { return kind != CheckKind::None; }
};

// The check an item calls for, by its type and address:
// - URL and Saved Page items: an http or https address is asked for; an address without a scheme is
//   asked for as https (as launching opens it), an absolute path or a file: address is looked up;
//   other schemes (ftp, mailto, javascript…) are not checked.
// - Folder, File and Print Job items: their path must exist (a print job's must be a file), and an
//   Application's must be a program that can run; relative paths start in the item's working folder.
//   A web address in any of them is asked for as above.
// - Every other type, and an item without an address: nothing.
CheckTarget checkTargetOf(const LinkItem& item);

// The host part of an http or https address, in lower case, without user, password or port; empty
// when the address has none.
std::string hostOf(std::string_view address);

/*
 * Turns an item into what a link check asks. Its trimmed address is split by scheme into a web
 * target keyed by the address, a path target keyed by what the path must be, or none. Web targets
 * carry their lower-case host and, when the address cannot be asked for as written, the reason;
 * path targets keep a working folder only for a relative path.
 */
#include "CheckTarget.h"

#include "collection/AsciiText.h"
#include "collection/DisplayText.h"
#include "collection/ItemType.h"

#include <algorithm>
#include <cctype>

namespace {

// "https" of "https://…", in lower case; empty without a scheme. A single letter before the colon
// is a drive of an old Windows path ("C:\…"), not a scheme.
std::string schemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return {};
    const std::string_view scheme = address.substr(0, colon);
    const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return wellFormed ? lower(scheme) : std::string();
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percentDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape with fewer than two hex digits after it, such as a trailing "%2", is kept as
        // it stands.
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The path of a "file:" address: "file:///home/a%20b" and "file://localhost/home/a%20b" are
// "/home/a b"; empty for a file on another machine.
std::string pathOfFileAddress(std::string_view address) {
    std::string_view rest = address.substr(address.find(':') + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && lower(host) != "localhost")
            return {};
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    // Query and fragment are cut before decoding, so an escaped "?" or "#" stays part of the path.
    return percentDecoded(rest.substr(0, rest.find_first_of("?#")));
}

// Why an http or https address with that host cannot be asked for; empty when it can.
std::string whyMalformed(std::string_view address, const std::string& host) {
    if (address.substr(address.find(':') + 1, 2) != "//")
        return "The address has no \"//\" after \"" + std::string(address.substr(0, address.find(':') + 1)) + "\".";
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return "The address holds a control character.";
    if (host.empty())
        return "The address names no host.";
    // A bracketed host is only checked for its closing bracket.
    const bool hostWellFormed =
        host.front() == '[' ? host.back() == ']' : std::all_of(host.begin(), host.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c >= 0x80;
        });
    if (!hostWellFormed)
        return "The host name \"" + host + "\" holds characters a host name cannot have.";
    std::string_view authority = address.substr(address.find("//") + 2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    authority = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    // For a bracketed host the colon search starts past the host, so the colons inside
    // "[::1]:8080" are skipped and 8080 is read as the port.
    const std::size_t portColon = authority.find(':', host.front() == '[' ? host.size() : 0);
    if (portColon != std::string_view::npos) {
        const std::string_view port = authority.substr(portColon + 1);
        // At most five digits keeps stoi in range; 65536 through 99999 are then refused by value.
        const bool number = !port.empty() && port.size() <= 5 &&
                            std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!number || std::stoi(std::string(port)) > 65535)
            return "The port \"" + std::string(port) + "\" is not a port number.";
    }
    return {};
}

CheckTarget webTarget(std::string address) {
    CheckTarget target;
    target.kind = CheckKind::Web;
    target.host = hostOf(address);
    target.malformed = whyMalformed(address, target.host);
    // The key is copied before address is moved into the target.
    target.key = address;
    target.address = std::move(address);
    return target;
}

CheckTarget pathTarget(std::string path, PathNeed need, std::string workingFolder) {
    if (path.empty())
        return {};
    CheckTarget target;
    target.kind = CheckKind::Path;
    static constexpr std::string_view needWords[] = {"path", "document", "program"};
    // needWords is indexed by PathNeed's value, so its words follow that enum's order. A relative
    // "notes.txt" in working folder "/home/a" gets the need's word, a colon, then "notes.txt in
    // /home/a".
    target.key = std::string(needWords[static_cast<int>(need)]) + ":" + path;
    if (path.front() != '/' && !workingFolder.empty())
        target.key += " in " + workingFolder;
    else
        workingFolder.clear();
    target.path = {std::move(path), std::move(workingFolder), need};
    return target;
}

// An item that holds a web address or a path; `webWithoutScheme` for the types that open an address
// without a scheme as https.
CheckTarget targetFor(const LinkItem& item, PathNeed need, bool webWithoutScheme, bool useWorkingFolder) {
    const std::string text(trimmed(displayText(item.URL)));
    if (text.empty())
        return {};
    const std::string scheme = schemeOf(text);
    if (scheme == "http" || scheme == "https")
        return webTarget(text);
    if (scheme == "file")
        return pathTarget(pathOfFileAddress(text), need, {});
    if (!scheme.empty())
        return {}; // ftp:, mailto:, javascript: and the like are not looked at
    if (webWithoutScheme && text.front() != '/')
        return webTarget("https://" + text);
    return pathTarget(text, need, useWorkingFolder ? std::string(trimmed(displayText(item.Dir))) : std::string());
}

} // namespace

std::string hostOf(std::string_view address) {
    const std::size_t start = address.find("://");
    if (start == std::string_view::npos)
        return {};
    std::string_view authority = address.substr(start + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return lower(authority.substr(0, close == std::string_view::npos ? close : close + 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

CheckTarget checkTargetOf(const LinkItem& item) {
    // Only URL and Saved Page items read a schemeless address as https, and only Folder, File and
    // Application items start a relative path in the item's working folder.
    switch (item.ItemType) {
    case ItemType::Url:
    case ItemType::SavedPage:
        return targetFor(item, PathNeed::Exists, true, false);
    case ItemType::Folder:
    case ItemType::File:
        return targetFor(item, PathNeed::Exists, false, true);
    case ItemType::Application:
        return targetFor(item, PathNeed::Program, false, true);
    case ItemType::PrintJob:
        return targetFor(item, PathNeed::Document, false, false);
    default:
        return {};
    }
}

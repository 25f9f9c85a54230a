// What an answer about a link means for the user: one of six results, so that a site that wants a
// login or is down for a minute is never called dead.
#pragma once

#include "platform/LinkProbe.h"

#include <optional>
#include <string>
#include <string_view>

enum class LinkResult {
    Ok,      // the page is there, or the path is
    Moved,   // a permanent redirect (301, 308) to a page that is there
    Dead,    // 404, 410, a host name that does not resolve, a refused connection, a malformed address
    Blocked, // 401, 403, 407, 429 and other refusals: a login or a robot check stands in the way
    Failing, // 5xx, no answer in time, a TLS error, too many redirects: perhaps for a while only
    Missing, // a local path that is not there, or a program that cannot run
};
inline constexpr LinkResult kAllResults[] = {LinkResult::Ok,      LinkResult::Moved,   LinkResult::Dead,
                                             LinkResult::Blocked, LinkResult::Failing, LinkResult::Missing};

// "OK", "Moved", "Dead", "Blocked", "Failing", "Missing".
std::string_view resultWord(LinkResult result);
std::optional<LinkResult> resultOfWord(std::string_view word);

struct Verdict {
    LinkResult result = LinkResult::Ok;
    int status = 0;           // the HTTP status judged by (Moved: the first redirect's), 0 when none came
    std::string detail;       // the status's name or what went wrong
    std::string finalAddress; // Moved: the new address; else where redirects ended, empty without any

    bool operator==(const Verdict&) const = default;
};

// Judges an answer. A page moved for good is Moved only when the page it moved to is there; its new
// address is where the permanent redirects at the start of the chain lead (a temporary redirect
// after them names no address to keep).
Verdict judge(const ProbeAnswer& answer);

// A verdict for an address that could not be asked for: Dead, with the reason.
Verdict malformedVerdict(const std::string& reason);

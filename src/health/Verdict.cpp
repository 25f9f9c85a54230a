/*
 * Turns a probe answer into a Verdict. Probe failures map by kind and HTTP statuses by range. A
 * redirect chain that begins with permanent hops turns an OK into Moved.
 */
#include "Verdict.h"

#include <algorithm>

namespace {

std::string statusName(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 203:
        return "Non-Authoritative Information";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 407:
        return "Proxy Authentication Required";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 451:
        return "Unavailable For Legal Reasons";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        // Any status not listed is named by number, as "HTTP status 418".
        return "HTTP status " + std::to_string(status);
    }
}

bool permanent(int status) { return status == 301 || status == 308; }

LinkResult resultOfStatus(int status) {
    // Examples: 204 and 302 give Ok, 410 gives Dead, 418 gives Blocked, and 503 and 600 give
    // Failing, as does anything below 200.
    if (status >= 200 && status < 400)
        return LinkResult::Ok;
    if (status == 404 || status == 410)
        return LinkResult::Dead;
    if (status >= 400 && status < 500)
        return LinkResult::Blocked; // 401, 403, 407, 429 and every other refusal of the request
    return LinkResult::Failing;     // 5xx and codes no server should send
}

LinkResult resultOfFailure(ProbeFailure failure) {
    switch (failure) {
    case ProbeFailure::None:
        return LinkResult::Ok;
    case ProbeFailure::Malformed:
    case ProbeFailure::HostNotFound:
    case ProbeFailure::ConnectionRefused:
        return LinkResult::Dead;
    case ProbeFailure::PathMissing:
    case ProbeFailure::NotExecutable:
        return LinkResult::Missing;
    // Every failure kind not listed counts as Failing.
    default:
        return LinkResult::Failing;
    }
}

} // namespace

std::string_view resultWord(LinkResult result) {
    static constexpr std::string_view words[] = {"OK", "Moved", "Dead", "Blocked", "Failing", "Missing"};
    // Indexed by the enum's value, so the words must stay in the order of LinkResult's
    // declaration.
    return words[static_cast<int>(result)];
}

std::optional<LinkResult> resultOfWord(std::string_view word) {
    // A word that matches none gives nullopt.
    for (LinkResult r : kAllResults)
        if (resultWord(r) == word)
            return r;
    return std::nullopt;
}

Verdict judge(const ProbeAnswer& answer) {
    Verdict v;
    v.status = answer.status;
    if (!answer.redirects.empty())
        v.finalAddress = answer.finalAddress;
    // A failure, or no status at all, is judged by the failure alone, with the probe's error text
    // as the detail.
    if (answer.failure != ProbeFailure::None || answer.status == 0) {
        v.result = resultOfFailure(answer.failure);
        v.detail = answer.errorText;
        return v;
    }
    v.result = resultOfStatus(answer.status);
    v.detail = statusName(answer.status);
    const auto firstTemporary = std::find_if(answer.redirects.begin(), answer.redirects.end(),
                                             [](const ProbeHop& hop) { return !permanent(hop.status); });
    // firstTemporary differs from begin exactly when the first hop is permanent. Example: hops 301
    // to a, 308 to b and 302 to c, then 200, give Moved with status 301 and address b. With 302
    // first the result stays Ok. When every hop is permanent, firstTemporary is end and the last
    // hop's target is used.
    if (v.result == LinkResult::Ok && firstTemporary != answer.redirects.begin()) {
        v.result = LinkResult::Moved;
        v.status = answer.redirects.front().status;
        v.detail = statusName(v.status);
        v.finalAddress = std::prev(firstTemporary)->target;
    }
    return v;
}

// Status 0 and no final address, since no question was asked.
Verdict malformedVerdict(const std::string& reason) { return {LinkResult::Dead, 0, reason, {}}; }

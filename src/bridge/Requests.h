// The requests other programs send the running program (the browser extension through its messaging
// host, or any tool that speaks to the host), each one JSON object named by its "request" field, and
// the form of a refusal. Carrying them out is RequestDesk's; reading them is kept apart so that the
// host can refuse a bad message without reaching the program.
//
//   {"request":"add","url":U,"title":T,"group":ID}   title and group optional
//   {"request":"lookup","url":U}
//   {"request":"find","query":Q,"limit":N}           limit optional: 1 to 1000, 10 when left out
//   {"request":"groups","query":Q}                   query optional: the groups whose place holds its words
//   {"request":"launch","id":ID}
//   {"request":"show","id":ID}
//
// Fields a request does not name are ignored, so that a newer extension can talk to an older program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A request's bytes stop here. Percent-encoded for the hand-over (at most three bytes for one), a
// request still fits one hand-over message.
inline constexpr std::size_t kMaxRequestBytes = 256 * 1024;
// The browsers take no longer message from a messaging host; lists in answers are cut to fit.
inline constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;
inline constexpr std::size_t kDefaultFindLimit = 10;
inline constexpr std::size_t kMaxFindLimit = 1000;

// The number the running program gives an item in its answers; valid while it runs.
using ItemId = std::uint64_t;

struct AddRequest {
    std::string url;   // trimmed, never empty
    std::string title; // without line breaks or other control characters
    std::optional<ItemId> group;
};
struct LookupRequest {
    std::string url;
};
struct FindRequest {
    std::string query;
    std::size_t limit = kDefaultFindLimit;
};
struct GroupsRequest {
    std::string query;
};
struct LaunchRequest {
    ItemId id = 0;
};
struct ShowRequest {
    ItemId id = 0;
};
using BridgeRequest = std::variant<AddRequest, LookupRequest, FindRequest, GroupsRequest, LaunchRequest, ShowRequest>;

// A message read: the request, or why it is none (a sentence for the user).
struct ParsedRequest {
    std::optional<BridgeRequest> request;
    std::string error;
};
ParsedRequest parseBridgeRequest(std::string_view message);

// Why a message of `bytes` bytes, past kMaxRequestBytes, is refused.
std::string tooLongError(std::uint64_t bytes);

// {"ok":false,"error":TEXT}
std::string errorAnswer(std::string_view error);

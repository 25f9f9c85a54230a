/*
 * Turns one message into a typed request, or into a sentence saying why it is refused.
 * parseBridgeRequest checks the length, parses the JSON with a depth check that throws out of the
 * parser, then picks a reader by the "request" field. Each reader pulls its fields through a
 * Fields object, which keeps only the first error it meets, so a reader can ask for every field
 * and then look at the error once. errorAnswer writes a refusal in the same JSON form the answers
 * use.
 */
#include "Requests.h"

#include "collection/AsciiText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

namespace {

// Deeper nesting than a request ever has is refused while it is read, before it costs anything.
constexpr int kMaxDepth = 8;
// Thrown from the parse callback to abandon the parse. It is a type of its own so that its catch
// is kept apart from the library's parse errors.
struct TooDeep {};

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A title as one line: control characters become spaces, runs of them one.
std::string oneLine(std::string_view text) {
    // Each run of control characters becomes one space, and none is added at the start: "a\t\x01b"
    // becomes "a b".
    std::string line;
    for (char c : trimmed(text)) {
        if (!isControl(static_cast<unsigned char>(c)))
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

// A name in quotes for a message, never longer than a line.
std::string fieldName(std::string_view name) {
    constexpr std::size_t kLongest = 40;
    // Names past 40 bytes are cut there, and the ellipsis shows that they were.
    std::string shown(name.substr(0, kLongest));
    return "\"" + shown + (name.size() > kLongest ? "…\"" : "\"");
}

class Fields {
public:
    explicit Fields(const json& object) : object_(object) {}

    // A string field; nullopt when missing and optional, else the error is set.
    std::optional<std::string> text(const char* name, bool required) {
        const auto found = object_.find(name);
        // A null counts as missing only for an optional field. A null required field falls through
        // and is refused as "must be a string".
        if (found == object_.end() || (!required && found->is_null())) {
            if (required)
                fail(fieldName(name) + " is missing.");
            return std::nullopt;
        }
        if (!found->is_string()) {
            fail(fieldName(name) + " must be a string.");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    // A whole number from `least` to `most`.
    std::optional<std::uint64_t> number(const char* name, bool required, std::uint64_t least, std::uint64_t most,
                                        const std::string& what) {
        const auto found = object_.find(name);
        if (found == object_.end() || (!required && found->is_null())) {
            if (required)
                fail(fieldName(name) + " is missing.");
            return std::nullopt;
        }
        // Only non-negative integers are read as unsigned by the library, so -1 and 2.5 are
        // refused here along with values out of range.
        if (!found->is_number_unsigned() || found->get<std::uint64_t>() < least || found->get<std::uint64_t>() > most) {
            fail(fieldName(name) + " must be " + what + ".");
            return std::nullopt;
        }
        return found->get<std::uint64_t>();
    }

    const std::string& error() const { return error_; }

private:
    // Only the first failure is kept, so a reader that asks for several fields reports the
    // earliest problem.
    void fail(std::string error) {
        if (error_.empty())
            error_ = std::move(error);
    }
    const json& object_;
    std::string error_;
};

constexpr const char* kAnId = "an item's id (a whole number from 1)";

ParsedRequest refused(std::string error) { return {std::nullopt, std::move(error)}; }

ParsedRequest accepted(BridgeRequest request) { return {std::move(request), {}}; }

// An address as a request gives it: trimmed, one line, not empty.
std::optional<std::string> address(Fields& fields, std::string& error) {
    // The url's own checks below write to `error` directly, so a Fields error is copied into it
    // here to give the caller a single place to look.
    const std::optional<std::string> url = fields.text("url", true);
    if (!url) {
        error = fields.error();
        return std::nullopt;
    }
    const std::string_view text = trimmed(*url);
    if (text.empty())
        error = "\"url\" is empty.";
    else if (std::any_of(text.begin(), text.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }))
        error = "\"url\" holds a line break or another control character.";
    else
        return std::string(text);
    return std::nullopt;
}

ParsedRequest readAdd(Fields& fields) {
    std::string error;
    std::optional<std::string> url = address(fields, error);
    const std::optional<std::string> title = fields.text("title", false);
    // Every field is read before any is checked. A refusal names the url's problem first, then the
    // first problem with title or group.
    const std::optional<ItemId> group = fields.number("group", false, 1, UINT64_MAX, kAnId);
    if (!url)
        return refused(error);
    if (!fields.error().empty())
        return refused(fields.error());
    return accepted(AddRequest{std::move(*url), oneLine(title.value_or("")), group});
}

ParsedRequest readLookup(Fields& fields) {
    std::string error;
    std::optional<std::string> url = address(fields, error);
    return url ? accepted(LookupRequest{std::move(*url)}) : refused(error);
}

ParsedRequest readFind(Fields& fields) {
    const std::optional<std::string> query = fields.text("query", true);
    // Absent or null, the limit becomes kDefaultFindLimit.
    const std::optional<std::uint64_t> limit =
        fields.number("limit", false, 1, kMaxFindLimit, "a whole number from 1 to " + std::to_string(kMaxFindLimit));
    if (!fields.error().empty())
        return refused(fields.error());
    // An empty error means the required query was found as a string, so dereferencing it cannot
    // fail.
    return accepted(FindRequest{*query, limit.value_or(kDefaultFindLimit)});
}

ParsedRequest readGroups(Fields& fields) {
    // A missing or null query becomes "", which has no words, so offeredGroups then offers every
    // named group.
    const std::optional<std::string> query = fields.text("query", false);
    return fields.error().empty() ? accepted(GroupsRequest{query.value_or("")}) : refused(fields.error());
}

template <class Request> ParsedRequest readId(Fields& fields) {
    // An id of 0 is refused here, before it reaches ItemIds.
    const std::optional<ItemId> id = fields.number("id", true, 1, UINT64_MAX, kAnId);
    return id ? accepted(Request{*id}) : refused(fields.error());
}

} // namespace

ParsedRequest parseBridgeRequest(std::string_view message) {
    // The length is checked before parsing, so an overlong message is never read.
    if (message.size() > kMaxRequestBytes)
        return refused(tooLongError(message.size()));
    json object;
    try {
        // Returning true keeps every value. Throwing stops the parse at the first value nested
        // deeper than kMaxDepth.
        object = json::parse(message, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth)
                throw TooDeep{};
            return true;
        });
    } catch (const json::parse_error& e) {
        return refused("The request is not JSON (at byte " + std::to_string(e.byte) + ").");
    } catch (const json::out_of_range&) {
        return refused("The request holds a number too large to read.");
    } catch (const TooDeep&) {
        return refused("The request is nested too deeply.");
    }
    // An array or a bare string is valid JSON but not a request.
    if (!object.is_object())
        return refused("The request is not a JSON object.");
    Fields fields(object);
    const std::optional<std::string> name = fields.text("request", true);
    if (!name)
        return refused(fields.error());

    if (*name == "add")
        return readAdd(fields);
    if (*name == "lookup")
        return readLookup(fields);
    if (*name == "find")
        return readFind(fields);
    if (*name == "groups")
        return readGroups(fields);
    if (*name == "launch")
        return readId<LaunchRequest>(fields);
    if (*name == "show")
        return readId<ShowRequest>(fields);
    return refused("The request " + fieldName(*name) + " is not known.");
}

std::string tooLongError(std::uint64_t bytes) {
    return "The request is too long: " + std::to_string(bytes) + " bytes, at most " + std::to_string(kMaxRequestBytes) +
           ".";
}

// The replace handler turns invalid UTF-8 in the text, such as a request name echoed back, into
// U+FFFD instead of throwing.
std::string errorAnswer(std::string_view error) {
    return nlohmann::ordered_json{{"ok", false}, {"error", error}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

#include "RequestDesk.h"

#include "bridge/OfferedGroups.h"
#include "collection/DisplayText.h"
#include "collection/ItemType.h"
#include "editing/CreateNewLink.h"
#include "editing/IncomingLinks.h"
#include "exchange/BookmarkImport.h"
#include "find/FoldedText.h"
#include "find/FoundItems.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

std::string text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string okAnswer(const json& fields = json::object()) {
    json answer{{"ok", true}};
    answer.update(fields);
    return text(answer);
}

std::string unknownId(ItemId id) {
    return "No item has the id " + std::to_string(id) +
           ": it was deleted, or Wendelmoor was started again since the id was given.";
}

// The names of the groups above an item and its own: "Work › Reading".
std::string placeOf(const Outline& outline, const Node* group) {
    std::string place = groupPath(outline, group);
    if (!place.empty())
        place += kPathSeparator;
    return place + displayText(std::string_view(group->data.Name));
}

// The words of a query as the find compares them: in lower case, without accents.
std::vector<std::string> foldedWords(const std::string& query) {
    std::vector<std::string> words;
    std::istringstream folded(foldedText(query));
    for (std::string word; folded >> word;)
        words.push_back(word);
    return words;
}

// A list in an answer, cut before the entry that would make the answer longer than a browser takes.
// Each entry is written out as it comes, to know its length, and the answer is those texts joined:
// a list of thousands of entries is written once, not copied into the answer and written again.
class FittedList {
public:
    // Room for the answer's other fields.
    static constexpr std::size_t kReserved = 256;
    // Room for the list's entries.
    static constexpr std::size_t kRoom = kMaxAnswerBytes - kReserved;

    // False once the list is full: the entry and every later one are left out.
    bool add(const json& entry) {
        if (full_)
            return false;
        const std::size_t before = entries_.size();
        entries_ += entries_.empty() ? '[' : ',';
        entries_ += text(entry);
        if (entries_.size() - before > room_) {
            entries_.resize(before);
            full_ = true;
            return false;
        }
        room_ -= entries_.size() - before;
        return true;
    }
    // The answer: {"ok":true,"<name>":[…]}, with "more":true when entries were left out.
    std::string answer(const char* name) && {
        std::string answer = text(json{{"ok", true}, {name, json::array()}});
        answer.resize(answer.size() - 3); // the empty list and the closing brace
        answer += entries_.empty() ? std::string("[") : std::move(entries_);
        answer += full_ ? "],\"more\":true}" : "]}";
        return answer;
    }

private:
    std::string entries_; // "[" and the entries written, separated by commas
    std::size_t room_ = kRoom;
    bool full_ = false;
};

} // namespace

RequestDesk::RequestDesk(Outline& links, Finder& finder, Launcher& launcher, UndoHistory& undo,
                         Preferences& preferences, Window window)
    : links_(links), finder_(finder), launcher_(launcher), undo_(undo), recentGroups_(preferences),
      window_(std::move(window)), ids_(links) {}

std::optional<std::string> RequestDesk::answer(std::string_view message) {
    const ParsedRequest parsed = parseBridgeRequest(message);
    if (!parsed.request)
        return errorAnswer(parsed.error);
    return std::visit([this](const auto& request) { return carryOut(request); }, *parsed.request);
}

std::string RequestDesk::busyAnswer() {
    return errorAnswer("Wendelmoor is busy with a dialog or a command. Nothing was changed: try again once it "
                       "is done.");
}

std::optional<std::string> RequestDesk::carryOut(const AddRequest& request) {
    Node* group = nullptr;
    if (request.group) {
        group = ids_.itemOf(*request.group);
        if (!group)
            return errorAnswer(unknownId(*request.group));
        if (group->data.ItemType != ItemType::Group)
            return errorAnswer("The item " + std::to_string(*request.group) + " is not a group.");
    }
    if (windowBusy())
        return std::nullopt;
    Node* item = nullptr;
    {
        UndoStepScope step(undo_, kAddStepName);
        if (!group)
            group = inbox();
        item = CreateIncomingLink(links_, group, request.url, request.title.empty() ? request.url : request.title);
    }
    recentGroups_.used(placeOf(links_, group));
    return okAnswer({{"id", ids_.idOf(item)}, {"path", groupPath(links_, item)}});
}

Node* RequestDesk::inbox() {
    for (Node* top : links_.root()->children())
        if (top->data.ItemType == ItemType::Group && displayText(std::string_view(top->data.Name)) == kInboxName)
            return top;
    Node* made = CreateNewLink(links_, TreeKind::Links, nullptr, {}, kInboxName);
    made->data.ItemType = ItemType::Group;
    return made;
}

std::optional<std::string> RequestDesk::carryOut(const LookupRequest& request) {
    const std::string key = addressKey(request.url);
    FittedList found;
    auto consider = [&](const Node* n) {
        // The comparison form differs from the address by a trailing slash at most: most addresses
        // are passed over by their length.
        const std::string_view url(n->data.URL);
        if ((url.size() == key.size() || url.size() == key.size() + 1) && addressKey(url) == key)
            found.add({{"id", ids_.idOf(n)},
                       {"name", displayText(std::string_view(n->data.Name))},
                       {"path", groupPath(links_, n)}});
    };
    // An address the same as the key's but for the case of its scheme and host and a slash at the end
    // folds to the key's folded form, or that and a slash: the find's index, which keeps every
    // address folded, names those items without a walk over every record.
    if (const auto candidates = finder_.itemsWithFoldedAddress(foldedText(key)))
        std::for_each(candidates->begin(), candidates->end(), consider);
    else
        links_.forEach(consider);
    return std::move(found).answer("found");
}

std::optional<std::string> RequestDesk::carryOut(const FindRequest& request) {
    const FindResult result = finder_.find(request.query, FindOptions{request.limit, false});
    FittedList items;
    for (const Node* n : result.items)
        if (!items.add({{"id", ids_.idOf(n)},
                        {"name", displayText(std::string_view(n->data.Name))},
                        {"url", displayText(std::string_view(n->data.URL))},
                        {"path", groupPath(links_, n)}}))
            break;
    return std::move(items).answer("items");
}

std::optional<std::string> RequestDesk::carryOut(const GroupsRequest& request) {
    FittedList listed;
    for (const OfferedGroup& g :
         offeredGroups(links_, foldedWords(request.query), recentGroups_.places(), FittedList::kRoom)) {
        json entry{{"id", ids_.idOf(g.node)}, {"name", g.name}, {"path", g.path}};
        if (g.recent)
            entry["recent"] = true;
        if (!listed.add(entry))
            break;
    }
    return std::move(listed).answer("groups");
}

std::optional<std::string> RequestDesk::carryOut(const LaunchRequest& request) {
    return actOnItem(request.id, [this](Node* item) { launchFoundItem(launcher_, finder_, item); });
}

std::optional<std::string> RequestDesk::carryOut(const ShowRequest& request) {
    return actOnItem(request.id, [this](Node* item) {
        if (window_.show)
            window_.show(item);
    });
}

std::optional<std::string> RequestDesk::actOnItem(ItemId id, const std::function<void(Node*)>& act) {
    Node* item = ids_.itemOf(id);
    if (!item)
        return errorAnswer(unknownId(id));
    if (windowBusy())
        return std::nullopt;
    act(item);
    return okAnswer();
}

bool RequestDesk::windowBusy() const { return window_.busy && window_.busy(); }

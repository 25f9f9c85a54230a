/*
 * Collects what a check covers by walking the outline and splitting nodes into those with a check
 * target and a count of the rest, and formats the command line's report lines. Given items are
 * pruned to the topmost ones before their subtrees are walked.
 */
#include "CheckScope.h"

#include "collection/DisplayText.h"
#include "find/FoundItems.h"

#include <algorithm>
#include <unordered_set>

CheckScope checkScopeOf(const Outline& outline, const std::vector<Node*>& items) {
    CheckScope scope;
    auto add = [&scope](Node* node) {
        CheckTarget target = checkTargetOf(node->data);
        if (target.checked())
            scope.items.push_back({node, std::move(target)});
        else
            ++scope.notChecked;
    };
    if (items.empty()) {
        outline.forEach(add);
        return scope;
    }
    // Example: given Work and Work › Tools, Tools has Work above it, so only Work's subtree is
    // walked and Tools is reached once, through it.
    const std::unordered_set<const Node*> given(items.begin(), items.end());
    auto insideAnother = [&](const Node* node) {
        for (const Node* a = outline.parentOf(node); a; a = outline.parentOf(a))
            if (given.count(a))
                return true;
        return false;
    };
    std::vector<Node*> roots;
    for (Node* node : items)
        if (!insideAnother(node))
            roots.push_back(node);
    for (Node* root : roots)
        outline.forEachInSubtree(root, add);
    return scope;
}

std::vector<CheckTarget> targetsOf(const std::vector<ScopeItem>& items) {
    std::vector<CheckTarget> targets;
    targets.reserve(items.size());
    for (const ScopeItem& item : items)
        targets.push_back(item.target);
    return targets;
}

std::string itemPath(const Outline& outline, const Node* item) {
    std::string path = groupPath(outline, item);
    // A top-level item has no group path, so no separator goes before its name.
    if (!path.empty())
        path += kPathSeparator;
    return path + displayText(item->data.Name);
}

namespace {

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string orDash(std::string text) { return text.empty() ? "-" : oneLine(std::move(text)); }

} // namespace

std::string reportLine(const std::string& path, const CheckTarget& target, const HealthRecord& record) {
    // A path check reports the path it looks up, and a web check its address.
    const std::string address = target.kind == CheckKind::Path ? target.path.path : target.address;
    // A status of 0 prints as "-", not "0".
    return std::string(resultWord(record.result)) + '\t' + orDash(record.status ? std::to_string(record.status) : "") +
           '\t' + orDash(path) + '\t' + orDash(address) + '\t' + orDash(record.finalAddress) + '\t' +
           (confirmed(record) ? "confirmed" : "-");
}

bool needsAttention(LinkResult result) {
    return result == LinkResult::Dead || result == LinkResult::Missing || result == LinkResult::Moved;
}

// Which items a check covers, and how the command line reports each one.
#pragma once

#include "collection/Outline.h"
#include "health/CheckTarget.h"
#include "health/HealthRecords.h"

#include <string>
#include <vector>

struct ScopeItem {
    Node* node;
    CheckTarget target;
};

struct CheckScope {
    std::vector<ScopeItem> items; // the items that are checked, in document order
    std::size_t notChecked = 0;   // the other items: groups, notes, searches, items without an address…
};

// The given items with everything below them, or every item of the outline when none is given. An
// item inside the subtree of another given item is covered once.
CheckScope checkScopeOf(const Outline& outline, const std::vector<Node*>& items);

std::vector<CheckTarget> targetsOf(const std::vector<ScopeItem>& items);

// The item's place in the outline, its own name last: "Work › Tools › Compiler".
std::string itemPath(const Outline& outline, const Node* item);

// The command line's line for one checked item, tab-separated: the result word, the status or "-",
// the item's path, the address, the final address or "-", and "confirmed" when the same result has
// come for at least a day or "-". Tabs and line breaks inside a field become spaces.
std::string reportLine(const std::string& path, const CheckTarget& target, const HealthRecord& record);

// Whether a result calls for the user's attention: the command line's exit status is 1 then.
bool needsAttention(LinkResult result);

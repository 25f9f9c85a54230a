// The three ways the results of a check mend the collection. Each is an ordinary change of the
// outline, so that the command running it makes one undo step of it.
#pragma once

#include "collection/Outline.h"

#include <cstdint>
#include <string>
#include <vector>

struct NewAddress {
    Node* item;
    std::string address;
};

// Writes each item's new address. Returns how many items changed.
std::size_t updateAddresses(Outline& outline, const std::vector<NewAddress>& changes);

// Deletes the items with everything below them (an item below another of them goes with that one).
// Returns how many items were deleted, those below them included.
std::size_t deleteItems(Outline& outline, const std::vector<Node*>& items);

// Gives the items a row colour (0x00BBGGRR; 0 is the default colour). Returns how many changed.
std::size_t markItems(Outline& outline, const std::vector<Node*>& items, std::int32_t backColor);

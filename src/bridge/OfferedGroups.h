// The groups a "groups" answer offers: the named groups whose place ("Work › Reading") holds every
// word of the query, compared as the find compares; the first group at each recent place first, most
// recent first, then the others in document order. One walk over the outline, each place made from
// its parent's, where asking each group for its path would walk up from every group. The others are
// gathered only while they could still fit into an answer: the walk ends once they could not and every
// recent place has its group, so that a large collection holds the window no longer than a small one.
#pragma once

#include "collection/Outline.h"

#include <cstddef>
#include <string>
#include <vector>

struct OfferedGroup {
    const Node* node;
    std::string name; // as shown (displayText)
    std::string path; // the names of the items above it (groupPath)
    bool recent = false;
};

// `words` are folded (foldedText). `room` is the answer's room for the groups, in bytes: a group's
// name and path take at least their own bytes of it, so the others end with the first one past it.
std::vector<OfferedGroup> offeredGroups(const Outline& outline, const std::vector<std::string>& words,
                                        const std::vector<std::string>& recentPlaces, std::size_t room);

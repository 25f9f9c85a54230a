// Files and links dropped from other programs become items.
#pragma once

#include "collection/Outline.h"
#include "editing/DragDrop.h"
#include "editing/IncomingLinks.h"

#include <string>
#include <vector>

// Each dropped path, in the order given, becomes a new last child of the focused item (the last
// top-level item when nothing is focused) with the path as Name and URL and the type the path
// shows. Empty paths are skipped. Returns the new items.
std::vector<Node*> FilesDropped(Outline& linksTree, const std::vector<std::string>& paths);

// Each dropped link, in the order given, becomes an item at the drop point: before the target
// (above), as its last children (on), after it (below), or as the last top-level items (nowhere).
// Name is the link's title (its address when it has none), URL its address, and the type the
// address shows. Returns the new items.
std::vector<Node*> LinksDropped(Outline& linksTree, const std::vector<IncomingLink>& links, Node* target,
                                DropPosition position);

// Selections the editing and undo benchmarks make in a sample collection, each announced once, as a
// selection made in one go is.
#pragma once

#include "collection/Outline.h"

#include <algorithm>
#include <cstddef>

// Selects `count` links spread evenly over the whole outline (every k-th link in document order).
inline void selectSpreadLinks(Outline& tree, int count) {
    int links = 0;
    tree.forEach([&](Node* n) { links += n->data.ItemType == 1 ? 1 : 0; });
    const int step = std::max(1, links / count);
    int seen = 0, chosen = 0;
    OutlineUpdate batch(tree);
    tree.clearSelection();
    for (Node* n = tree.first(); n && chosen < count; n = tree.next(n))
        if (n->data.ItemType == 1 && seen++ % step == 0) {
            tree.setSelected(n, true);
            ++chosen;
        }
}

inline constexpr int kSiblingRun = 20'000;
inline constexpr int kSiblingsAround = 2'500;
// Around a run in the middle of a group of 60 000 children.
inline constexpr int kManySiblingsAround = 20'000;

// Adds a large group (an imported folder) before the first top-level item and selects a run of
// kSiblingRun of its children in the middle: `around` children before the run and as many after it
// stay unselected.
inline void selectSiblingRun(Outline& tree, int around = kSiblingsAround) {
    Node* group = tree.insertNode(tree.first(), AttachMode::Before);
    tree.reserveChildren(group, static_cast<std::size_t>(kSiblingRun + 2 * around));
    OutlineUpdate batch(tree);
    tree.clearSelection();
    for (int i = 0; i < kSiblingRun + 2 * around; ++i) {
        Node* item = tree.addChild(group);
        if (i >= around && i < around + kSiblingRun)
            tree.setSelected(item, true);
    }
    tree.setExpanded(group, true);
}

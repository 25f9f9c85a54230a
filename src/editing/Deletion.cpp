/*
 * Deletes the selection and chooses the next focus. DelNodes must call focusAfterDelete before
 * removing, since it climbs from the first selected item. The ancestor it finds becomes the
 * focused and only selected item.
 */
#include "Deletion.h"

#include "editing/BulkChange.h"

Node* focusAfterDelete(const Outline& tree) {
    Node* current = tree.firstSelected();
    if (!current)
        return nullptr;
    Node* const root = tree.root();
    auto expanded = [root](const Node* n) { return n == root || n->isExpanded(); };
    // The loop stops only at an expanded node, so the result is the nearest ancestor that is both
    // expanded and displayed, or nullptr at root.
    for (;;) {
        do
            current = current->parent();
        while (!expanded(current));
        if (current == root || tree.isDisplayed(current))
            break;
        while (current != root && expanded(current->parent()))
            current = current->parent();
        if (current == root)
            break;
    }
    return current == root ? nullptr : current;
}

void DelNodes(Outline& tree) {
    if (tree.selectedCount() == 0)
        return;
    Node* next = focusAfterDelete(tree);
    if (static_cast<std::size_t>(tree.selectedCount()) > kItemsAnnouncedOneByOne) {
        tree.removeNodes(tree.reducedSelection()); // one batch, each parent rebuilt once
    } else {
        tree.deleteSelected();
    }
    tree.setFocused(next);
    tree.clearSelection();
    tree.setSelected(next, true);
}

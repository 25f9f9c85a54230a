/*
 * Turns links and file paths dropped from other programs into new items. FilesDropped appends each
 * path under the focused item through CreateIncomingLink and repaints that parent once.
 * LinksDropped runs insertLinks inside a BulkChange, so more than kItemsAnnouncedOneByOne links
 * are announced as one reset, which listeners hear when the scoped batch ends before the return.
 */
#include "FileDrop.h"

#include "editing/BulkChange.h"

namespace {

// Each item goes after the one before it, so that the links keep their order wherever they land.
std::vector<Node*> insertLinks(Outline& tree, const std::vector<IncomingLink>& links, Node* target,
                               DropPosition position) {
    std::vector<Node*> added;
    added.reserve(links.size());
    Node* previous = nullptr;
    for (const IncomingLink& link : links) {
        Node* item = nullptr;
        // Only the first link uses position; each later one goes directly after the previous new
        // item. Three links dropped Above X land as L1, L2, L3 before X, in their given order.
        if (previous)
            item = tree.insertNode(previous, AttachMode::After);
        else if (position == DropPosition::Above)
            item = tree.insertNode(target, AttachMode::Before);
        else if (position == DropPosition::Below)
            item = tree.insertNode(target, AttachMode::After);
        else
            item = tree.insertNode(position == DropPosition::On ? target : nullptr, AttachMode::LastChild);
        item->data.ItemType = incomingLinkType(link.address);
        item->data.Name = link.title.empty() ? link.address : link.title;
        item->data.URL = link.address;
        added.push_back(previous = item);
    }
    return added;
}

} // namespace

std::vector<Node*> FilesDropped(Outline& linksTree, const std::vector<std::string>& paths) {
    Node* parent = linksTree.focused();
    std::vector<Node*> added;
    for (const std::string& path : paths)
        if (!path.empty())
            added.push_back(CreateIncomingLink(linksTree, parent, path, path));
    if (parent)
        linksTree.recordChanged(parent);
    return added;
}

std::vector<Node*> LinksDropped(Outline& linksTree, const std::vector<IncomingLink>& links, Node* target,
                                DropPosition position) {
    // A missing target turns any position into Nowhere, so insertLinks never hands a null target
    // to Before or After.
    if (!target)
        position = DropPosition::Nowhere;
    std::vector<Node*> added;
    {
        BulkChange batch(linksTree, links.size());
        added = insertLinks(linksTree, links, target, position);
    }
    return added;
}

/*
 * Fills the marks tree from the links outline and finds the link that a marks entry stands for,
 * matching by name only. Both fills clear and rebuild the tree inside one OutlineUpdate and reset
 * the sort to ascending on column 0.
 */
#include "panels/TagsPanel.h"

#include "editing/CreateNewLink.h"

#include <cctype>

namespace {

// The entry keeps only the name and item type, so TagTarget later finds the link again by name
// alone.
void addEntry(Outline& marks, const Node* item) {
    Node* entry = CreateNewLink(marks, TreeKind::Marks, marks.root(), {}, item->data.Name);
    entry->data.ItemType = item->data.ItemType;
}

void sortedAscending(TagSort& sort) {
    sort.ascending = true;
    sort.column = 0;
}

} // namespace

void GetBookmarks(const Outline& links, Outline& marks, TagSort& sort) {
    {
        OutlineUpdate update(marks);
        marks.clear();
        for (const Node* item : links.root()->children())
            addEntry(marks, item);
    }
    sortedAscending(sort);
    if (!marks.isEmpty())
        marks.setFocused(marks.root()->child(0));
}

void GetLetterBookmarks(const Outline& links, Outline& marks, char letter, TagSort& sort) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    {
        OutlineUpdate update(marks);
        marks.clear();
        links.forEach([&](const Node* item) {
            // The upper-cased letter is compared with the name's first character as it is, so
            // names that begin in lower case never match.
            if (!item->data.Name.empty() && item->data.Name.front() == upper)
                addEntry(marks, item);
        });
    }
    sortedAscending(sort);
}

// A click on any column other than 0 turns sorting off. A click on column 0 starts ascending after
// that and otherwise flips the direction.
void MarksTreeHeaderClick(TagSort& sort, int column) {
    if (column != 0) {
        sort.column = TagSort::kNoColumn;
        return;
    }
    if (sort.column == TagSort::kNoColumn)
        sort.ascending = true;
    else
        sort.ascending = !sort.ascending;
    sort.column = 0;
}

Node* TagTarget(const Outline& marks, const Outline& links) {
    if (marks.rootCount() < 2)
        return nullptr;
    const Node* entry = marks.firstSelected();
    if (!entry)
        return nullptr;
    // The first link with the same name wins, so links with duplicate names resolve to the
    // earliest one in walk order.
    for (Node* item = links.first(); item; item = links.next(item))
        if (item->data.Name == entry->data.Name)
            return item;
    return nullptr;
}

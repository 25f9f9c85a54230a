// Small builders shared by the tests.
#pragma once

#include "collection/Outline.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Adds a node with the given name as the last child of parent (nullptr: top level).
inline Node* addNamed(Outline& outline, Node* parent, const std::string& name) {
    Node* n = outline.addChild(parent);
    n->data.Name = name;
    return n;
}

// Adds the items of `lines` to the outline; each line's indentation gives its level.
inline void build(Outline& outline, const std::vector<std::string>& lines) {
    std::vector<Node*> parents; // parents[level] is the latest item at that level
    for (const std::string& line : lines) {
        const std::size_t level = line.find_first_not_of(' ') / 2;
        parents.resize(level);
        parents.push_back(addNamed(outline, level == 0 ? nullptr : parents[level - 1], line.substr(2 * level)));
    }
}

// prefix + first, prefix + (first + step), … up to prefix + last: many lines or names at once.
inline std::vector<std::string> numbered(const std::string& prefix, int first, int last, int step = 1) {
    std::vector<std::string> result;
    for (int i = first; i <= last; i += step)
        result.push_back(prefix + std::to_string(i));
    return result;
}

inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> result;
    for (const auto& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Adds an item of a type with a name and an address as the last child of parent (nullptr: top level).
inline Node* addItem(Outline& outline, Node* parent, std::int32_t type, const std::string& name,
                     const std::string& url = {}) {
    Node* n = addNamed(outline, parent, name);
    n->data.ItemType = type;
    n->data.URL = url;
    return n;
}

// The names of all nodes in document order, each prefixed by two spaces per level.
inline std::vector<std::string> shape(const Outline& outline) {
    std::vector<std::string> lines;
    outline.forEach([&](Node* n) { lines.push_back(std::string(2 * outline.level(n), ' ') + n->data.Name); });
    return lines;
}

inline std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> result;
    for (const Node* n : nodes)
        result.push_back(n->data.Name);
    return result;
}

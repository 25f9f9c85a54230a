// The rows of a list as slots, each free or taken, where the k-th free slot is found and taken in
// logarithmic time (a Fenwick tree of the free slots). Undo works out with it where a long run of
// insertions or removals, each counted in rows as the list stood just then, ends, without making them
// one by one: each would shift every row after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FreeSlots {
public:
    explicit FreeSlots(std::size_t count) : counts_(count + 1, 0), free_(count) {
        // Every slot free: each node of the tree counts the slots it covers.
        for (std::size_t i = 1; i <= count; ++i) {
            ++counts_[i];
            if (const std::size_t up = i + (i & (~i + 1)); up <= count)
                counts_[up] += counts_[i];
        }
        while (top_ * 2 <= count)
            top_ *= 2;
    }

    std::size_t free() const { return free_; }

    // Takes the k-th free slot, counted from 0, and returns its place; k < free().
    std::size_t take(std::size_t k) {
        std::size_t at = 0; // the last slot known to lie before the one looked for, counted from 1
        std::uint32_t left = static_cast<std::uint32_t>(k) + 1;
        for (std::size_t step = top_; step > 0; step /= 2)
            if (at + step < counts_.size() && counts_[at + step] < left) {
                at += step;
                left -= counts_[at];
            }
        for (std::size_t i = at + 1; i < counts_.size(); i += i & (~i + 1))
            --counts_[i];
        --free_;
        return at;
    }

private:
    std::vector<std::uint32_t> counts_; // counted from 1
    std::size_t free_;
    std::size_t top_ = 1; // the highest power of two within the count
};

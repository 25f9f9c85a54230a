#include "OfferedGroups.h"

#include "collection/DisplayText.h"
#include "collection/ItemType.h"
#include "find/FoldedText.h"

#include <algorithm>
#include <string_view>

namespace {

bool isNamedGroup(const Node* node) {
    return node->data.ItemType == ItemType::Group && !std::string_view(node->data.Name).empty();
}

class GroupWalk {
public:
    GroupWalk(const std::vector<std::string>& words, const std::vector<std::string>& recentPlaces, std::size_t room)
        : words_(words), room_(room), foldedBetween_(foldedText(kPathSeparator)) {
        for (const std::string& place : recentPlaces)
            if (std::find(recentPlaces_.begin(), recentPlaces_.end(), place) == recentPlaces_.end())
                recentPlaces_.push_back(place); // a place listed twice offers its group once
        recent_.resize(recentPlaces_.size());
        recentLeft_ = recentPlaces_.size();
    }

    std::vector<OfferedGroup> run(const Outline& outline) {
        // Each frame: a node whose children are walked, and the lengths of the place (and its folded
        // form) to go back to once they are.
        struct Frame {
            const Node* node;
            std::size_t next;
            std::size_t placeLength;
            std::size_t foldedLength;
        };
        std::vector<Frame> frames{{outline.root(), 0, 0, 0}};
        while (!frames.empty() && !done()) {
            Frame& frame = frames.back();
            const auto& children = frame.node->children();
            if (frame.next == children.size()) {
                place_.resize(frame.placeLength);
                folded_.resize(frame.foldedLength);
                frames.pop_back();
                continue;
            }
            const Node* n = children[frame.next++];
            const bool group = isNamedGroup(n);
            if (!group && n->children().empty())
                continue; // in no place
            const std::size_t placeLength = place_.size();
            const std::size_t foldedLength = folded_.size();
            std::string name = displayText(std::string_view(n->data.Name));
            enter(name);
            if (group && holdsEveryWord())
                offer(n, std::move(name), placeLength);
            if (n->children().empty()) {
                place_.resize(placeLength);
                folded_.resize(foldedLength);
            } else {
                frames.push_back({n, 0, placeLength, foldedLength});
            }
        }
        std::vector<OfferedGroup> offered;
        for (OfferedGroup& g : recent_)
            if (g.node)
                offered.push_back(std::move(g));
        offered.insert(offered.end(), std::make_move_iterator(others_.begin()), std::make_move_iterator(others_.end()));
        return offered;
    }

private:
    bool done() const { return othersFull_ && recentLeft_ == 0; }

    // The place of a node below the current one: the name joins it (folded, where words are looked for).
    void enter(const std::string& name) {
        if (!place_.empty()) {
            place_ += kPathSeparator;
            if (!words_.empty())
                folded_ += foldedBetween_;
        }
        place_ += name;
        if (!words_.empty())
            appendFolded(folded_, name);
    }

    bool holdsEveryWord() const {
        return std::all_of(words_.begin(), words_.end(),
                           [&](const std::string& word) { return containsInFolded(folded_, word); });
    }

    // A group whose place (place_) holds the words; its path is the place's first `pathLength` bytes.
    void offer(const Node* group, std::string name, std::size_t pathLength) {
        if (recentLeft_ != 0)
            for (std::size_t k = 0; k < recentPlaces_.size(); ++k)
                if (!recent_[k].node && recentPlaces_[k] == place_) {
                    recent_[k] = {group, std::move(name), place_.substr(0, pathLength), true};
                    --recentLeft_;
                    return;
                }
        if (othersFull_)
            return;
        // The group that takes the bytes past the room is kept: the answer is cut there at the latest,
        // and says that it was.
        othersBytes_ += name.size() + pathLength;
        othersFull_ = othersBytes_ > room_;
        others_.push_back({group, std::move(name), place_.substr(0, pathLength), false});
    }

    const std::vector<std::string>& words_;
    const std::size_t room_;
    const std::string foldedBetween_;
    std::vector<std::string> recentPlaces_;
    std::vector<OfferedGroup> recent_; // by recent place; no node until its group is met
    std::size_t recentLeft_ = 0;
    std::vector<OfferedGroup> others_;
    std::size_t othersBytes_ = 0;
    bool othersFull_ = false;
    std::string place_;  // of the node walked
    std::string folded_; // its folded form, where words are looked for
};

} // namespace

std::vector<OfferedGroup> offeredGroups(const Outline& outline, const std::vector<std::string>& words,
                                        const std::vector<std::string>& recentPlaces, std::size_t room) {
    return GroupWalk(words, recentPlaces, room).run(outline);
}

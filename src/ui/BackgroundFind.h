// The searches of a find box, run aside from the window's thread over a large collection, so that
// typing never waits for one: each key shows in the box at once, and its matches once their search
// ends (a million items take tens of milliseconds). One search runs at a time: the keys typed
// meanwhile are searched together, as the text they made, when it ends, and a result the text has
// moved past is dropped. A small collection, and a query that reads records (Finder::readyToFindAside),
// are searched at once on the window's thread. The finder must outlive it.
#pragma once

#include "find/Finder.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

class BackgroundFind final : public QObject {
public:
    // Collections of this many items or more are searched aside: below it a search takes a few
    // milliseconds, less than handing it to another thread and back.
    static constexpr std::size_t kAsideFrom = 200000;
    using Show = std::function<void(const FindResult&)>;

    BackgroundFind(Finder& finder, FindOptions options, Show show, std::size_t asideFrom = kAsideFrom);
    ~BackgroundFind() override; // waits for the search aside; its result is not shown
    BackgroundFind(const BackgroundFind&) = delete;
    BackgroundFind& operator=(const BackgroundFind&) = delete;

    // Finds the text typed (UTF-8): shown before this returns, or once its search aside has ended.
    void find(std::string typed);
    // Whether the result shown is not yet the last text's: a search runs aside.
    bool searching() const { return aside_.valid(); }
    // Waits for the last text's matches and shows them: what Enter chooses from is what was typed.
    void finish();

private:
    // Searches the last text: aside, or at once where it may not or need not.
    void run();
    // On the window's thread, once the search numbered `search` has ended.
    void ended(std::uint64_t search);

    Finder& finder_;
    FindOptions options_;
    Show show_;
    std::size_t asideFrom_;
    std::string wanted_;   // the last text typed
    std::string searched_; // the text of the search aside
    std::uint64_t searches_ = 0;
    std::future<std::optional<FindResult>> aside_;
};

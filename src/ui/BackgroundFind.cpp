#include "BackgroundFind.h"

#include <QMetaObject>

#include <utility>

BackgroundFind::BackgroundFind(Finder& finder, FindOptions options, Show show, std::size_t asideFrom)
    : finder_(finder), options_(options), show_(std::move(show)), asideFrom_(asideFrom) {}

BackgroundFind::~BackgroundFind() {
    if (aside_.valid())
        aside_.wait(); // the call it posted is dropped with this object
}

void BackgroundFind::find(std::string typed) {
    wanted_ = std::move(typed);
    if (!aside_.valid()) // else searched when the running search ends
        run();
}

void BackgroundFind::run() {
    if (finder_.indexedItems() < asideFrom_ || !finder_.readyToFindAside(wanted_, options_)) {
        show_(finder_.find(wanted_, options_));
        return;
    }
    searched_ = wanted_;
    const std::uint64_t search = ++searches_;
    aside_ = std::async(std::launch::async, [this, search, typed = searched_, options = options_] {
        std::optional<FindResult> result = finder_.findAside(typed, options);
        QMetaObject::invokeMethod(
            this, [this, search] { ended(search); }, Qt::QueuedConnection);
        return result;
    });
}

void BackgroundFind::ended(std::uint64_t search) {
    if (search != searches_ || !aside_.valid())
        return; // finish() took it already
    const std::optional<FindResult> result = aside_.get();
    // Shown only while it is the text's, and its items are all still in the outline; else searched again.
    if (result && searched_ == wanted_ && finder_.isCurrent(*result))
        show_(*result);
    else
        run();
}

void BackgroundFind::finish() {
    while (aside_.valid()) {
        aside_.wait();
        ended(searches_);
    }
}

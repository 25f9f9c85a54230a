/*
 * Feeds targets to the probe through lanes: one per web host capped at perHost, queued in
 * readyHosts_ under the overall atOnce cap, plus a separate lane for local paths with its own cap.
 * Each question is entered in open_ by id before it is asked, so answered() can free its lane's
 * place, note the verdict and pump again; pump() ends the run once done_ reaches the number of
 * targets.
 */
#include "LinkCheckRun.h"

#include <string_view>
#include <unordered_set>

LinkCheckRun::LinkCheckRun(LinkProbe& probe, HealthRecords& records, Now now, CheckLimits limits)
    : probe_(probe), records_(records), now_(std::move(now)), limits_(limits) {
    // The handler holds this run's address, which is why the destructor clears it before the run
    // goes away.
    probe_.setAnswerHandler([this](std::uint64_t id, const ProbeAnswer& answer) { answered(id, answer); });
}

LinkCheckRun::~LinkCheckRun() {
    if (running_)
        probe_.cancelAll();
    probe_.setAnswerHandler({});
}

void LinkCheckRun::start(std::vector<CheckTarget> targets) {
    if (running_)
        cancel();
    targets_.clear();
    hosts_.clear();
    readyHosts_.clear();
    paths_ = Lane{{}, 0, limits_.pathsAtOnce, false};
    open_.clear();
    openInAll_ = 0;
    done_ = 0;
    cancelled_ = false;
    running_ = true;

    targets_.reserve(targets.size()); // never moved again: the keys below stay where they are
    std::unordered_set<std::string_view> keys;
    keys.reserve(targets.size());
    std::vector<std::size_t> malformed;
    for (CheckTarget& given : targets) {
        // Targets that are not checked, and any later target with a key already seen, are left
        // out, so the first of duplicate keys wins.
        if (!given.checked() || keys.count(given.key))
            continue;
        const std::size_t index = targets_.size();
        const CheckTarget& target = targets_.emplace_back(std::move(given));
        keys.insert(target.key);
        if (!target.malformed.empty()) {
            malformed.push_back(index);
        } else if (target.kind == CheckKind::Path) {
            paths_.waiting.push_back(index);
        } else {
            // hosts_ is a std::map, so the Lane pointers put into readyHosts_ and open_ stay valid
            // as more hosts are added.
            Lane& lane = hosts_[target.host];
            lane.limit = limits_.perHost;
            lane.waiting.push_back(index);
            offer(lane);
        }
    }
    pumping_ = true; // the verdicts below finish nothing before every question is out
    for (std::size_t index : malformed)
        noteVerdict(index, malformedVerdict(targets_[index].malformed));
    pumping_ = false;
    // With no targets at all, pump() finds done_ equal to a total of zero and finishes the run at
    // once.
    pump();
}

void LinkCheckRun::cancel() {
    if (!running_)
        return;
    probe_.cancelAll();
    // Clearing open_ makes answers still on their way fall through answered() unnoted; done_ stays
    // below total().
    open_.clear();
    running_ = false;
    cancelled_ = true;
    if (onFinished_)
        onFinished_();
}

void LinkCheckRun::offer(Lane& lane) {
    // queued keeps a lane in readyHosts_ at most once; a lane that is empty or at its limit is
    // offered again when an answer frees a place.
    if (!lane.queued && !lane.waiting.empty() && lane.open < lane.limit) {
        lane.queued = true;
        readyHosts_.push_back(&lane);
    }
}

// Opens questions while there is room; an answer given at once comes back here and is picked up by
// the loop in progress.
void LinkCheckRun::pump() {
    if (pumping_) {
        pumpAgain_ = true;
        return;
    }
    pumping_ = true;
    do {
        pumpAgain_ = false;
        // The path lane is drained first and takes no place from openInAll_.
        while (running_ && !paths_.waiting.empty() && paths_.open < paths_.limit) {
            const std::size_t index = paths_.waiting.front();
            paths_.waiting.pop_front();
            ++paths_.open;
            // Entered before asking: a probe that answers within the call finds the question, and
            // the nested pump() only sets pumpAgain_ for this loop to repeat.
            open_[nextId_] = {index, &paths_};
            probe_.askPath(nextId_++, targets_[index].path);
        }
        while (running_ && openInAll_ < limits_.atOnce && !readyHosts_.empty()) {
            Lane* lane = readyHosts_.front();
            readyHosts_.pop_front();
            lane->queued = false;
            const std::size_t index = lane->waiting.front();
            lane->waiting.pop_front();
            ++lane->open;
            ++openInAll_;
            offer(*lane); // to the back: the other hosts take their turn first
            open_[nextId_] = {index, lane};
            probe_.askAddress(nextId_++, targets_[index].address);
        }
    } while (pumpAgain_);
    pumping_ = false;
    // Only the outermost pump() reaches here, so onFinished_ is called once, after every nested
    // answer has been handled.
    if (running_ && done_ == targets_.size()) {
        running_ = false;
        if (onFinished_)
            onFinished_();
    }
}

void LinkCheckRun::answered(std::uint64_t id, const ProbeAnswer& answer) {
    const auto it = open_.find(id);
    if (it == open_.end())
        return; // a question of a cancelled run
    // Copied before erasing, since the entry's value goes with it.
    const Open question = it->second;
    open_.erase(it);
    --question.lane->open;
    // Only web lanes sit in readyHosts_; the path lane is refilled straight from its queue by
    // pump().
    if (question.lane != &paths_) {
        --openInAll_;
        offer(*question.lane);
    }
    noteVerdict(question.index, judge(answer));
    pump();
}

void LinkCheckRun::noteVerdict(std::size_t index, const Verdict& verdict) {
    const CheckTarget& target = targets_[index];
    const HealthRecord& record = records_.note(target.key, verdict, now_());
    ++done_;
    if (onChecked_)
        onChecked_(target, record);
}

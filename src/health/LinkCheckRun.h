// One run of link checks: the targets go to the probe no more than a number at once in all and per
// host, hosts taking turns, so that thousands of links on one site neither flood it nor wait behind
// it; each answer is judged and noted in the records as it comes. Local paths take a lane of their
// own beside the network's.
#pragma once

#include "health/CheckTarget.h"
#include "health/HealthRecords.h"
#include "platform/LinkProbe.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct CheckLimits {
    std::size_t atOnce = 16;     // web questions open at once, in all
    std::size_t perHost = 2;     // web questions open at once to one host
    std::size_t pathsAtOnce = 8; // local path questions open at once
};

class LinkCheckRun {
public:
    using Now = std::function<std::int64_t()>; // seconds since 1970 (UTC)

    // The probe's answers come to this run from now on.
    LinkCheckRun(LinkProbe& probe, HealthRecords& records, Now now, CheckLimits limits = {});
    ~LinkCheckRun();
    LinkCheckRun(const LinkCheckRun&) = delete;
    LinkCheckRun& operator=(const LinkCheckRun&) = delete;

    // Told of each target checked (after its record was noted), and once when the run ends, by
    // itself or cancelled. Neither may destroy the run.
    void setOnChecked(std::function<void(const CheckTarget& target, const HealthRecord& record)> onChecked) {
        onChecked_ = std::move(onChecked);
    }
    void setOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }
    // Where the time of the checks comes from from now on.
    void setNow(Now now) { now_ = std::move(now); }

    // Checks every target once (targets with the same key are one). A run still going is cancelled
    // first. Malformed addresses are judged at once, without a question.
    void start(std::vector<CheckTarget> targets);
    // Stops every open question; nothing more is noted.
    void cancel();

    bool running() const { return running_; }
    bool cancelled() const { return cancelled_; }
    std::size_t total() const { return targets_.size(); }
    std::size_t done() const { return done_; }

private:
    // The targets of one host (or of the local lane) waiting for their turn.
    struct Lane {
        std::deque<std::size_t> waiting;
        std::size_t open = 0;
        std::size_t limit = 0;
        bool queued = false; // in readyHosts_
    };

    void pump();
    void ask(std::size_t index);
    void answered(std::uint64_t id, const ProbeAnswer& answer);
    void noteVerdict(std::size_t index, const Verdict& verdict);
    void offer(Lane& lane);
    void finishIfDone();

    LinkProbe& probe_;
    HealthRecords& records_;
    Now now_;
    CheckLimits limits_;
    std::function<void(const CheckTarget&, const HealthRecord&)> onChecked_;
    std::function<void()> onFinished_;

    std::vector<CheckTarget> targets_;
    std::map<std::string, Lane> hosts_; // the web targets by host
    std::deque<Lane*> readyHosts_;      // hosts with waiting targets and room, taking turns
    Lane paths_;                        // the local paths, beside the atOnce places
    struct Open {
        std::size_t index;
        Lane* lane;
    };
    std::unordered_map<std::uint64_t, Open> open_; // by question id
    std::uint64_t nextId_ = 1;
    std::size_t openInAll_ = 0;
    std::size_t done_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
    bool pumping_ = false;
    bool pumpAgain_ = false;
};

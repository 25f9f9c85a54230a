// A link probe that records every question and answers when the test says so: from a table of
// answers by address or path (all at once, or the oldest open question first), with the most
// questions it saw open at once, in all and per host.
#pragma once

#include "health/CheckTarget.h"
#include "platform/LinkProbe.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RecordingLinkProbe : public LinkProbe {
public:
    struct Question {
        std::uint64_t id;
        std::string asked; // the address, or the path
        std::string host;  // empty for a path
    };

    std::vector<Question> asked;                // every question, in order
    std::vector<Question> open;                 // those not answered yet, oldest first
    std::map<std::string, ProbeAnswer> answers; // by address or path; "200 OK" for one not listed
    bool answerAtOnce = false;                  // answers inside the question itself
    std::size_t cancels = 0;
    std::size_t mostOpenAddresses = 0;
    std::map<std::string, std::size_t> mostOpenPerHost;

    void setAnswerHandler(AnswerHandler handler) override { handler_ = std::move(handler); }
    void askAddress(std::uint64_t id, const std::string& address) override { question({id, address, hostOf(address)}); }
    void askPath(std::uint64_t id, const PathQuestion& q) override { question({id, q.path, {}}); }
    void cancelAll() override {
        ++cancels;
        open.clear();
    }

    // Answers the oldest open question; false when none is open.
    bool answerOldest() {
        if (open.empty())
            return false;
        const Question q = open.front();
        open.erase(open.begin());
        handler_(q.id, answerFor(q.asked));
        return true;
    }
    // Answers until no question is open.
    void answerAll() {
        while (answerOldest()) {
        }
    }
    // Answers a question of an earlier run, which the run must ignore.
    void answerStale(std::uint64_t id) { handler_(id, answerFor({})); }

    static ProbeAnswer status(int code, std::vector<ProbeHop> redirects = {}, std::string finalAddress = {}) {
        return {code, std::move(redirects), std::move(finalAddress), ProbeFailure::None, {}};
    }
    static ProbeAnswer failure(ProbeFailure kind, std::string text) { return {0, {}, {}, kind, std::move(text)}; }

private:
    void question(Question q) {
        asked.push_back(q);
        if (answerAtOnce) {
            handler_(q.id, answerFor(q.asked));
            return;
        }
        open.push_back(q);
        if (q.host.empty())
            return;
        const auto addresses =
            std::count_if(open.begin(), open.end(), [](const Question& o) { return !o.host.empty(); });
        mostOpenAddresses = std::max(mostOpenAddresses, static_cast<std::size_t>(addresses));
        const auto onHost =
            std::count_if(open.begin(), open.end(), [&](const Question& o) { return o.host == q.host; });
        mostOpenPerHost[q.host] = std::max(mostOpenPerHost[q.host], static_cast<std::size_t>(onHost));
    }
    ProbeAnswer answerFor(const std::string& asked) const {
        const auto it = answers.find(asked);
        return it == answers.end() ? status(200) : it->second;
    }

    AnswerHandler handler_;
};

// Web questions on libcurl, all at once on a thread of their own (curl's multi interface): a HEAD
// request, then a GET that stops at the end of the headers where HEAD is refused (a 4xx or 5xx
// answer, or the connection dropped), redirects followed one by one so that permanent ones can be
// told from temporary ones. Every request has its time limit and the headers a size limit, so that
// no server can hold a question, or the thread, for longer. Nothing is kept between requests: no
// cookies, no cache, no credentials.
#pragma once

#include "platform/LinkProbe.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CurlAddressChecks {
public:
    // Given each answer on the checks' own thread.
    using AnswerHandler = std::function<void(std::uint64_t id, ProbeAnswer answer)>;

    // The most header bytes one answer may have.
    static constexpr long kHeaderBytes = 256 * 1024;

    CurlAddressChecks(ProbeLimits limits, std::string userAgent, AnswerHandler answer);
    // Stops every transfer and the thread.
    ~CurlAddressChecks();
    CurlAddressChecks(const CurlAddressChecks&) = delete;
    CurlAddressChecks& operator=(const CurlAddressChecks&) = delete;

    void ask(std::uint64_t id, const std::string& address);
    // Stops every transfer asked for so far; none of them is answered afterwards.
    void cancelAll();

private:
    struct Transfer;

    void run();
    void begin(std::uint64_t id, const std::string& address);
    void send(Transfer& transfer);
    void transferDone(Transfer& transfer, int code);
    void judgeStatus(Transfer& transfer);
    void finish(Transfer& transfer, ProbeAnswer answer);
    void fail(Transfer& transfer, ProbeFailure failure, std::string text);
    void dropAll();

    const ProbeLimits limits_;
    const std::string userAgent_;
    const AnswerHandler answer_;
    void* multi_;          // CURLM
    void* requestHeaders_; // curl_slist of the headers every request sends

    std::mutex mutex_; // guards the three below, shared with the asking thread
    std::deque<std::pair<std::uint64_t, std::string>> asked_;
    bool cancelling_ = false;
    bool stopping_ = false;

    std::map<void*, std::unique_ptr<Transfer>> transfers_; // by easy handle; the checks' thread only
    std::thread thread_;
};

/*
 * Answers web-address questions on a worker thread that drives one libcurl multi handle. ask and
 * cancelAll queue work under mutex_ and wake that thread; run takes the queue, starts a Transfer
 * per question, and passes each finished request to transferDone. A question starts as HEAD,
 * follows redirects one request at a time, and switches to GET when HEAD fails or answers 400 or
 * above. Every request goes out through send, which enforces the whole-question limit, and finish
 * hands the answer to answer_ from the worker thread.
 */
#include "CurlAddressChecks.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Only these statuses are followed; any other status, 300 and 304 included, is the final answer.
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string seconds(int milliseconds) {
    const std::string whole = std::to_string(milliseconds / 1000);
    return milliseconds % 1000 == 0 ? whole + " seconds"
                                    : whole + "." + std::to_string(milliseconds % 1000 / 100) + " seconds";
}

// These codes become ProbeFailure::Tls; any other unhandled code falls through to the GET retry
// and then to Network.
bool isTlsError(CURLcode code) {
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return true;
    default:
        return false;
    }
}

} // namespace

// One question across all its requests: the same easy handle is reused for each redirect and for
// the GET retry.
struct CurlAddressChecks::Transfer {
    std::uint64_t id = 0;
    std::string url;
    bool get = false; // HEAD was refused, or a 303 said to GET
    std::vector<ProbeHop> hops;
    // The URLs requested since the method last changed, used to spot redirect loops; it is cleared
    // on the switch to GET so that GET may ask the same URLs again.
    std::vector<std::string> visited;
    Clock::time_point started;
    CURL* easy = nullptr;
    long headerBytes = 0;
    bool headersEnded = false; // the headers of the last answer came to their end
    bool tooManyHeaders = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl_easy_cleanup(easy); }

    // Counts header bytes over every answer of one request (send resets the count). Returning 0
    // past kHeaderBytes makes curl abort, which transferDone recognises by tooManyHeaders before
    // anything else.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        Transfer& t = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        t.headerBytes += static_cast<long>(bytes);
        if (t.headerBytes > kHeaderBytes) {
            t.tooManyHeaders = true;
            return 0; // stops the transfer
        }
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/"))
            t.headersEnded = false; // another answer begins (after a "100 Continue")
        else if (line == "\r\n" || line == "\n")
            t.headersEnded = true;
        // onBody also returns 0, so a GET ends with CURLE_WRITE_ERROR as soon as its body starts;
        // transferDone counts that as an answer when headersEnded is set.
        return bytes;
    }
    // The body is never read: the first bytes of it stop the transfer.
    static std::size_t onBody(char*, std::size_t, std::size_t, void*) { return 0; }

    // The error buffer gives curl's detailed message; send clears it before each request so an old
    // message never shows.
    std::string errorText(CURLcode code) const { return error[0] ? error : curl_easy_strerror(code); }
};

CurlAddressChecks::CurlAddressChecks(ProbeLimits limits, std::string userAgent, AnswerHandler answer)
    : limits_(limits), userAgent_(std::move(userAgent)), answer_(std::move(answer)) {
    // Global initialisation runs once per process, however many instances are made.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    requestHeaders_ =
        curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // The thread starts last because run uses multi_ and requestHeaders_.
    thread_ = std::thread([this] { run(); });
}

CurlAddressChecks::~CurlAddressChecks() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes curl_multi_poll so the thread sees stopping_ at once instead of after up to a second;
    // only then may the multi handle be cleaned up.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_slist_free_all(static_cast<curl_slist*>(requestHeaders_));
}

void CurlAddressChecks::ask(std::uint64_t id, const std::string& address) {
    {
        std::lock_guard lock(mutex_);
        asked_.emplace_back(id, address);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Questions still queued are dropped here; running ones are dropped by the thread through dropAll,
// and none of them reaches answer_.
void CurlAddressChecks::cancelAll() {
    {
        std::lock_guard lock(mutex_);
        asked_.clear();
        cancelling_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlAddressChecks::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<std::pair<std::uint64_t, std::string>> asked;
        bool cancel = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            // Taking the whole queue under the lock lets begin and the transfers run without
            // holding it.
            asked.swap(asked_);
            cancel = std::exchange(cancelling_, false);
        }
        // Cancelling happens before this round's new questions start, so a question asked after
        // cancelAll still runs.
        if (cancel)
            dropAll();
        for (const auto& [id, address] : asked)
            begin(id, address);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto it = transfers_.find(message->easy_handle);
            if (it != transfers_.end()) {
                // The handle leaves the multi handle before transferDone, because send may add the
                // same handle back for the next request.
                curl_multi_remove_handle(multi, message->easy_handle);
                transferDone(*it->second, message->data.result);
            }
        }
        // Waits for socket activity, for at most 1000 ms, or for a wakeup from ask, cancelAll or
        // the destructor.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // On stopping, transfers still running are dropped without an answer.
    dropAll();
}

void CurlAddressChecks::begin(std::uint64_t id, const std::string& address) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = id;
    t.url = address;
    t.started = Clock::now();
    t.easy = curl_easy_init();
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by judgeStatus, one at a time, so that each hop is recorded and loops
    // are caught.
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(t.easy, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(requestHeaders_));
    // Keyed by easy handle so that finished messages find their transfer; destroying the Transfer
    // cleans up the handle.
    transfers_[t.easy] = std::move(transfer);
    send(t);
}

// The request timeout is the smaller of the per-request limit and what remains of the question:
// with 30000 ms in all and 25000 ms spent, the timeout is min(10000, 5000) = 5000 ms.
void CurlAddressChecks::send(Transfer& t) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.started).count();
    const long left = limits_.checkMilliseconds - static_cast<long>(spent);
    if (left <= 0)
        return fail(t, ProbeFailure::TimedOut, "No answer within " + seconds(limits_.checkMilliseconds) + " in all.");
    t.visited.push_back(t.url);
    t.headerBytes = 0;
    t.headersEnded = false;
    t.tooManyHeaders = false;
    t.error[0] = '\0';
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    // The method is set on every request because the easy handle is reused.
    if (t.get)
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    else
        curl_easy_setopt(t.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, std::min<long>(limits_.requestMilliseconds, left));
    curl_multi_add_handle(static_cast<CURLM*>(multi_), t.easy);
}

void CurlAddressChecks::transferDone(Transfer& t, int result) {
    const auto code = static_cast<CURLcode>(result);
    if (t.tooManyHeaders)
        return fail(t, ProbeFailure::Network,
                    "The server sent more than " + std::to_string(kHeaderBytes / 1024) + " KB of headers.");
    // CURLE_WRITE_ERROR with headersEnded means onBody stopped a GET after its complete headers.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && t.headersEnded))
        return judgeStatus(t);
    if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL)
        return fail(t, ProbeFailure::Malformed, "The address cannot be asked for: " + t.errorText(code));
    if (code == CURLE_COULDNT_RESOLVE_HOST)
        return fail(t, ProbeFailure::HostNotFound, "The host name does not resolve: " + t.errorText(code));
    if (code == CURLE_COULDNT_CONNECT)
        return fail(t, ProbeFailure::ConnectionRefused, "No connection: " + t.errorText(code));
    if (code == CURLE_OPERATION_TIMEDOUT)
        return fail(t, ProbeFailure::TimedOut, "No answer within " + seconds(limits_.requestMilliseconds) + ".");
    if (isTlsError(code))
        return fail(t, ProbeFailure::Tls, "No secure connection: " + t.errorText(code));
    if (!t.get) { // a server that drops the connection on HEAD may still answer GET
        t.get = true;
        t.visited.clear();
        return send(t);
    }
    fail(t, ProbeFailure::Network, t.errorText(code));
}

void CurlAddressChecks::judgeStatus(Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    // CURLINFO_REDIRECT_URL gives the resolved Location even though curl follows nothing itself.
    if (isRedirect(status) && location && *location) {
        const std::string target = location;
        t.hops.push_back({static_cast<int>(status), target});
        if (!target.starts_with("http://") && !target.starts_with("https://"))
            return fail(t, ProbeFailure::Network,
                        "The site sends the request on to \"" + target + "\", which is no web address.");
        if (std::find(t.visited.begin(), t.visited.end(), target) != t.visited.end())
            return fail(t, ProbeFailure::TooManyRedirects, "The site sends the request round in a loop.");
        // With a limit of 10, the eleventh hop fails.
        if (static_cast<int>(t.hops.size()) > limits_.redirects)
            return fail(t, ProbeFailure::TooManyRedirects,
                        "The site sends the request on more than " + std::to_string(limits_.redirects) + " times.");
        t.url = target;
        // After a 303 the question stays on GET for every later hop.
        t.get = t.get || status == 303;
        return send(t);
    }
    // Servers refuse HEAD in many ways (405, 501, 404, 403, 500…): only a GET's answer counts as one.
    if (status >= 400 && !t.get) {
        t.get = true;
        t.visited.clear();
        return send(t);
    }
    // Reached when no status came at all, for example when a request ended without any status
    // line.
    if (status == 0)
        return fail(t, ProbeFailure::Network, "The server gave no HTTP answer.");
    finish(t, {static_cast<int>(status), t.hops, t.url, ProbeFailure::None, {}});
}

void CurlAddressChecks::fail(Transfer& t, ProbeFailure failure, std::string text) {
    finish(t, {0, t.hops, t.url, failure, std::move(text)});
}

// The id is copied first because erasing the entry destroys t.
void CurlAddressChecks::finish(Transfer& t, ProbeAnswer answer) {
    const std::uint64_t id = t.id;
    transfers_.erase(t.easy); // t goes here
    answer_(id, std::move(answer));
}

// Removes transfers without calling finish, so none of them is answered.
void CurlAddressChecks::dropAll() {
    for (const auto& [easy, transfer] : transfers_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.clear();
}

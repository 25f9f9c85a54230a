// Looking at what a link points to: a web address asked over the network, or a local path looked
// up on the disk. Questions are asked one at a time with an id of the asker's choosing and answered
// later, on the asker's thread, in any order. The probe limits no number of questions at once: the
// asker decides how many it keeps open and to which hosts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The limits of one web question. The defaults are the program's; tests give shorter ones.
struct ProbeLimits {
    int requestMilliseconds = 10'000; // one request, from sending it to the end of its headers
    int checkMilliseconds = 30'000;   // the whole question: every redirect and a GET after a HEAD
    int redirects = 10;               // the most redirects followed
};

// A redirect followed: the status that sent it and where it pointed.
struct ProbeHop {
    int status = 0;
    std::string target;

    bool operator==(const ProbeHop&) const = default;
};

// Why a question got no status to judge by.
enum class ProbeFailure {
    None,              // a status came (web), or the path is there and usable (local)
    Malformed,         // the address cannot be asked for as written
    HostNotFound,      // the host name does not resolve
    ConnectionRefused, // nothing listens on the host's port
    TimedOut,          // a request or the whole question ran past its limit
    Tls,               // the secure connection could not be made or was not trusted
    TooManyRedirects,  // more redirects than the limit, or a redirect loop
    Network,           // any other failure on the way (connection closed, protocol error…)
    PathMissing,       // a local path that is not there, or not of the kind the item needs
    NotExecutable,     // a program that is there but cannot run
    PathUnreadable,    // a local path that could not be looked at (no permission on a folder above it…)
};

struct ProbeAnswer {
    int status = 0;                  // the last HTTP status, 0 when none came
    std::vector<ProbeHop> redirects; // in the order they were followed
    std::string finalAddress;        // the address the last request went to
    ProbeFailure failure = ProbeFailure::None;
    std::string errorText; // a short text for the user when failure is not None

    bool operator==(const ProbeAnswer&) const = default;
};

// What a local item needs of its path.
enum class PathNeed {
    Exists,   // anything there: a folder item, a file, a saved page
    Document, // a file, not a folder: what a print job prints
    Program,  // an executable file, or a program name found on PATH
};

struct PathQuestion {
    std::string path;          // as the item holds it (UTF-8)
    std::string workingFolder; // where a relative path starts, when the item names one
    PathNeed need = PathNeed::Exists;
};

class LinkProbe {
public:
    using AnswerHandler = std::function<void(std::uint64_t id, const ProbeAnswer& answer)>;

    virtual ~LinkProbe() = default;
    // Where answers go; set before the first question.
    virtual void setAnswerHandler(AnswerHandler handler) = 0;
    // Asks for an http or https address: HEAD, GET where HEAD is refused, redirects followed.
    virtual void askAddress(std::uint64_t id, const std::string& address) = 0;
    // Looks a local path up.
    virtual void askPath(std::uint64_t id, const PathQuestion& question) = 0;
    // Stops every open question at once; none of them is answered afterwards.
    virtual void cancelAll() = 0;
};

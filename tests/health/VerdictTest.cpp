/*
 * Checks that judge turns each kind of probe answer into a verdict of result, status, detail text
 * and final address. An answer is either a final HTTP status reached after a chain of redirect
 * hops, or a failure kind with its message. Cases are built with the recording probe's status and
 * failure helpers; a status case gives the final status, the hops and the address reached. The
 * second test checks that every result word reads back to its result and that other words do not.
 */
#include "health/Verdict.h"

#include "fakes/RecordingLinkProbe.h"

#include <gtest/gtest.h>

namespace {

using P = RecordingLinkProbe;

// One row of the table: a label reported on failure, the probe answer fed to judge, and the
// verdict expected field by field.
struct VerdictCase {
    const char* what;
    ProbeAnswer answer;
    Verdict expected;
};

// In these cases a chain counts as a move only while its hops from the start are permanent (301 or
// 308). The first hop's code is reported, and the target of the last permanent hop in that leading
// run becomes the new address: 301 to a then 302 to b gives Moved 301 to a. A 302 first gives Ok
// with the last address. A final 404 or 410 is Dead and a 5xx is Failing, whatever hops came
// before.
TEST(Verdict, EveryAnswerHasOneResultAndOnlyLastingFailuresAreDead) {
    const std::string a = "https://a.example/", b = "https://b.example/", c = "https://c.example/";
    // Statuses without a known reason phrase get the detail "HTTP status N". Host not found,
    // refused and malformed answers are Dead; time-outs, TLS errors, redirect loops and other
    // network failures are Failing. A missing path or a program that cannot run is Missing, and an
    // empty answer is Ok with status 0.
    const VerdictCase cases[] = {
        {"200", P::status(200), {LinkResult::Ok, 200, "OK", ""}},
        {"204", P::status(204), {LinkResult::Ok, 204, "No Content", ""}},
        {"301 to a page", P::status(200, {{301, a}}, a), {LinkResult::Moved, 301, "Moved Permanently", a}},
        {"308 then 301", P::status(200, {{308, a}, {301, b}}, b), {LinkResult::Moved, 308, "Permanent Redirect", b}},
        {"a permanent then a temporary redirect keeps the permanent target",
         P::status(200, {{301, a}, {302, b}}, b),
         {LinkResult::Moved, 301, "Moved Permanently", a}},
        {"a temporary redirect first is no move",
         P::status(200, {{302, a}, {301, b}}, b),
         {LinkResult::Ok, 200, "OK", b}},
        {"307", P::status(200, {{307, a}}, a), {LinkResult::Ok, 200, "OK", a}},
        {"302 to a 404", P::status(404, {{302, a}}, a), {LinkResult::Dead, 404, "Not Found", a}},
        {"301 to a 410", P::status(410, {{301, a}, {301, c}}, c), {LinkResult::Dead, 410, "Gone", c}},
        {"404", P::status(404), {LinkResult::Dead, 404, "Not Found", ""}},
        {"410", P::status(410), {LinkResult::Dead, 410, "Gone", ""}},
        {"401", P::status(401), {LinkResult::Blocked, 401, "Unauthorized", ""}},
        {"403", P::status(403), {LinkResult::Blocked, 403, "Forbidden", ""}},
        {"407", P::status(407), {LinkResult::Blocked, 407, "Proxy Authentication Required", ""}},
        {"429", P::status(429), {LinkResult::Blocked, 429, "Too Many Requests", ""}},
        {"another refusal", P::status(418), {LinkResult::Blocked, 418, "HTTP status 418", ""}},
        {"500", P::status(500), {LinkResult::Failing, 500, "Internal Server Error", ""}},
        {"503 behind a move", P::status(503, {{301, a}}, a), {LinkResult::Failing, 503, "Service Unavailable", a}},
        {"a status no server sends", P::status(999), {LinkResult::Failing, 999, "HTTP status 999", ""}},
        {"host not found",
         P::failure(ProbeFailure::HostNotFound, "Host x not found"),
         {LinkResult::Dead, 0, "Host x not found", ""}},
        {"refused", P::failure(ProbeFailure::ConnectionRefused, "Refused"), {LinkResult::Dead, 0, "Refused", ""}},
        {"malformed", P::failure(ProbeFailure::Malformed, "Bad"), {LinkResult::Dead, 0, "Bad", ""}},
        {"time-out", P::failure(ProbeFailure::TimedOut, "No answer"), {LinkResult::Failing, 0, "No answer", ""}},
        {"TLS", P::failure(ProbeFailure::Tls, "Untrusted"), {LinkResult::Failing, 0, "Untrusted", ""}},
        {"redirect loop",
         {0, {{302, a}, {302, b}}, b, ProbeFailure::TooManyRedirects, "Loop"},
         {LinkResult::Failing, 0, "Loop", b}},
        {"other network failure", P::failure(ProbeFailure::Network, "Closed"), {LinkResult::Failing, 0, "Closed", ""}},
        {"a path that is there", ProbeAnswer{}, {LinkResult::Ok, 0, "", ""}},
        {"a missing path",
         P::failure(ProbeFailure::PathMissing, "No such file"),
         {LinkResult::Missing, 0, "No such file", ""}},
        {"a program that cannot run",
         P::failure(ProbeFailure::NotExecutable, "Not executable"),
         {LinkResult::Missing, 0, "Not executable", ""}},
    };
    for (const VerdictCase& c : cases) {
        const Verdict v = judge(c.answer);
        // Results are compared through their words, so a mismatch prints readable text, and each
        // check carries the case label.
        EXPECT_EQ(resultWord(v.result), resultWord(c.expected.result)) << c.what;
        EXPECT_EQ(v.status, c.expected.status) << c.what;
        EXPECT_EQ(v.detail, c.expected.detail) << c.what;
        EXPECT_EQ(v.finalAddress, c.expected.finalAddress) << c.what;
    }
}

// The lookup is exact: a lower-case "ok" and an annotated word such as "Dead (once)" both give no
// result.
TEST(Verdict, ResultWordsReadBack) {
    for (LinkResult r : kAllResults)
        EXPECT_EQ(resultOfWord(resultWord(r)), r);
    EXPECT_EQ(resultOfWord("Dead (once)"), std::nullopt);
    EXPECT_EQ(resultOfWord("ok"), std::nullopt);
}

} // namespace

/*
 * These tests cover HealthRecords, which keeps one record per check key and, through note, turns a
 * series of verdicts into a shown result, a confirmation and a failing-since time. They also cover
 * the health file that stores the records: its text form, how damaged lines are skipped, where it
 * sits beside a collection, and refusing to touch a file that lacks its header. keepOnly prunes
 * records whose keys the collection no longer holds.
 */
#include "health/HealthRecords.h"
#include "health/HealthFile.h"

#include "collection/FileIO.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Times are whole seconds from a fixed start, so every expected time in the tables is a plain sum.
constexpr std::int64_t kHour = 3600, kDay = 24 * kHour, kStart = 1'800'000'000;

// Only the result matters here; status 0 and the empty texts do not change what note decides.
Verdict verdict(LinkResult r) { return {r, 0, {}, {}}; }

// One check, followed by what the record must show after note takes it.
struct Check {
    std::int64_t at;
    LinkResult result;
    std::string shown; // as the window shows it
    bool confirmed;
    std::int64_t failingSince; // 0 while it works
};

// Checks of one link over days: a single dead answer is "Dead (once)" until a check at least a day
// later finds it dead again; anything else in between starts over.
TEST(HealthRecords, ADeadLinkIsConfirmedOnlyByADeadAnswerADayLater) {
    using R = LinkResult;
    // A Dead at +1d is unconfirmed and starts failingSince. The Dead at +2d−1 is one second short
    // of a day and stays unconfirmed; the one at +2d is confirmed. Failing at +3d drops the
    // confirmation but keeps failingSince, and the Dead at +3d+1h must wait until +5d. Moved sets
    // failingSince to 0 and is confirmed by a second Moved a day later. Blocked starts a new
    // failingSince. In the last row the clock goes back to +2d, and the record starts over.
    const Check checks[] = {
        {kStart, R::Ok, "OK", false, 0},
        {kStart + kDay, R::Dead, "Dead (once)", false, kStart + kDay},
        {kStart + kDay + 5 * kHour, R::Dead, "Dead (once)", false, kStart + kDay},
        {kStart + 2 * kDay - 1, R::Dead, "Dead (once)", false, kStart + kDay},
        {kStart + 2 * kDay, R::Dead, "Dead", true, kStart + kDay},
        {kStart + 3 * kDay, R::Failing, "Failing", false, kStart + kDay},
        {kStart + 3 * kDay + kHour, R::Dead, "Dead (once)", false, kStart + kDay},
        {kStart + 5 * kDay, R::Dead, "Dead", true, kStart + kDay},
        {kStart + 6 * kDay, R::Moved, "Moved", false, 0},
        {kStart + 7 * kDay, R::Moved, "Moved", true, 0},
        {kStart + 8 * kDay, R::Blocked, "Blocked", false, kStart + 8 * kDay},
        {kStart + 9 * kDay, R::Blocked, "Blocked", true, kStart + 8 * kDay},
        {kStart + 2 * kDay, R::Blocked, "Blocked", false, kStart + 2 * kDay}, // the clock was set back
    };
    HealthRecords records;
    for (const Check& c : checks) {
        // note returns the stored record itself, so its fields can be read at once.
        const HealthRecord& r = records.note("https://example.org/", verdict(c.result), c.at);
        EXPECT_EQ(shownResult(r), c.shown) << "at +" << (c.at - kStart) / kHour << " h";
        EXPECT_EQ(confirmed(r), c.confirmed) << "at +" << (c.at - kStart) / kHour << " h";
        EXPECT_EQ(r.failingSince, c.failingSince) << "at +" << (c.at - kStart) / kHour << " h";
        // checked always takes the time of the latest check, even when the clock went back.
        EXPECT_EQ(r.checked, c.at);
    }
}

// Keys and texts hold tab, backslash, newline, carriage return and non-ASCII letters. There are
// exactly four newlines, the header plus one per record, so the writer must escape these
// characters rather than write them raw.
TEST(HealthFile, RecordsReadBackAsTheyWereWrittenWhateverTheirTextsHold) {
    HealthRecords records;
    records.put("https://example.org/a\tb\\c\nd",
                {LinkResult::Moved, 301, "Moved\rPermanently", "https://x/\t", kStart + kDay, kStart, 0});
    records.put("program:gimp in /tmp", {LinkResult::Missing, 0, "No such program", "", kStart, kStart, kStart});
    records.put("https://ü.example/", {LinkResult::Dead, 404, "Not Found", "", kStart + 9, kStart + 1, kStart});
    const std::string text = writeHealthFile(records);
    const HealthFileContent read = readHealthFile(text);
    EXPECT_EQ(read.records.all(), records.all());
    EXPECT_EQ(read.skippedLines, 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// The good line has eight tab-separated fields and ends in \r\n, as does the header, so CRLF is
// accepted. Lines b to f, the keyless line and the cut tail make seven skips; the blank line is
// not counted.
TEST(HealthFile, ADamagedFileKeepsItsGoodLinesAndAnotherFileIsNotRead) {
    const std::string good = "https://a/\tDead\t404\t200\t100\t100\t\tNot Found";
    const std::string text = "Wendelmoor link check results 1\r\n" + good + "\r\n" +
                             "https://b/\tGone\t404\t200\t100\t100\t\t\n" // an unknown result
                             "https://c/\tOK\t200\t100\t200\t0\t\t\n"     // since after the check
                             "https://d/\tOK\t2x0\t100\t100\t0\t\t\n"     // a status that is no number
                             "https://e/\tOK\t200\t100\t100\t0\t\t\\q\n"  // an unknown escape
                             "https://f/\tOK\t200\t100\t100\t0\t\n"       // a field short
                             "\n"
                             "\tOK\t200\t100\t100\t0\t\t\n" // no key
                             + good.substr(0, 20);          // cut short
    const HealthFileContent read = readHealthFile(text);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records.find("https://a/")->status, 404);
    EXPECT_EQ(read.skippedLines, 7u);

    // Without the exact header as the first line, the whole read throws. This covers empty text,
    // other content, a different number after the header words, and extra bytes before it.
    for (const char* other :
         {"", "<html>", "Wendelmoor link check results 2\n", "\xEF\xBB\xBFWendelmoor link check results 1\n"})
        EXPECT_THROW(readHealthFile(other), HealthFileError) << other;
}

// Only a final ".goto" is replaced by ".health"; any other ending gets ".health" appended.
TEST(HealthFile, ResultsAreKeptBesideTheCollectionAndAnotherProgramsFileIsLeftAlone) {
    EXPECT_EQ(healthFilePathFor("/data/links.goto"), "/data/links.health");
    EXPECT_EQ(healthFilePathFor("/data/links.recovered.goto"), "/data/links.recovered.health");
    EXPECT_EQ(healthFilePathFor("/data/old.collection"), "/data/old.collection.health");

    ScratchFolder scratch("health-file");
    const std::string path = (scratch.path() / "links.health").string();
    // A file that does not exist yet loads as empty rather than throwing.
    EXPECT_EQ(loadHealthFile(path).records.size(), 0u); // none yet
    HealthRecords records;
    records.note("https://example.org/", verdict(LinkResult::Dead), kStart);
    saveHealthFile(path, records);
    EXPECT_EQ(loadHealthFile(path).records.all(), records.all());

    // Once the file holds foreign text, saving and loading both throw and the text is left
    // unchanged. Save therefore checks the existing file before writing.
    std::ofstream(path) << "my own notes\n";
    EXPECT_THROW(saveHealthFile(path, records), HealthFileError);
    EXPECT_THROW(loadHealthFile(path), HealthFileError);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my own notes\n");
}

TEST(HealthRecords, KeepOnlyForgetsTheLinksNoLongerInTheCollection) {
    HealthRecords records;
    for (const char* key : {"https://a/", "https://b/", "path:/c"})
        records.note(key, verdict(LinkResult::Ok), kStart);
    // The predicate tells which keys to keep; every key it refuses is forgotten.
    records.keepOnly([](const std::string& key) { return key != "https://b/"; });
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(records.find("https://b/"), nullptr);
}

} // namespace

// What the checks found of each link so far, by the key the check target names: this check's
// result, and since when checks have given it, so that a single failure is never taken for a dead
// link and the list can be sorted by how long a link has been failing.
#pragma once

#include "health/Verdict.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct HealthRecord {
    LinkResult result = LinkResult::Ok;
    int status = 0;
    std::string detail;
    std::string finalAddress;
    std::int64_t checked = 0;      // when the last check was made, in seconds since 1970 (UTC)
    std::int64_t since = 0;        // the first of the checks up to the last that all gave this result
    std::int64_t failingSince = 0; // the first of the checks up to the last that all found the link not
                                   // working (neither OK nor Moved); 0 while it works

    bool operator==(const HealthRecord&) const = default;
};

// How far apart two checks with the same result must be for the second to confirm the first.
inline constexpr std::int64_t kConfirmingGap = 24 * 60 * 60;

// Whether the checks gave this result for at least a day, every check between included.
inline bool confirmed(const HealthRecord& record) { return record.checked - record.since >= kConfirmingGap; }

// The result as the window shows it: "Dead (once)" for a dead link that is not confirmed yet.
std::string shownResult(const HealthRecord& record);

class HealthRecords {
public:
    const HealthRecord* find(const std::string& key) const;
    // Adds what a check made at `now` found to what was known of the key.
    const HealthRecord& note(const std::string& key, const Verdict& verdict, std::int64_t now);
    // Puts a record as it was kept.
    void put(const std::string& key, HealthRecord record) { records_[key] = std::move(record); }
    // Forgets every key `wanted` answers false for.
    void keepOnly(const std::function<bool(const std::string& key)>& wanted);

    // In no particular order.
    const std::unordered_map<std::string, HealthRecord>& all() const { return records_; }
    std::size_t size() const { return records_.size(); }

private:
    std::unordered_map<std::string, HealthRecord> records_;
};

/*
 * Folds each new check into the record kept for its key, carrying forward when the current result
 * and the current run of failures began.
 */
#include "HealthRecords.h"

namespace {

// OK and Moved both count as working, so a move neither starts nor continues a failing run.
bool working(LinkResult result) { return result == LinkResult::Ok || result == LinkResult::Moved; }

} // namespace

std::string shownResult(const HealthRecord& record) {
    std::string word(resultWord(record.result));
    if (record.result == LinkResult::Dead && !confirmed(record))
        word += " (once)";
    return word;
}

const HealthRecord* HealthRecords::find(const std::string& key) const {
    const auto it = records_.find(key);
    return it == records_.end() ? nullptr : &it->second;
}

const HealthRecord& HealthRecords::note(const std::string& key, const Verdict& verdict, std::int64_t now) {
    const auto [it, fresh] = records_.try_emplace(key);
    HealthRecord& r = it->second;
    // A clock set back makes a check older than the last: it starts the runs anew.
    const bool continues = !fresh && r.checked <= now;
    // Example: a record Dead since 900, last checked at 1000. A Dead check at 2000 keeps since 900
    // and failingSince 900. A Failing one sets since to 2000 but keeps failingSince 900. An OK one
    // clears failingSince.
    r.since = continues && r.result == verdict.result ? r.since : now;
    if (working(verdict.result))
        r.failingSince = 0;
    else if (!continues || working(r.result))
        r.failingSince = now;
    r.result = verdict.result;
    r.status = verdict.status;
    r.detail = verdict.detail;
    r.finalAddress = verdict.finalAddress;
    r.checked = now;
    return r;
}

void HealthRecords::keepOnly(const std::function<bool(const std::string&)>& wanted) {
    std::erase_if(records_, [&](const auto& entry) { return !wanted(entry.first); });
}

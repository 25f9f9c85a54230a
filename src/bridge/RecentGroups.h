// The groups that requests added items to, most recent first, so that a list of groups can offer them
// first. Kept in the preferences by their place in the outline ("Work › Reading"), which outlasts the
// running program's ids; a place no group has any more is passed over.
#pragma once

#include "platform/Preferences.h"

#include <string>
#include <vector>

class RecentGroups {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kPreference = "Browsers/RecentGroups";

    explicit RecentGroups(Preferences& preferences) : preferences_(preferences) {}

    // Most recent first.
    std::vector<std::string> places() const;
    // The group at `place` was used now. A failed write of the preferences is not worth a message.
    void used(const std::string& place);

private:
    Preferences& preferences_;
};

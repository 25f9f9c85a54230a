// The clock text "hh:mm" that item times are compared with and stamps are written with.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Source of the local time of day; tests set their own.
class Clock {
public:
    virtual ~Clock() = default;
    // The local time as "hh:mm:ss" (24-hour) in the system's own form; the hour may have one digit.
    virtual std::string timeText() const = 0;
    // The local date in the system's short form, for "Last visited" stamps.
    virtual std::string dateText() const = 0;
    // The local date of a past moment (seconds since 1970) in the same form, for the stamps of visits
    // another program saw; day.month.year unless the clock has a form of its own.
    virtual std::string dateTextAt(std::int64_t secondsSince1970) const;
};

// The real local clock.
class SystemClock : public Clock {
public:
    std::string timeText() const override;
    std::string dateText() const override;
};

// The first five characters of the clock's time text, with a leading "0" added to a one-digit hour.
std::string getTime(const Clock& clock);
// The same rule applied to a given time text.
std::string clockText(const std::string& timeText);

// "Last visited: [date] [hh:mm]", the stamp a launch writes into an item's AccessInfo.
std::string lastVisitedStamp(const std::string& dateText, const std::string& clockText);

// The stamps of past visits in a clock's form, for many items at once (an import): each day's date
// text is made once.
class VisitStamps {
public:
    explicit VisitStamps(const Clock& clock) : clock_(clock) {}
    // The stamp of a visit at that moment (seconds since 1970, local time); empty for 0 or less and for
    // moments past the year 9999.
    std::string at(std::int64_t secondsSince1970);

private:
    const Clock& clock_;
    std::unordered_map<std::int64_t, std::string> dates_; // by local day
};

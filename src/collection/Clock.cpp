/*
 * Formats local times for item clocks and "Last visited" stamps. The system clock reads the
 * current time, and VisitStamps turns past moments into stamps. VisitStamps keeps each day's date
 * text so that many items share one call to the clock.
 */
#include "Clock.h"

#include <cstdio>
#include <ctime>

namespace {

std::string formatted(const std::tm& local, const char* format) {
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    // strftime returns 0 when the text does not fit, which yields an empty string.
    return std::string(buffer, n);
}

std::tm localTime(std::int64_t secondsSince1970) {
    const auto moment = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

std::string formatNow(const char* format) { return formatted(localTime(std::time(nullptr)), format); }

} // namespace

std::string Clock::dateTextAt(std::int64_t secondsSince1970) const {
    return formatted(localTime(secondsSince1970), "%d.%m.%Y");
}

std::string SystemClock::timeText() const { return formatNow("%H:%M:%S"); }

std::string SystemClock::dateText() const { return formatNow("%d.%m.%Y"); }

std::string clockText(const std::string& timeText) {
    std::string text = timeText.substr(0, 5);
    // A one-digit hour puts the colon at index 4. For example, "9:05:03" becomes "9:05:", then
    // "09:05:", and finally "09:05".
    if (text.rfind(':') == 4)
        text = ("0" + text).substr(0, 5);
    return text;
}

std::string getTime(const Clock& clock) { return clockText(clock.timeText()); }

std::string lastVisitedStamp(const std::string& dateText, const std::string& clockText) {
    return "Last visited: [" + dateText + "] [" + clockText + "]";
}

std::string VisitStamps::at(std::int64_t secondsSince1970) {
    constexpr std::int64_t kYear10000 = 253402300800; // a date of four digits, as the stamps are read
    if (secondsSince1970 <= 0 || secondsSince1970 >= kYear10000)
        return {};
    const std::tm local = localTime(secondsSince1970);
    // tm_yday is below 366, so year times 1000 plus the day is a unique key per local day.
    const std::int64_t day = (local.tm_year + 1900) * 1000LL + local.tm_yday;
    auto date = dates_.find(day);
    if (date == dates_.end())
        date = dates_.emplace(day, clock_.dateTextAt(secondsSince1970)).first;
    char time[8];
    // The hour and minute are always two digits each here, so no leading zero needs adding
    // afterwards.
    std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
    return lastVisitedStamp(date->second, time);
}

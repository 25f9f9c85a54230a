#include "LocaleClock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

std::string LocaleClock::dateText() const { return dateTextAt(std::time(nullptr)); }

std::string LocaleClock::dateTextAt(std::int64_t secondsSince1970) const {
    const auto moment = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&moment, &local);
    std::ostringstream out;
    try {
        out.imbue(std::locale("")); // the user's locale, whatever the program's own is set to
    } catch (const std::runtime_error&) {
        // A locale named in the environment but not installed: the C locale's form.
    }
    out << std::put_time(&local, "%x");
    return out.str();
}

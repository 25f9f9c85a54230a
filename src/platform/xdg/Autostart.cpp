/*
 * Manages the desktop autostart entry. XdgAutostart keeps a .desktop file named after
 * kApplicationId in the autostart folder under the configuration home. Enabled means that file
 * exists. setEnabled either writes the file through a temporary and a rename or removes it.
 * NoAutostart, reached through Autostart::none(), answers every change with an error text.
 */
#include "Autostart.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class NoAutostart : public Autostart {
public:
    bool enabled() const override { return false; }
    std::string setEnabled(bool) override { return "The desktop's autostart folder is not known."; }
};

// An Exec argument: quoted when it holds anything but plain characters, with the characters a
// quoted argument escapes; "%" is doubled as the field codes need.
std::string execArgument(const std::string& word) {
    // An empty word is never plain, so it comes out as the quoted pair "".
    bool plain = !word.empty();
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
        // Any other character forces quoting. "/opt/my app" becomes "/opt/my app" in quotes, and
        // "100%" becomes "100%%" in quotes.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                          c == '.' || c == '_' || c == '-' || c == '+';
        plain = plain && safe;
    }
    quoted += '"';
    return plain ? word : quoted;
}

} // namespace

Autostart& Autostart::none() {
    // One shared instance, made on first use.
    static NoAutostart none;
    return none;
}

XdgAutostart::XdgAutostart(const std::string& configHome, std::string program)
    : folder_(configHome + "/autostart"), entry_(folder_ + "/" + kApplicationId + ".desktop"),
      program_(std::move(program)) {}

bool XdgAutostart::enabled() const {
    std::error_code error;
    // Any error reading the file counts as disabled.
    return fs::is_regular_file(entry_, error);
}

std::string XdgAutostart::entryText(const std::string& program) {
    // Desktop entry values escape backslashes once more on top of the Exec quoting.
    std::string exec;
    // A backslash is escaped by execArgument and then doubled again here. A program path a\b ends
    // up with four backslashes between a and b in the entry.
    for (char c : execArgument(program)) {
        exec += c;
        if (c == '\\')
            exec += '\\';
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Wendelmoor\n"
           "Comment=Starts Wendelmoor in the notification area, so that its hot keys and reminders work\n"
           "Exec=" +
           exec +
           " --hidden\n"
           "Icon=" +
           std::string(kApplicationId) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string XdgAutostart::setEnabled(bool on) {
    std::error_code error;
    if (!on) {
        // Removing an entry that is already gone is not an error, so disabling twice answers "".
        fs::remove(entry_, error);
        return error ? "The autostart entry \"" + entry_ + "\" could not be removed: " + error.message() + "." : "";
    }
    fs::create_directories(folder_, error);
    const std::string temporary = entry_ + ".tmp";
    if (!error) {
        // Closed on exec, as every descriptor of the program; a link in its place is not followed.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        const std::string text = entryText(program_);
        // The whole text must go out in one write; a shorter write counts as a failure.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            error = std::error_code(errno, std::generic_category());
        if (fd >= 0 && ::close(fd) != 0 && !error)
            error = std::error_code(errno, std::generic_category());
    }
    if (!error)
        fs::rename(temporary, entry_, error);
    if (error) {
        std::error_code ignored;
        // Any failure removes the temporary, and its own error is ignored.
        fs::remove(temporary, ignored);
        return "The autostart entry \"" + entry_ + "\" could not be written: " + error.message() + ".";
    }
    return {};
}

/*
 * Finds browser profiles under the user's folders. profilesOfIni reads one Firefox profiles.ini,
 * and firefoxProfiles gathers the results from four roots without repeating a folder.
 * chromiumBrowsers names the Chromium family user data folders under the configuration home, and
 * chromiumProfiles lists the profile folders a predicate accepts. profileBookmarkFiles joins both
 * into labelled bookmark files, and the two running checks read the lock entries each browser
 * leaves in its folder.
 */
#include "BrowserProfiles.h"

#include "collection/AsciiText.h"
#include "collection/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include <signal.h>

namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    // Errors answer false instead of throwing.
    return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The profiles a profiles.ini lists, in its order: the "Path" of each "[Profile…]" section,
// relative to the file's folder unless "IsRelative=0", and its "Name".
std::vector<BrowserProfile> profilesOfIni(const fs::path& root) {
    InputFile file((root / "profiles.ini").string());
    std::istream& in = file.stream();
    struct Section {
        std::string path, name;
        bool relative = true;
    };
    std::vector<Section> sections;
    bool inProfile = false;
    for (std::string line; std::getline(in, line);) {
        line = std::string(trimmed(line));
        if (line.starts_with('[')) {
            // Any header ends the current section. Keys under other headers, such as [General],
            // are ignored.
            inProfile = line.starts_with("[Profile");
            if (inProfile)
                sections.emplace_back();
            continue;
        }
        // The split is at the first '=', so a value may itself hold '='.
        const auto equals = line.find('=');
        if (!inProfile || equals == std::string::npos)
            continue;
        const std::string key(trimmed(std::string_view(line).substr(0, equals))),
            value(trimmed(std::string_view(line).substr(equals + 1)));
        if (key == "Path")
            sections.back().path = value;
        else if (key == "Name")
            sections.back().name = value;
        else if (key == "IsRelative")
            sections.back().relative = value != "0";
    }
    std::vector<BrowserProfile> profiles;
    for (const Section& s : sections)
        if (!s.path.empty())
            profiles.push_back({"Firefox", s.name.empty() ? fs::path(s.path).filename().string() : s.name,
                                s.relative ? root / s.path : fs::path(s.path)});
    return profiles;
}

struct ChromiumName {
    std::string_view folder;
    std::string_view name;
};
// Folder under the configuration home and the name shown for it; a folder not listed shows as
// itself.
constexpr ChromiumName kChromiumNames[] = {
    {"chromium", "Chromium"},
    {"google-chrome", "Google Chrome"},
    {"google-chrome-beta", "Google Chrome Beta"},
    {"google-chrome-unstable", "Google Chrome Dev"},
    {"BraveSoftware/Brave-Browser", "Brave"},
    {"microsoft-edge", "Microsoft Edge"},
    {"microsoft-edge-beta", "Microsoft Edge Beta"},
    {"microsoft-edge-dev", "Microsoft Edge Dev"},
    {"vivaldi", "Vivaldi"},
    {"opera", "Opera"},
};

std::string chromiumName(std::string_view folder) {
    for (const ChromiumName& n : kChromiumNames)
        if (n.folder == folder)
            return std::string(n.name);
    return std::string(folder);
}

} // namespace

std::vector<BrowserProfile> firefoxProfiles(const XdgFolders& folders) {
    const fs::path home = folders.home;
    // Searched in this order; when two roots list the same folder, the first one keeps it.
    const fs::path roots[] = {
        home / ".mozilla/firefox",
        fs::path(folders.configHome) / "mozilla/firefox",
        home / "snap/firefox/common/.mozilla/firefox",
        home / ".var/app/org.mozilla.firefox/.mozilla/firefox",
    };
    std::vector<BrowserProfile> profiles;
    for (const fs::path& root : roots)
        for (BrowserProfile& p : profilesOfIni(root))
            if (std::none_of(profiles.begin(), profiles.end(),
                             [&](const BrowserProfile& q) { return q.folder == p.folder; }))
                profiles.push_back(std::move(p));
    return profiles;
}

bool firefoxIsRunning(const fs::path& profile) {
    // The link reads "<address>:+<process id>"; it stays behind when Firefox ends without tidying up.
    std::error_code ec;
    const std::string target = fs::read_symlink(profile / "lock", ec).string();
    const auto plus = target.rfind(":+");
    if (ec || plus == std::string::npos)
        return false;
    long pid = 0;
    const char* digits = target.data() + plus + 2;
    // The rest must be all digits: a sign, trailing text or a number too large for long all answer
    // false.
    const auto [end, error] = std::from_chars(digits, target.data() + target.size(), pid);
    if (error != std::errc() || end != target.data() + target.size() || pid <= 0)
        return false;
    // Signal 0 only probes. EPERM means the process exists but belongs to another user, so it
    // still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::vector<ChromiumBrowser> chromiumBrowsers(const XdgFolders& folders) {
    std::vector<ChromiumBrowser> browsers;
    // Every listed folder gets an entry, whether it exists or not; chromiumProfiles later skips
    // the missing ones.
    for (std::string_view folder : kChromiumFamilyFolders)
        browsers.push_back({fs::path(folders.configHome) / folder, chromiumName(folder)});
    return browsers;
}

bool chromiumIsRunning(const fs::path& userData) {
    std::error_code ec;
    // symlink_status examines the link itself, so a link whose target is gone still counts as
    // running.
    return fs::symlink_status(userData / "SingletonLock", ec).type() != fs::file_type::not_found;
}

std::vector<fs::path> chromiumProfiles(const fs::path& userData, const std::function<bool(const fs::path&)>& wanted) {
    std::vector<fs::path> profiles;
    // A missing user data folder gives no profiles, and wanted is never called.
    if (!isDirectory(userData))
        return profiles;
    // The user data folder itself comes first when it passes.
    if (wanted(userData))
        profiles.push_back(userData);
    std::vector<std::string> names;
    std::error_code ec;
    // An iteration error ends the listing with what was found so far.
    for (fs::directory_iterator it(userData, ec), end; !ec && it != end; it.increment(ec))
        if (isDirectory(it->path()) && wanted(it->path()))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // "Default" sorts before every other name, and the rest sort by bytes: Profile 2, Default,
        // Profile 1 becomes Default, Profile 1, Profile 2.
        return (a == "Default") != (b == "Default") ? a == "Default" : a < b;
    });
    for (const std::string& name : names)
        profiles.push_back(userData / name);
    return profiles;
}

std::vector<ProfileBookmarks> profileBookmarkFiles(const XdgFolders& folders) {
    std::vector<ProfileBookmarks> files;
    for (const BrowserProfile& p : firefoxProfiles(folders))
        if (isFile(p.folder / "places.sqlite"))
            files.push_back({"Firefox (" + p.name + ")", p.folder / "places.sqlite"});
    for (const ChromiumBrowser& b : chromiumBrowsers(folders))
        for (const fs::path& profile :
             chromiumProfiles(b.userData, [](const fs::path& p) { return isFile(p / "Bookmarks"); }))
            files.push_back(
                {b.name + " (" + (profile == b.userData ? std::string("Default") : profile.filename().string()) + ")",
                 profile / "Bookmarks"});
    return files;
}

/*
 * Makes the per-user manifest files that let browsers start the messaging host. hostManifestText
 * builds one manifest's JSON in a browser's dialect. planHostManifests decides which browsers get
 * one from the folders that exist. writeHostManifests writes the plan and reports every file's
 * outcome. XdgBrowserConnection::connect runs these steps in order after checking the host
 * program, and adds closing advice to the report.
 */
#include "NativeHostManifests.h"

#include "collection/FileIO.h"
#include "platform/xdg/BrowserProfiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Uses the error_code form, so a missing or unreadable path counts as no folder rather than
// throwing.
bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string manifestFileIn(const fs::path& folder) {
    return (folder / (std::string(kNativeHostName) + ".json")).string();
}

} // namespace

std::string hostManifestText(ManifestDialect dialect, const std::string& hostPath) {
    json manifest{{"name", kNativeHostName},
                  {"description", "Wendelmoor: adds pages to the collection, looks them up, finds and launches items"},
                  {"path", hostPath},
                  {"type", "stdio"}};
    if (dialect == ManifestDialect::Firefox)
        manifest["allowed_extensions"] = {kFirefoxExtensionId};
    else
        manifest["allowed_origins"] = {std::string("chrome-extension://") + kChromiumExtensionId + "/"};
    return manifest.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::vector<PlannedManifest> planHostManifests(const XdgFolders& folders, const std::string& hostPath) {
    std::vector<PlannedManifest> planned;
    // Firefox reads them from ~/.mozilla even where it keeps its profiles in $XDG_CONFIG_HOME/mozilla
    // (and a ~/.mozilla holding no "firefox" folder does not move its profiles back there).
    const fs::path mozilla = fs::path(folders.home) / ".mozilla";
    // The manifest always goes under ~/.mozilla, even when only the configuration folder exists,
    // so one entry covers both layouts.
    if (isFolder(mozilla) || isFolder(fs::path(folders.configHome) / "mozilla"))
        planned.push_back({"Firefox", manifestFileIn(mozilla / "native-messaging-hosts"),
                           hostManifestText(ManifestDialect::Firefox, hostPath)});
    // Browsers come after Firefox in the order chromiumBrowsers gives; a browser whose user data
    // folder is absent gets nothing.
    for (const ChromiumBrowser& browser : chromiumBrowsers(folders))
        if (isFolder(browser.userData))
            planned.push_back({browser.name, manifestFileIn(browser.userData / "NativeMessagingHosts"),
                               hostManifestText(ManifestDialect::Chromium, hostPath)});
    return planned;
}

BrowserConnectionReport writeHostManifests(const std::vector<PlannedManifest>& manifests) {
    std::string written;
    std::string failures;
    for (const PlannedManifest& m : manifests) {
        std::error_code error;
        // Any missing folders are made first; if that fails, the file is not attempted and the
        // folder error is the reason given.
        fs::create_directories(fs::path(m.file).parent_path(), error);
        std::string failure = error ? error.message() : std::string();
        if (!error) {
            try {
                // A FileError from this write is caught below, so one failing browser does not
                // stop the rest from being written.
                writeFileSafely(m.file, {reinterpret_cast<const std::uint8_t*>(m.text.data()), m.text.size()});
            } catch (const FileError& e) {
                failure = e.what();
            }
        }
        if (failure.empty())
            written += "\n• " + m.browser + ": " + m.file;
        else
            failures += "\n• " + m.browser + ": " + m.file + ": " + failure;
    }
    BrowserConnectionReport report;
    // The text lists written files first, then failures after a blank line. With an empty plan it
    // stays empty.
    if (!written.empty())
        report.text = "The Wendelmoor extension can now reach this program from these browsers:" + written;
    if (!failures.empty()) {
        report.failed = true;
        report.text +=
            (report.text.empty() ? "" : "\n\n") + std::string("These manifests could not be written:") + failures;
    }
    return report;
}

XdgBrowserConnection::XdgBrowserConnection(XdgFolders folders, std::string hostPath, std::string extensionFolder)
    : folders_(std::move(folders)), hostPath_(std::move(hostPath)), extensionFolder_(std::move(extensionFolder)) {}

BrowserConnectionReport XdgBrowserConnection::connect() {
    std::error_code error;
    // Checked before planning, so a missing host leaves every browser's folder untouched.
    if (!fs::is_regular_file(hostPath_, error))
        return {"The messaging host \"" + hostPath_ +
                    "\" is missing beside the program, so no browser could start it. Nothing was written.",
                true};
    const std::vector<PlannedManifest> planned = planHostManifests(folders_, hostPath_);
    if (planned.empty())
        return {"No Firefox or Chromium-family browser has been started by this user yet, so there is nothing "
                "to connect. Start the browser once, then choose Connect Browsers… again.",
                true};
    BrowserConnectionReport report = writeHostManifests(planned);
    // Added even when some manifests failed, after whatever writeHostManifests reported.
    report.text += "\n\nBrowsers started for the first time later are connected by choosing Connect Browsers… "
                   "again. The extension to load into the browser is in \"" +
                   extensionFolder_ + "\".";
    return report;
}

// The native messaging manifests that let a browser start Wendelmoor's messaging host for Wendelmoor's
// extension: one JSON file named after the host in each browser's folder of such manifests, naming
// the host's absolute path and the extension's fixed id. The per-user manifests are planned here
// (which browsers the user has, and where their manifests go) and then written; the system-wide ones
// are installed with the program (cmake/Install.cmake) in the same form.
#pragma once

#include "platform/BrowserConnection.h"
#include "platform/xdg/XdgFolders.h"

#include <string>
#include <vector>

inline constexpr const char* kNativeHostName = "org.wendelmoor.wendelmoor";
// The extension's ids: Firefox's from its manifest's browser_specific_settings, the Chromium
// family's derived from the public key in its manifest.
inline constexpr const char* kFirefoxExtensionId = "wendelmoor@wendelmoor.org";
inline constexpr const char* kChromiumExtensionId = "glhncepifnhlhafddppbbgjlamlhafhi";
inline constexpr const char* kHostProgramName = "wendelmoor-host";

enum class ManifestDialect { Firefox, Chromium };

// The manifest's text for a host at an absolute path.
std::string hostManifestText(ManifestDialect dialect, const std::string& hostPath);

struct PlannedManifest {
    std::string browser; // "Firefox", "Chromium", "Google Chrome"…
    std::string file;    // …/native-messaging-hosts/org.wendelmoor.wendelmoor.json
    std::string text;
};

// One manifest for every browser whose user folder exists: Firefox's (~/.mozilla, or
// $XDG_CONFIG_HOME/mozilla where newer versions keep their profiles) in ~/.mozilla, each browser of
// the Chromium family's in its user data folder. Browsers the user never started have no folder and
// are left out.
std::vector<PlannedManifest> planHostManifests(const XdgFolders& folders, const std::string& hostPath);

// Writes the manifests (each replaced safely, the folders made); the report names each file written
// and each failure.
BrowserConnectionReport writeHostManifests(const std::vector<PlannedManifest>& manifests);

class XdgBrowserConnection : public BrowserConnection {
public:
    // hostPath: the host beside the running program; extensionFolder: where the extension's files lie.
    XdgBrowserConnection(XdgFolders folders, std::string hostPath, std::string extensionFolder);
    BrowserConnectionReport connect() override;

private:
    XdgFolders folders_;
    std::string hostPath_;
    std::string extensionFolder_;
};

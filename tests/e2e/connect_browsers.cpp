// What "Connect Browsers…" does, without the window: writes the browsers' manifests for the user of
// this process's environment. usage: connect_browsers HOST EXTENSION_FOLDER
#include "platform/xdg/NativeHostManifests.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: connect_browsers HOST EXTENSION_FOLDER\n";
        return 2;
    }
    const BrowserConnectionReport report =
        XdgBrowserConnection(XdgFolders::ofThisProcess(), argv[1], argv[2]).connect();
    (report.failed ? std::cerr : std::cout) << report.text << "\n";
    return report.failed ? 1 : 0;
}

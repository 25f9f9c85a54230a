/*
 * Adds an item for each open browser tab under the item focused at the start, then shows any read
 * error; separately deletes every web cache entry.
 */
#include "LinkCapture.h"

#include "editing/IncomingLinks.h"

void AddActiveLinks(Outline& links, BrowserWindows& windows, Dialogs& dialogs) {
    Node* const parent = links.focused();
    const OpenBrowserTabs open = windows.openTabs();
    for (const BrowserTab& tab : open.tabs)
        CreateIncomingLink(links, parent, tab.LocationURL, tab.LocationName);
    if (open.error)
        dialogs.showError(*open.error);
}

void DeleteIECache(UrlCache& cache) {
    for (const std::string& entry : cache.entries())
        cache.deleteEntry(entry);
}

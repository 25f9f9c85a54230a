/*
 * Launch commands over an Outline through a Launcher: stepping the selection to the next or
 * previous item and browsing it, opening every item of a set, launching an item named by a phrase,
 * the address bar's go and search, mailing and copying selected items, and opening fixed programs
 * and pages. Each of the shell opens goes through open, which calls the shell service's execute
 * with the "open" verb.
 */
#include "BrowseSequences.h"

#include "collection/DisplayText.h"
#include "collection/ItemOperations.h"

#include <string_view>
#include <vector>

namespace {

void open(Launcher& launcher, const std::string& file, const std::string& parameters = {}) {
    // parameters defaults to empty, so most callers pass only a file or address.
    launcher.services().shell.execute({"open", file, parameters, {}});
}

// Steps from the first selected item to the item the step function gives, then launches it.
template <class Step> void browseStep(Launcher& launcher, Outline& outline, int mode, Step step) {
    // Nothing happens unless the outline has the focus and some item is selected.
    if (!outline.focused())
        return;
    Node* from = outline.firstSelected();
    if (!from)
        return;
    // The old item is deselected first; when step gives null nothing ends up selected, focus is
    // set to null, and BrowseURL still runs with mode.
    outline.setSelected(from, false);
    Node* to = step(from);
    if (to)
        outline.setSelected(to, true);
    outline.setFocused(to);
    launcher.BrowseURL(outline, mode);
}

// Covers space and every byte below it; bytes of 0x80 and above, as UTF-8 uses, are kept.
bool isBlankOrControl(unsigned char c) { return c <= ' '; }

// A name without leading and trailing blanks and control characters, shown as UTF-8 (as typed text is).
std::string phraseOf(const std::string& name) {
    std::string_view s = name;
    while (!s.empty() && isBlankOrControl(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return displayText(s);
}

} // namespace

void BrowseNext(Launcher& launcher, Outline& outline, int mode) {
    browseStep(launcher, outline, mode, [&](Node* from) { return outline.next(from); });
}

void BrowsePrevious(Launcher& launcher, Outline& outline, int mode) {
    browseStep(launcher, outline, mode, [&](Node* from) { return outline.previous(from); });
}

void OpenSet(Launcher& launcher, Outline& outline, std::uint32_t mask) {
    std::vector<Node*> members;
    // Members are gathered first, so no launch runs while forEach walks the outline. An item
    // belongs when it shares any bit with mask, so a mask of 0 opens nothing.
    outline.forEach([&](Node* n) {
        if ((n->data.Sets & mask) != 0)
            members.push_back(n);
    });
    for (Node* n : members)
        launcher.BrowseNodeURL(outline, n, LaunchMode::NewBrowserWindow);
}

bool LaunchActivePhrase(Launcher& launcher, Outline& outline, const std::string& phrase) {
    // Only the first item, in first/next order, whose trimmed name equals the phrase exactly, case
    // included, is launched.
    for (Node* n = outline.first(); n; n = outline.next(n))
        if (phraseOf(n->data.Name) == phrase) {
            launcher.BrowseNodeURL(outline, n, LaunchMode::NewBrowserWindow);
            return true;
        }
    return false;
}

void AddressBarGo(Launcher& launcher, Outline& outline, const std::string& text, int browserChoice) {
    // A matching item's phrase wins over the text as an address; a browserChoice other than the
    // two modes does nothing.
    if (text.empty() || LaunchActivePhrase(launcher, outline, text))
        return;
    if (browserChoice == LaunchMode::NewBrowserWindow)
        open(launcher, kBrowserProgram, kBrowserNewWindow + text);
    else if (browserChoice == LaunchMode::ShellDefault)
        open(launcher, text);
}

// Unlike AddressBarGo, no item phrase is looked up; the text always becomes a search address.
void AddressBarSearch(Launcher& launcher, const std::string& text, int browserChoice) {
    if (text.empty())
        return;
    if (browserChoice == LaunchMode::NewBrowserWindow)
        open(launcher, kBrowserProgram, kBrowserNewWindow + searchAddress(text));
    else if (browserChoice == LaunchMode::ShellDefault)
        open(launcher, searchAddress(text));
}

std::string emailBody(const Outline& outline) {
    std::string body;
    for (const Node* n : outline.selectedNodes())
        body += n->data.Name + " " + n->data.URL + " ### \n\r";
    return body;
}

void EmailItems(Launcher& launcher, const Outline& outline) { open(launcher, kEmailItemsPrefix + emailBody(outline)); }

void CopyURL(Launcher& launcher, const Outline& outline) {
    // Without a selected item the clipboard is left as it is and kNoSelection is shown.
    if (const Node* item = Targets::firstSelectedItem(outline))
        launcher.services().clipboard.setText(item->data.URL);
    else
        launcher.services().dialogs.showMessage(kNoSelection);
}

void OpenSearchHomePage(Launcher& launcher) { open(launcher, kSearchHomePage); }

void StartWebBrowser(Launcher& launcher) { open(launcher, "iexplore.exe"); }

void StartFileManager(Launcher& launcher) { open(launcher, kFileManagerProgram); }

void OpenPublisherSite(Launcher& launcher) { open(launcher, kPublisherSite); }

/*
 * Turns a launch command on an outline item into one action, chosen by the item's type and the
 * launch mode: a shell request through open or print, a clipboard copy, or a message.
 * BrowseNodeURL holds the per-type rules. LaunchItem adds the stamp, BrowseURL applies its own
 * narrower rules to the first selected item, and OpenURL runs BrowseNodeURL over the whole
 * selection. Every stamp goes through stamp, which writes AccessInfo and then reports the record
 * to the outline.
 */
#include "Launcher.h"

#include "notes/StoredNote.h"

#include "collection/AsciiText.h"
#include "collection/DisplayText.h"
#include "collection/ItemType.h"

#include <algorithm>
#include <cctype>

std::string GetAccessInfo(const Clock& clock) { return lastVisitedStamp(clock.dateText(), getTime(clock)); }

std::string mailAddress(std::string_view address) {
    // The scheme test ignores case, so "MAILTO:a@b" is passed on unchanged while "a@b" becomes
    // "mailto:a@b".
    const bool hasScheme = startsWithIgnoringCase(address, "mailto:");
    return hasScheme ? std::string(address) : "mailto:" + std::string(address);
}

std::string searchAddress(const std::string& phrase) { return kSearchAddressPrefix + phrase; }

void Launcher::open(const std::string& file, const std::string& parameters, const std::string& directory) {
    s_.shell.execute({"open", file, parameters, directory});
}

void Launcher::print(const LinkItem& item) { s_.shell.execute({"print", item.URL, item.Params, {}}); }

void Launcher::sorry() { s_.dialogs.showMessage(kUrlEmpty); }

void Launcher::stamp(Outline& tree, Node* item) {
    // The field is written before recordChanged so that the record already holds the new stamp
    // when it is reported.
    item->data.AccessInfo = GetAccessInfo(s_.clock);
    tree.recordChanged(item);
}

void Launcher::BrowseNodeURL(Outline& tree, Node* item, int mode) {
    if (!item)
        return;
    const LinkItem& d = item->data;
    const bool web = mode != LaunchMode::Embedded; // mode 1 opens no web item, folder or mail
    switch (d.ItemType) {
    case ItemType::File:
    case ItemType::Application:
    case ItemType::None:
        if (d.URL.empty())
            return sorry();
        return open(d.URL, d.Params, d.Dir);
    case ItemType::Url:
    case ItemType::SavedPage:
        if (d.URL.empty())
            return sorry();
        // In Embedded mode nothing opens here; NewBrowserWindow hands the browser program the "
        // -new " switch followed by the address.
        if (mode == LaunchMode::NewBrowserWindow)
            open(kBrowserProgram, kBrowserNewWindow + d.URL);
        else if (mode == LaunchMode::ShellDefault)
            open(d.URL);
        return;
    case ItemType::Folder:
        if (d.URL.empty())
            return sorry();
        if (web)
            open(kFileManagerProgram, kFileManagerFolder + d.URL, d.Dir);
        return;
    case ItemType::GoogleSearch:
        // A search with no phrase shows the message and returns before the stamp below.
        if (d.Name.empty())
            return sorry();
        if (mode == LaunchMode::NewBrowserWindow)
            open(kBrowserProgram, kBrowserNewWindow + searchAddress(d.Name));
        else if (mode == LaunchMode::ShellDefault)
            open(searchAddress(d.Name));
        // The search item is stamped even in Embedded mode, where nothing opens.
        return stamp(tree, item);
    case ItemType::Email:
        if (d.URL.empty())
            return sorry();
        if (web)
            open(mailAddress(d.URL), d.Params);
        return;
    case ItemType::Note:
        if (d.Text.empty())
            return;
        // A formatted note goes to the clipboard both as its plain text and as its HTML; an empty
        // note returns without any message.
        if (Notes::isFormatted(d.Text))
            s_.clipboard.setTextAndHtml(Notes::plainTextOf(d.Text), std::string(Notes::htmlOf(d.Text)));
        else
            s_.clipboard.setText(d.Text);
        return;
    case ItemType::Warning:
        if (d.Text.empty())
            return;
        if (Notes::isFormatted(d.Text))
            s_.dialogs.showFormattedMessage(std::string(Notes::htmlOf(d.Text)), Notes::plainTextOf(d.Text));
        else
            s_.dialogs.showMessage(displayText(d.Text));
        return;
    case ItemType::PrintJob:
        if (d.URL.empty())
            return sorry();
        // Printing ignores the mode.
        return print(d);
    default: // Group, AutoFill, CopyText and unknown types have no action
        return;
    }
}

void Launcher::LaunchItem(Outline& tree, Node* item, int mode) {
    if (!item)
        return;
    BrowseNodeURL(tree, item, mode);
    // For every other type the stamp follows even when BrowseNodeURL only showed the empty-URL
    // message or did nothing at all.
    if (item->data.ItemType != ItemType::GoogleSearch) // stamped already
        stamp(tree, item);
}

void Launcher::BrowseURL(Outline& tree, int mode) {
    if (!tree.focused()) {
        s_.dialogs.showMessage(kNoNodeSelected);
        return;
    }
    Node* item = tree.firstSelected();
    if (!item) // focused but nothing selected: there is nothing to launch
        return;
    const LinkItem& d = item->data;
    // These rules differ from BrowseNodeURL's. Web, folder and file items open only in
    // NewBrowserWindow mode, as the plain address with its parameters and no directory. Search
    // items open only in that mode and are not checked for an empty phrase. Print jobs print in
    // NewBrowserWindow and Embedded modes but not in ShellDefault.
    switch (d.ItemType) {
    case ItemType::Url:
    case ItemType::Folder:
    case ItemType::File:
    case ItemType::SavedPage:
        if (d.URL.empty())
            sorry();
        else if (mode == LaunchMode::NewBrowserWindow)
            open(d.URL, d.Params);
        break;
    case ItemType::Application:
    case ItemType::None:
        if (d.URL.empty())
            sorry();
        else
            open(d.URL, d.Params, d.Dir);
        break;
    case ItemType::GoogleSearch:
        if (mode == LaunchMode::NewBrowserWindow)
            open(kBrowserProgram, kBrowserNewWindow + searchAddress(d.Name));
        break;
    case ItemType::PrintJob:
        if (d.URL.empty())
            sorry();
        else if (mode == LaunchMode::NewBrowserWindow || mode == LaunchMode::Embedded)
            print(d);
        break;
    default: // Group, Email, Note, Warning, AutoFill, CopyText and unknown types: nothing but the stamp
        break;
    }
    // Reached for every type once an item is selected, including after the empty-URL message.
    stamp(tree, item);
}

void Launcher::OpenURL(Outline& tree, int mode) {
    if (tree.selectedCount() < 1) {
        s_.dialogs.showMessage(kNoNodeSelected);
        return;
    }
    // Each selected item is launched on its own; only search items get a stamp, since
    // BrowseNodeURL stamps nothing else.
    for (Node* item : tree.selectedNodes())
        BrowseNodeURL(tree, item, mode);
}

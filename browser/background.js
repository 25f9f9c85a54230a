// The extension's background: "Add Link to Wendelmoor" and "Add Page to Wendelmoor" in the context
// menus, and the address-bar keyword "wm", which lists Wendelmoor's best matches and launches the
// chosen one through Wendelmoor.
"use strict";

// The Chromium family runs this as a service worker, Firefox beside wendelmoor.js.
if (typeof importScripts === "function")
  importScripts("wendelmoor.js");

api.runtime.onInstalled.addListener(() => {
  api.contextMenus.create({ id: "add-link", title: "Add Link to Wendelmoor", contexts: ["link"] });
  api.contextMenus.create({ id: "add-page", title: "Add Page to Wendelmoor", contexts: ["page"] });
});

// The outcome on the toolbar button of the tab for a while: a tick, or "!" with the reason as its title.
async function showOutcome(tab, added, text) {
  if (!tab?.id)
    return;
  await api.action.setBadgeText({ tabId: tab.id, text: added ? "✓" : "!" });
  await api.action.setTitle({ tabId: tab.id, title: text });
  setTimeout(() => {
    api.action.setBadgeText({ tabId: tab.id, text: "" });
    api.action.setTitle({ tabId: tab.id, title: "Add to Wendelmoor" });
  }, added ? 3000 : 10000);
}

api.contextMenus.onClicked.addListener(async (info, tab) => {
  const request = info.menuItemId === "add-link"
    ? { request: "add", url: info.linkUrl, title: info.linkText ?? "" }
    : { request: "add", url: info.pageUrl ?? tab?.url, title: tab?.title ?? "" };
  try {
    const answer = await askWendelmoor(request);
    await showOutcome(tab, true, "Added to " + placeText(answer.path));
  } catch (error) {
    await showOutcome(tab, false, error.message);
  }
});

// The address bar: "wm" and words. What a suggestion puts into the address bar names its item.
let suggested = new Map();
let typed = "";

function escapeXml(text) {
  return text.replace(/[&<>"']/g, c => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" })[c]);
}

function describe(item) {
  const where = item.path ? " — " + item.path : "";
  if (!descriptionsAreXml)
    return item.name + where + (item.url ? "  " + item.url : "");
  return escapeXml(item.name + where) + (item.url ? " <url>" + escapeXml(item.url) + "</url>" : "");
}

api.omnibox.setDefaultSuggestion({ description: "Launch the best match in Wendelmoor" });

api.omnibox.onInputChanged.addListener(async (text, suggest) => {
  typed = text;
  const query = text.trim();
  if (!query)
    return suggest([]);
  try {
    const { items } = await askWendelmoor({ request: "find", query, limit: 8 });
    if (text !== typed)
      return; // a later key asked again
    const contents = new Map();
    const suggestions = [];
    for (const item of items) {
      let content = item.url || item.name;
      if (contents.has(content))
        content += " #" + item.id; // suggestions must differ
      contents.set(content, item.id);
      suggestions.push({ content, description: describe(item) });
    }
    suggested = contents;
    suggest(suggestions);
  } catch (error) {
    api.omnibox.setDefaultSuggestion({ description: descriptionsAreXml ? escapeXml(error.message) : error.message });
  }
});

api.omnibox.onInputEntered.addListener(async text => {
  try {
    let id = suggested.get(text);
    if (id === undefined) {
      const { items } = await askWendelmoor({ request: "find", query: text.trim(), limit: 1 });
      id = items[0]?.id;
    }
    if (id !== undefined)
      await askWendelmoor({ request: "launch", id });
  } catch (error) {
    console.error("Wendelmoor:", error.message);
  }
});

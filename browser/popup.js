// The toolbar button's popup: the page's title (editable), the group to put it in (those used last
// first, the others found by searching), "Add", and where the page is kept already.
"use strict";

const $ = id => document.getElementById(id);
const page = { url: "", title: "" };
let groups = []; // as "groups" answers them: those used last first, then the others in outline order
let groupsCut = false; // the answer left groups out (a very large collection): searches ask Wendelmoor
let searches = 0;

function say(text, problem = false) {
  $("status").textContent = text;
  $("status").classList.toggle("problem", problem);
}

// The page the popup is about: the active tab, or, where the popup was opened in a tab of its own,
// the tab used last before it.
async function pageTab() {
  const own = api.runtime.getURL("");
  const tabs = await api.tabs.query({ lastFocusedWindow: true });
  const active = tabs.find(tab => tab.active);
  if (active && !active.url?.startsWith(own))
    return active;
  return tabs.filter(tab => !tab.url?.startsWith(own))
    .sort((a, b) => (b.lastAccessed ?? 0) - (a.lastAccessed ?? 0))[0];
}

function groupLabel(group) {
  return group.path ? group.path + " › " + group.name : group.name;
}

// The groups that match the search, those used last first; "Inbox" stands for the group requests
// fill when no group is chosen, made when first needed.
function showGroups() {
  const words = $("group-search").value.toLowerCase().split(/\s+/).filter(Boolean);
  const holdsWords = label => words.every(word => label.toLowerCase().includes(word));
  // Where the answer was cut, Wendelmoor chose the groups for the search already.
  const matches = label => groupsCut || holdsWords(label);
  const select = $("group");
  const chosen = select.value;
  select.replaceChildren();
  const recent = document.createElement("optgroup");
  recent.label = "Used last";
  const all = document.createElement("optgroup");
  all.label = "All groups";
  const hasInbox = groups.some(group => !group.path && group.name === "Inbox");
  if (!hasInbox && holdsWords("Inbox"))
    all.append(new Option("Inbox", ""));
  for (const group of groups) {
    const label = groupLabel(group);
    if (matches(label))
      (group.recent ? recent : all).append(new Option(label, String(group.id)));
  }
  for (const part of [recent, all])
    if (part.children.length)
      select.append(part);
  select.value = chosen;
  if (select.selectedIndex < 0 && select.options.length)
    select.selectedIndex = 0;
}

// Where the popup has every group it searches them itself; else Wendelmoor does, as its find compares.
async function searchGroups() {
  if (!groupsCut)
    return showGroups();
  const search = ++searches;
  try {
    const answer = await askWendelmoor({ request: "groups", query: $("group-search").value });
    if (search === searches) {
      groups = answer.groups;
      showGroups();
    }
  } catch (error) {
    say(error.message, true);
  }
}

function showKept(item) {
  $("kept-text").textContent = "Already in " + placeText(item.path);
  $("kept").hidden = false;
  $("add").textContent = "Add Again";
  $("show").onclick = async () => {
    try {
      await askWendelmoor({ request: "show", id: item.id });
      say("Shown in Wendelmoor.");
    } catch (error) {
      say(error.message, true);
    }
  };
}

async function add() {
  const request = { request: "add", url: page.url, title: $("title").value };
  if ($("group").value)
    request.group = Number($("group").value);
  $("add").disabled = true;
  say("Adding…");
  try {
    const answer = await askWendelmoor(request);
    say("Added to " + placeText(answer.path) + ".");
    showKept({ id: answer.id, path: answer.path });
  } catch (error) {
    say(error.message, true);
  }
  $("add").disabled = false;
}

async function start() {
  const tab = await pageTab();
  page.url = tab?.url ?? "";
  page.title = tab?.title ?? "";
  $("title").value = page.title;
  if (!keepable(page.url))
    return say("Only web pages and files can be added to Wendelmoor.", true);
  try {
    const { found } = await askWendelmoor({ request: "lookup", url: page.url });
    const answer = await askWendelmoor({ request: "groups" });
    groups = answer.groups;
    groupsCut = answer.more === true;
    showGroups();
    if (found.length)
      showKept(found[0]);
    $("add").disabled = false;
    say(found.length ? "" : "Not in Wendelmoor yet.");
  } catch (error) {
    say(error.message, true);
  }
}

$("add").addEventListener("click", add);
$("title").addEventListener("keydown", event => {
  if (event.key === "Enter" && !$("add").disabled)
    add();
});
$("group-search").addEventListener("input", searchGroups);
start();

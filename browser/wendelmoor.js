// Talking to Wendelmoor through its messaging host ("org.wendelmoor.wendelmoor"), which hands each
// request to the Wendelmoor running on this computer and answers for it. Shared by the popup and the
// background script.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const wendelmoorHost = "org.wendelmoor.wendelmoor";
// Firefox shows omnibox descriptions as plain text, the Chromium family reads them as XML.
const descriptionsAreXml = typeof globalThis.browser?.runtime?.getBrowserInfo !== "function";

// The answer to one request; a refusal or a host that cannot be reached is thrown as an Error with a
// sentence for the user.
async function askWendelmoor(request) {
  let answer;
  try {
    answer = await api.runtime.sendNativeMessage(wendelmoorHost, request);
  } catch (error) {
    throw new Error(hostProblem(error));
  }
  if (!answer || answer.ok !== true)
    throw new Error(answer?.error ?? "Wendelmoor gave no answer.");
  return answer;
}

function hostProblem(error) {
  const text = String(error?.message ?? error);
  if (/no such native application|not found|forbidden/i.test(text))
    return "Wendelmoor is not connected to this browser: choose Service › Connect Browsers… in Wendelmoor, " +
           "then try again.";
  return "Wendelmoor could not be reached: " + text;
}

// Where an item is: its groups, or the top level.
function placeText(path) {
  return path ? path : "the top level";
}

// Pages worth keeping: those a launch can open again.
function keepable(url) {
  return /^(https?|ftp|file):/i.test(url ?? "");
}

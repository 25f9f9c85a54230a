#!/usr/bin/env python3
"""End-to-end: the extension in a real Firefox ESR (headless, a scratch profile kept off the network,
driven through Marionette on a loopback port), installed as a temporary add-on. "Connect Browsers…"
writes the manifest into the scratch home, a page is opened from a web server on the loopback address,
and the extension's popup (opened in a tab of its own) adds it: Firefox starts the messaging host,
which starts the program hidden, and the page arrives in its Inbox, as "lookup" then says; opened
again, the popup says where the page is kept.
usage: firefox_extension_test.py PROGRAM HOST MAKE_COLLECTION CONNECT_BROWSERS FIREFOX EXTENSION OFFLINE_PREFS"""

import base64
import functools
import hashlib
import http.server
import json
import os
import socket
import subprocess
import sys
import threading
import time

from browser_e2e import ScratchProgram, ask_once, fail

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from marionette import Marionette  # noqa: E402

program, host_binary, make_collection, connect_browsers, firefox, extension, offline_prefs = sys.argv[1:8]
extension = os.path.abspath(extension)
EXTENSION_ID = "wendelmoor@wendelmoor.org"
UUID = "6d1c2a8e-2f4b-4c55-9a7e-0b3f5e8d1c42"  # pinned, so that the popup's address is known
TITLE = "Kestrel Field Notes"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


scratch = ScratchProgram(program, host_binary, make_collection, ["Work", "Tools"])
server = None
marionette = None
try:
    # 1. Firefox keeps its profiles in ~/.config/mozilla on a new home, and reads the manifests of
    #    messaging hosts from ~/.mozilla, where "Connect Browsers…" writes. Chromium is there too.
    os.makedirs(os.path.join(scratch.env["XDG_CONFIG_HOME"], "mozilla"))
    os.makedirs(os.path.join(scratch.env["XDG_CONFIG_HOME"], "chromium"))
    connected = subprocess.run([connect_browsers, scratch.host, extension], env=scratch.env,
                               capture_output=True, text=True)
    if connected.returncode != 0 or "Firefox" not in connected.stdout:
        fail("Connect Browsers: %s %s" % (connected.stdout, connected.stderr))
    # The Chromium family knows the extension by an id made from the public key in its manifest.
    with open(os.path.join(extension, "manifest.json")) as source:
        key = base64.b64decode(json.load(source)["key"])
    chromium_id = "".join(chr(ord("a") + int(digit, 16)) for digit in hashlib.sha256(key).hexdigest()[:32])
    with open(os.path.join(scratch.env["XDG_CONFIG_HOME"], "chromium", "NativeMessagingHosts",
                           "org.wendelmoor.wendelmoor.json")) as manifest:
        allowed = json.load(manifest)["allowed_origins"]
    if allowed != ["chrome-extension://%s/" % chromium_id]:
        fail("the Chromium manifest allows %s, the extension's id is %s" % (allowed, chromium_id))

    # 2. A page on the loopback address.
    site = os.path.join(scratch.work, "site")
    os.makedirs(site)
    with open(os.path.join(site, "notes.html"), "w") as page:
        page.write("<!DOCTYPE html><html><head><title>%s</title></head><body>Notes</body></html>" % TITLE)
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *arguments):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page_url = "http://127.0.0.1:%d/notes.html" % server.server_address[1]

    # 3. Firefox, headless, on a scratch profile, with Marionette on a free loopback port.
    profile = os.path.join(scratch.work, "profile")
    os.makedirs(profile)
    port = free_port()
    with open(offline_prefs) as prefs, open(os.path.join(profile, "user.js"), "w") as user:
        user.write(prefs.read())
        user.write('user_pref("network.proxy.allow_hijacking_localhost", false);\n')  # the page's server
        user.write('user_pref("marionette.port", %d);\n' % port)
        user.write('user_pref("extensions.webextensions.uuids", %s);\n' % json.dumps(json.dumps({EXTENSION_ID: UUID})))
    log = open(os.path.join(scratch.work, "firefox.log"), "w")
    browser = subprocess.Popen([firefox, "--headless", "--no-remote", "--marionette", "-remote-allow-system-access",
                                "--profile", profile],
                               env=dict(scratch.env, MOZ_HEADLESS="1", MOZ_CRASHREPORTER_DISABLE="1"),
                               stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    scratch.children.append(browser)
    marionette = Marionette(port)
    marionette.command("WebDriver:NewSession", {"capabilities": {}})
    marionette.command("Addon:Install", {"path": extension, "temporary": True})
    marionette.command("WebDriver:Navigate", {"url": page_url})

    def popup_says(expected, seconds=45):
        """Waits for the popup's status line (or the "kept" line) to say something, bounded."""
        deadline = time.monotonic() + seconds
        said = None
        while time.monotonic() < deadline:
            # Nothing is said while the popup's page is still loading (its elements are not there yet).
            said = marionette.script("const status = document.getElementById('status');"
                                     " const kept = document.getElementById('kept');"
                                     " if (!status || !kept) return ['', ''];"
                                     " return [status.textContent,"
                                     " kept.hidden ? '' : document.getElementById('kept-text').textContent];")
            # A script run while the page is replaced answers nothing: nothing said yet either.
            if said and expected in said:
                return
            time.sleep(0.2)
        fail("the popup said %s, not %r" % (said, expected))

    # 4. The popup in a tab of its own, about the page's tab used before it.
    assert not scratch.program_processes()
    # Web content may not open an extension's page: the browser's own window opens the tab.
    page_tab = marionette.command("WebDriver:GetWindowHandle")["value"]
    marionette.command("Marionette:SetContext", {"value": "chrome"})
    marionette.script("gBrowser.selectedTab = gBrowser.addTab(arguments[0],"
                      " {triggeringPrincipal: Services.scriptSecurityManager.getSystemPrincipal()});",
                      "moz-extension://%s/popup.html" % UUID)
    marionette.command("Marionette:SetContext", {"value": "content"})
    popup_tab = [h for h in marionette.command("WebDriver:GetWindowHandles") if h != page_tab][0]
    marionette.command("WebDriver:SwitchToWindow", {"handle": popup_tab, "focus": True})
    popup_says("Not in Wendelmoor yet.")
    shown = marionette.script("return [document.getElementById('title').value,"
                              " [...document.getElementById('group').options].map(o => o.text)];")
    if shown != [TITLE, ["Inbox", "Work", "Tools"]]:
        fail("the popup shows %s" % shown)
    if [args[1:] for args in scratch.program_processes().values()] != [["--hidden"]]:
        fail("Firefox's host did not start the program hidden: %s" % scratch.program_processes())
    print("ok the popup asked the program, started hidden, about the page")

    marionette.command("WebDriver:ElementClick", {"id": marionette.element("#add")})
    popup_says("Added to Inbox.")
    found = ask_once(scratch.host, scratch.env, {"request": "lookup", "url": page_url})
    if [(f["name"], f["path"]) for f in found.get("found", [])] != [(TITLE, "Inbox")]:
        fail("lookup after Add: %s" % found)
    print("ok Add put the page into the Inbox")

    marionette.command("WebDriver:Refresh")
    popup_says("Already in Inbox")
    print("ok the popup says where the page is kept")
finally:
    if marionette:
        marionette.close()
    if server:
        server.shutdown()
    scratch.cleanup()

#!/usr/bin/env python3
"""End-to-end: the messaging host, run as a browser runs it, against the real program under an X
server. The program does not run at first, so the first request starts it hidden; then every request,
every kind of bad message, a message at and over the limit and the framing's pieces, each a row with
what its answer must say; the bad ones change nothing; what was added is in the collection file the
program saves. A host beside no program says so.
usage: browser_host_test.py PROGRAM HOST MAKE_COLLECTION DUMP_COLLECTION X11_STAND_INS"""

import json
import os
import shutil
import subprocess
import sys
import time

from browser_e2e import HostProcess, ScratchProgram, ask_once, fail, wait_for

MAX_REQUEST = 256 * 1024

program, host_binary, make_collection, dump_collection, stand_ins = sys.argv[1:6]
scratch = ScratchProgram(program, host_binary, make_collection, ["Work", "Tools"])
try:
    scratch.start_notification_area(stand_ins)
    host = HostProcess(scratch.host, scratch.env)
    scratch.children.append(host.process)

    # 1. Nothing runs: the first request starts the program, hidden.
    assert not scratch.program_processes()
    answer = host.ask({"request": "groups"})
    if [g["name"] for g in answer.get("groups", [])] != ["Work", "Tools"]:
        fail("groups while no program ran: %s" % answer)
    started = scratch.program_processes()
    if [args[1:] for args in started.values()] != [["--hidden"]]:
        fail("the program was not started hidden once: %s" % started)
    time.sleep(0.5)
    if scratch.main_window_shown():
        fail("the program started for a request showed its window")
    work = next(g["id"] for g in answer["groups"] if g["name"] == "Work")

    # 2. Every request, and every bad message, in one session of the host; "ids" keeps what answers named.
    ids = {}

    def remember(name, key="id"):
        return lambda a: ids.setdefault(name, a[key]) is not None

    def at_limit(request):
        body = json.dumps(request).encode()
        return body + b" " * (MAX_REQUEST - len(body))

    rows = [
        # (what, message (a dict, or bytes sent framed, or ("raw", bytes) sent as they are), check)
        ("add to the Inbox", {"request": "add", "url": "https://Kestrel.example/notes/", "title": "Kestrel notes"},
         lambda a: a["ok"] and a["path"] == "Inbox" and remember("notes")(a)),
        ("add to a group", {"request": "add", "url": "https://kestrel.example/tracker", "title": "", "group": work},
         lambda a: a["ok"] and a["path"] == "Work" and remember("tracker")(a)),
        ("lookup as the import compares", {"request": "lookup", "url": "HTTPS://KESTREL.EXAMPLE/notes"},
         lambda a: a["ok"] and [(f["id"], f["name"], f["path"]) for f in a["found"]] ==
         [(ids["notes"], "Kestrel notes", "Inbox")]),
        ("lookup of an address not kept", {"request": "lookup", "url": "https://kestrel.example/other"},
         lambda a: a == {"ok": True, "found": []}),
        ("find", {"request": "find", "query": "kestrel", "limit": 5},
         lambda a: a["ok"] and [(i["name"], i["url"], i["path"]) for i in a["items"]] ==
         [("Kestrel notes", "https://Kestrel.example/notes/", "Inbox"),
          ("https://kestrel.example/tracker", "https://kestrel.example/tracker", "Work")]),
        ("groups with the Inbox, the one used last first", {"request": "groups"},
         lambda a: [(g["name"], g.get("recent", False)) for g in a["groups"]] ==
         [("Work", True), ("Inbox", True), ("Tools", False)]),
        ("launch", lambda: {"request": "launch", "id": ids["tracker"]}, lambda a: a == {"ok": True}),
        ("not JSON", b"add https://kestrel.example/", lambda a: not a["ok"] and "not JSON" in a["error"]),
        ("not UTF-8", b'{"request":"add","url":"https://kestrel.example/\xff"}',
         lambda a: not a["ok"] and "not JSON" in a["error"]),
        ("a field of the wrong type", {"request": "add", "url": 7},
         lambda a: not a["ok"] and '"url" must be a string' in a["error"]),
        ("an unknown request", {"request": "delete", "id": 1},
         lambda a: not a["ok"] and 'The request "delete" is not known' in a["error"]),
        ("an unknown id", {"request": "show", "id": 99999},
         lambda a: not a["ok"] and "No item has the id 99999" in a["error"]),
        ("a group that is no group", lambda: {"request": "add", "url": "https://x.example/", "group": ids["notes"]},
         lambda a: not a["ok"] and "is not a group" in a["error"]),
        ("over the limit", ("raw", HostProcess.frame(b" " * (MAX_REQUEST + 1))),
         lambda a: not a["ok"] and "too long: 262145 bytes, at most 262144" in a["error"]),
        ("at the limit", at_limit({"request": "find", "query": "tracker"}),
         lambda a: a["ok"] and len(a["items"]) == 1),
        ("show", lambda: {"request": "show", "id": ids["notes"]}, lambda a: a == {"ok": True}),
    ]
    before_bad = None
    for what, message, check in rows:
        if what == "not JSON":
            before_bad = host.ask({"request": "find", "query": "kestrel", "limit": 100})
        message = message() if callable(message) else message
        if isinstance(message, tuple):
            host.write(message[1])
        else:
            host.send(message)
        answer = host.receive()
        if not check(answer):
            fail("%s: the answer was %s" % (what, json.dumps(answer)[:500]))
        print("ok " + what)
    if host.ask({"request": "find", "query": "kestrel", "limit": 100}) != before_bad:
        fail("a bad message changed the collection")
    wait_for(lambda: scratch.browser_calls() == ["https://kestrel.example/tracker"], 10,
             "the launch did not reach the browser: %s" % scratch.browser_calls())
    wait_for(scratch.main_window_shown, 10, "\"show\" did not bring the window out")

    # 3. The framing's pieces: two messages in one write, one in three writes; the answers keep their order.
    host.write(HostProcess.frame({"request": "lookup", "url": "https://kestrel.example/tracker"}) +
               HostProcess.frame({"request": "lookup", "url": "https://nowhere.example/"}))
    split = HostProcess.frame({"request": "find", "query": "notes"})
    for piece in (split[:2], split[2:9], split[9:]):
        host.write(piece)
        time.sleep(0.2)
    answers = [host.receive() for _ in range(3)]
    if [len(a.get("found", a.get("items", []))) for a in answers] != [1, 0, 1]:
        fail("pieces of the framing: %s" % answers)
    print("ok messages in one write and a message in pieces")
    if host.close() != 0:
        fail("the host did not end well when its input ended")
    print("ok the host ends with its input")

    # 4. A host beside no program says so, and nothing waits.
    lonely = os.path.join(scratch.work, "lonely")
    os.makedirs(lonely)
    shutil.copy2(scratch.host, lonely)
    answer = ask_once(os.path.join(lonely, "wendelmoor-host"), scratch.env, {"request": "groups"})
    if answer.get("ok") or "cannot be started" not in answer.get("error", ""):
        fail("a host beside no program answered %s" % answer)
    print("ok a host beside no program says so")

    # 5. What was added is in the file the program saves when it is asked to end.
    scratch.stop_programs()
    saved = subprocess.run([dump_collection, os.path.join(scratch.folder, "links.goto")],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    expected = ["Work", "  https://kestrel.example/tracker", "Tools", "Inbox", "  Kestrel notes"]
    if saved != expected:
        fail("the saved collection holds %s" % saved)
    print("ok the added items are saved")
finally:
    scratch.cleanup()

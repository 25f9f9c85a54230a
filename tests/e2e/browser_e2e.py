"""Shared by the end-to-end tests of the browser extension's roads: a scratch program folder holding
copies of the program and its messaging host beside it, a scratch home and runtime folder, a recording
stand-in for the web browser, and the programs started for it, ended at the end. Standard library only."""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from native_messaging import HostProcess, ask_once  # noqa: E402,F401


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


class ScratchProgram:
    def __init__(self, program, host, make_collection, names):
        self.work = tempfile.mkdtemp(prefix="wendelmoor-browser-")
        self.folder = os.path.join(self.work, "program")
        os.makedirs(os.path.join(self.folder, "Info"))
        self.program = os.path.join(self.folder, "wendelmoor")
        self.host = os.path.join(self.folder, "wendelmoor-host")
        shutil.copy2(program, self.program)
        shutil.copy2(host, self.host)
        subprocess.run([make_collection, os.path.join(self.folder, "links.goto")] + names, check=True)
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        for folder in (home, runtime, os.path.join(self.work, "bin"), os.path.join(self.work, "calls")):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        # The web browser the program launches web addresses with records the address.
        browser = os.path.join(self.work, "bin", "browser")
        with open(browser, "w") as script:
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + os.path.join(self.work, "calls", "browser") + "'\n")
        os.chmod(browser, stat.S_IRWXU)
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime,
                        BROWSER=browser + " %s", QT_QPA_PLATFORM="xcb")
        self.children = []

    def start_notification_area(self, stand_ins):
        """A stand-in notification area, so that a hidden program's window stays hidden."""
        tray = subprocess.Popen([stand_ins, "tray"], stdout=subprocess.PIPE, text=True, start_new_session=True)
        self.children.append(tray)
        if tray.stdout.readline().strip() != "ready":
            fail("the stand-in notification area did not start")

    def browser_calls(self):
        try:
            with open(os.path.join(self.work, "calls", "browser")) as calls:
                return calls.read().splitlines()
        except FileNotFoundError:
            return []

    def program_processes(self):
        """The programs running from the scratch folder, with their arguments."""
        found = {}
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink("/proc/%s/exe" % pid) == self.program:
                    with open("/proc/%s/cmdline" % pid, "rb") as line:
                        found[int(pid)] = [a.decode() for a in line.read().split(b"\0") if a]
            except OSError:
                pass
        return found

    def main_window_shown(self):
        """A window named "Wendelmoor" at least 450 pixels high: the main window, shown."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Wendelmoor$"],
                             capture_output=True, text=True).stdout.split()
        for window in ids:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                      capture_output=True, text=True).stdout
            height = [int(line[7:]) for line in geometry.splitlines() if line.startswith("HEIGHT=")]
            if height and height[0] >= 450:
                return True
        return False

    def stop_programs(self):
        """Asks the programs to end (they save first), and kills what is left after 10 seconds."""
        pids = list(self.program_processes())
        for pid in pids:
            os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.program_processes():
            time.sleep(0.1)
        for pid in self.program_processes():
            os.kill(pid, signal.SIGKILL)

    def cleanup(self):
        for child in self.children:
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except OSError:
                pass
        self.stop_programs()
        shutil.rmtree(self.work, ignore_errors=True)

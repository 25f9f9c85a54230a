#!/usr/bin/env bash
# End-to-end: a collection exported by the real program ("--export") is imported by a real Firefox
# ESR (headless, a scratch profile, its first start importing the file), and Firefox's places.sqlite
# is read back the way "Import Bookmarks…" reads it: while Firefox runs, when its newest rows are
# still in places.sqlite-wal, and after it ended. Every network setting of the profile points at a
# closed port on the loopback address and Firefox's own services are off, so nothing leaves the
# machine.
# usage: firefox_round_trip_test.sh PROGRAM ROUND_TRIP_HELPER FIREFOX
set -euo pipefail
program=$1 helper=$2 firefox=$3
offline_prefs=$(dirname "$0")/../support/firefox_offline_prefs.js

work=$(mktemp -d)
firefox_pid=
cleanup() {
    # Firefox and its content processes form a process group of their own.
    [ -n "$firefox_pid" ] && kill -9 -- "-$firefox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/firefox.log" ] && tail -n 20 "$work/firefox.log" >&2
    exit 1
}

# 1. The program exports its collection without a display.
mkdir -p "$work/program/Info" "$work/profile" "$work/home"
cp "$program" "$work/program/wendelmoor"
"$helper" make "$work/program/links.goto"
env -u DISPLAY -u WAYLAND_DISPLAY "$work/program/wendelmoor" --export "$work/bookmarks.html" >"$work/export.log" 2>&1 ||
    fail "--export failed: $(cat "$work/export.log")"

# 2. Firefox imports the file on the first start of the profile.
{
    cat "$offline_prefs"
    echo "user_pref(\"browser.places.importBookmarksHTML\", true);"
    echo "user_pref(\"browser.bookmarks.file\", \"$work/bookmarks.html\");"
} >"$work/profile/user.js"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    MOZ_CRASHREPORTER_DISABLE=1 MOZ_HEADLESS=1 \
    setsid "$firefox" --headless --no-remote --profile "$work/profile" about:blank >"$work/firefox.log" 2>&1 &
firefox_pid=$!

# Firefox writes "Bookmarks Menu" as the folder the file's entries go to. It keeps no descriptions,
# and it writes addresses in its own form: scheme and host in lower case, "/" after a bare host, the
# characters outside ASCII of a path percent-encoded.
expected="+ Bookmarks Menu
  + Work
    - Tracker & <Board> <https://tracker.example/?a=1&b=2> [x,y,z]
    - Captured tab <https://captured.example/page>
    + Deeper
      - Läsning — ünïcødé <https://read.example/%C3%BC>
    - Ann <mailto:ann@example.org>
  - Upper <https://upper.example/Path>
  - Without a scheme <https://www.example.org/>
  + Empty named
  - café <https://www.google.com/search?q=caf%C3%A9>"

# 3. Read while Firefox runs, as soon as the import is complete (the tags come last).
places=$work/profile/places.sqlite
found=
for _ in $(seq 240); do
    kill -0 "$firefox_pid" 2>/dev/null || fail "Firefox ended by itself"
    if [ -f "$places" ] && found=$("$helper" read "$places" 2>&1) && [ "$found" = "$expected" ]; then
        break
    fi
    sleep 0.25
done
[ "$found" = "$expected" ] || fail "while Firefox runs the import reads:
$found
expected:
$expected"
[ -s "$places-wal" ] || fail "Firefox's newest rows were not in places.sqlite-wal, so the read proves nothing"
kill -0 "$firefox_pid" 2>/dev/null || fail "Firefox ended before the read"
echo "ok read while Firefox runs"

# 4. Read after Firefox ended (asked to, as a desktop session's end asks it).
kill -TERM "$firefox_pid"
for _ in $(seq 120); do
    kill -0 "$firefox_pid" 2>/dev/null || break
    sleep 0.25
done
kill -0 "$firefox_pid" 2>/dev/null && fail "Firefox did not end within 30 s"
wait "$firefox_pid" 2>/dev/null || true
firefox_pid=
found=$("$helper" read "$places" 2>&1) || fail "after Firefox ended the import fails: $found"
[ "$found" = "$expected" ] || fail "after Firefox ended the import reads:
$found"
echo "ok read after Firefox ended"

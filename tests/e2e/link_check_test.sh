#!/usr/bin/env bash
# End-to-end: checking the links of a collection, against the link test server on a loopback port
# and local files in the scratch folder. The command line without a display: its lines, its exit
# statuses and a dead link confirmed a day later. The window under the virtual X server: the three
# mending commands, each taken back by one Ctrl+Z in the main window.
# usage: link_check_test.sh PROGRAM LINK_COLLECTION SERVER_SCRIPT
set -euo pipefail
program=$1 link_collection=$2 server_script=$3

source "$(dirname "$0")/e2e_common.sh"

/usr/bin/python3 "$server_script" --hosts 127.0.0.1 >"$work/server" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do grep -q '^ready' "$work/server" && break; sleep 0.1; done
grep -q '^ready' "$work/server" || fail "the link test server did not start: $(cat "$work/server")"
web="http://127.0.0.1:$(awk '$1 == "127.0.0.1" { print $2 }' "$work/server")"

mkdir -p "$work/program/Info" "$work/local/folder"
cp "$program" "$work/program/wendelmoor"
echo text >"$work/local/file.txt"
printf '#!/bin/sh\n' >"$work/local/tool" && chmod 755 "$work/local/tool"
printf '#!/bin/sh\n' >"$work/local/plain.txt" && chmod 644 "$work/local/plain.txt"
local="$work/local"
tab=$'\t'

# Writes a collection from lines "LEVEL TYPE NAME ADDRESS" (fields separated by '|').
collection() { # FILE LINES
    tr '|' '\t' <<<"$2" | "$link_collection" make "$1"
}

# Runs the check without a display: prints the lines, the exit status last.
check_links() { # ARGUMENTS...
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$work/program/wendelmoor" --check-links "$@" \
        >"$work/out" 2>"$work/errors" || status=$?
    echo "$status"
}

collection "$work/links.goto" "0|0|Web|
1|1|Fine|$web/ok
1|1|Moved|$web/moved
1|1|Moved twice|$web/moved-308
1|1|Loop|$web/loop
1|1|Temporary to missing|$web/temporary-to-missing
1|1|Missing|$web/missing
1|1|Gone|$web/gone
1|1|Login|$web/login
1|1|Forbidden|$web/forbidden
1|1|Slow down|$web/slow-down
1|1|Error|$web/error
1|1|Unavailable|$web/unavailable
1|1|No HEAD|$web/no-head
1|1|Huge|$web/huge
1|1|Nowhere|http://nowhere.invalid/
1|1|Malformed|http://exa mple.org/
1|8|A note|
0|0|Local|
1|2|Folder|$local/folder
1|2|Missing folder|$local/no-folder
1|3|File|$local/file.txt
1|3|Missing file|$local/no-file.txt
1|4|Program|$local/tool
1|4|Not a program|$local/plain.txt
1|10|Print job|$local/no-file.txt"

expected="OK|200|Web › Fine|$web/ok|-|-
Moved|301|Web › Moved|$web/moved|$web/ok|-
Moved|308|Web › Moved twice|$web/moved-308|$web/ok|-
Failing|-|Web › Loop|$web/loop|$web/loop-2|-
Dead|404|Web › Temporary to missing|$web/temporary-to-missing|$web/missing|-
Dead|404|Web › Missing|$web/missing|-|-
Dead|410|Web › Gone|$web/gone|-|-
Blocked|401|Web › Login|$web/login|-|-
Blocked|403|Web › Forbidden|$web/forbidden|-|-
Blocked|429|Web › Slow down|$web/slow-down|-|-
Failing|500|Web › Error|$web/error|-|-
Failing|503|Web › Unavailable|$web/unavailable|-|-
OK|200|Web › No HEAD|$web/no-head|-|-
OK|200|Web › Huge|$web/huge|-|-
Dead|-|Web › Nowhere|http://nowhere.invalid/|-|-
Dead|-|Web › Malformed|http://exa mple.org/|-|-
OK|-|Local › Folder|$local/folder|-|-
Missing|-|Local › Missing folder|$local/no-folder|-|-
OK|-|Local › File|$local/file.txt|-|-
Missing|-|Local › Missing file|$local/no-file.txt|-|-
OK|-|Local › Program|$local/tool|-|-
Missing|-|Local › Not a program|$local/plain.txt|-|-
Missing|-|Local › Print job|$local/no-file.txt|-|-"

# 1. Every kind of answer, one line each, without a display; something is dead: status 1.
status=$(check_links "$work/links.goto")
[ "$status" = 1 ] || fail "--check-links ended with $status, expected 1: $(cat "$work/errors")"
[ "$(tr '\t' '|' <"$work/out")" = "$expected" ] ||
    fail "--check-links wrote:$(echo; tr '\t' '|' <"$work/out")$(echo; echo expected:; echo "$expected")"
[ ! -s "$work/errors" ] || fail "--check-links wrote errors: $(cat "$work/errors")"
grep -q "^$web/missing${tab}Dead${tab}404" "$work/links.health" || fail "the results were not kept beside the collection"
echo "ok --check-links reports every kind of answer"

# 2. Two days later the same results are confirmed (the kept check times are moved back two days).
awk -F'\t' -v OFS='\t' 'NR > 1 { $4 -= 172800; $5 -= 172800; if ($6 > 0) $6 -= 172800 } { print }' \
    "$work/links.health" >"$work/moved-back" && mv "$work/moved-back" "$work/links.health"
status=$(check_links "$work/links.goto")
[ "$status" = 1 ] || fail "the second check ended with $status"
confirmed=$(echo "$expected" | sed 's/|-$/|confirmed/')
[ "$(tr '\t' '|' <"$work/out")" = "$confirmed" ] || fail "the second check wrote:$(echo; tr '\t' '|' <"$work/out")"
echo "ok a result two days old is confirmed"

# 3. Exit statuses: 0 when nothing needs attention, 2 for a collection that cannot be read.
collection "$work/fine.goto" "0|1|Fine|$web/ok
0|2|Folder|$local/folder"
status=$(check_links "$work/fine.goto")
[ "$status" = 0 ] || fail "a healthy collection ended with $status"
[ "$(wc -l <"$work/out")" = 2 ] || fail "a healthy collection wrote: $(cat "$work/out")"
head -c 300 /dev/urandom >"$work/damaged.goto"
status=$(check_links "$work/damaged.goto")
[ "$status" = 2 ] || fail "a damaged collection ended with $status"
grep -q "cannot be checked" "$work/errors" || fail "a damaged collection said: $(cat "$work/errors")"
status=$(check_links)
[ "$status" = 2 ] || fail "a program folder without links.goto ended with $status"
grep -q "links.goto" "$work/errors" || fail "a missing links.goto said: $(cat "$work/errors")"
status=$(check_links "$work/no-such.goto")
[ "$status" = 2 ] || fail "a missing collection ended with $status"
"$work/program/wendelmoor" --help | grep -q -- "--check-links" || fail "--help does not list --check-links"
echo "ok exit statuses"

# 4. The window: Update Moved Addresses on "Old site", Mark on "Dead page", Delete on "Good", then
#    some Ctrl+Z in the main window; the collection written on closing shows what each undid.
row() { echo $((179 + 20 * $1)); }
mend_then_undo() { # UNDOS
    rm -f "$work/program/links.health"
    collection "$work/program/links.goto" "0|0|Links|
1|1|Old site|$web/moved
1|1|Dead page|$web/missing
1|1|Good|$web/ok"
    "$work/program/wendelmoor" >"$work/log" 2>&1 &
    local pid=$! window checker
    pids+=("$pid")
    window=$(program_window) || fail "no window appeared"
    xdotool windowfocus --sync "$window"
    xdotool mousemove 400 "$(row 0)" click 1
    sleep 0.3
    xdotool key --clearmodifiers ctrl+shift+alt+l
    for _ in $(seq 100); do [ -f "$work/program/links.health" ] && break; sleep 0.1; done
    [ -f "$work/program/links.health" ] || fail "the check did not end"
    checker=$(timeout 10 xdotool search --sync --onlyvisible --name '^Check Links$' | head -n 1) ||
        fail "no check window appeared"
    xdotool windowfocus --sync "$checker"
    for k in Home alt+u Down alt+m; do
        xdotool key --clearmodifiers "$k"
        sleep 0.4
    done
    xdotool key --clearmodifiers Return  # the colour chooser takes the colour it offers
    sleep 0.4
    xdotool windowfocus --sync "$checker"
    for k in Down alt+d; do
        xdotool key --clearmodifiers "$k"
        sleep 0.4
    done
    xdotool windowfocus --sync "$window"
    for _ in $(seq "$1"); do
        xdotool key --clearmodifiers ctrl+z
        sleep 0.3
    done
    xdotool key --clearmodifiers ctrl+q
    wait_exit "$pid"
    "$link_collection" dump "$work/program/links.goto"
}

original="Links  0
  Old site $web/moved 0
  Dead page $web/missing 0
  Good $web/ok 0"
cases=(
    "0|Links  0
  Old site $web/ok 0
  Dead page $web/missing a0a0ff"
    "1|Links  0
  Old site $web/ok 0
  Dead page $web/missing a0a0ff
  Good $web/ok 0"
    "3|$original"
)
for c in "${cases[@]}"; do
    undos=${c%%|*}
    found=$(mend_then_undo "$undos")
    [ "$found" = "${c#*|}" ] || fail "after the mending commands and $undos Ctrl+Z the collection holds:
$found"
    echo "ok the mending commands and $undos Ctrl+Z"
done
echo "7 passed, 0 failed"

#!/usr/bin/env bash
# End-to-end: the note pane on the real program under a virtual X server, driven by xdotool, as a
# table of roads. Each row starts the program on a URL item "Alpha" and a Warning item "Beta", walks
# its road and closes with Ctrl+Q; then the collection file holds the note (or the log shows what a
# launched Warning said).
# usage: notes_test.sh PROGRAM MAKE_LAUNCH_COLLECTION DUMP_COLLECTION
set -euo pipefail
program=$1 make_launch_collection=$2 dump_collection=$3

source "$(dirname "$0")/e2e_common.sh"
passed=0

row() { echo $((179 + 20 * $1)); }

start() {
    rm -rf "$work/program"
    mkdir -p "$work/program/Info"
    cp "$program" "$work/program/wendelmoor"
    "$make_launch_collection" "$work/program/links.goto" "1|Alpha|https://example.org/" "9|Beta"
    "$work/program/wendelmoor" >"$work/log" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=$(main_window) || fail "$road: no window appeared"
    xdotool windowfocus --sync "$window"
}
click_row() { xdotool mousemove 400 "$(row "$1")" click 1 sleep 0.3; }

# One road: click an item's row, F8, type the text, then the steps ("click:N" clicks row N, "shown:TEXT"
# waits for a message box saying TEXT and closes it, anything else is a key), Ctrl+Q; then the item's
# line in the file written must match the pattern.
walk() { # ROAD ROW TEXT "STEPS" PATTERN
    road=$1
    start
    click_row "$2"
    xdotool key --clearmodifiers F8 sleep 0.3 type --delay 20 "$3"
    sleep 0.2
    for step in $4; do
        case $step in
        click:*) click_row "${step#click:}" ;;
        shown:*) expect_logged 0 "message: ${step#shown:}" "$road" && answer_message ;;
        *) xdotool key --clearmodifiers "$step" sleep 0.2 ;;
        esac
    done
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait_exit "$pid" "$road: the program did not end"
    local line
    line=$("$dump_collection" --notes "$work/program/links.goto" | sed -n "$(($2 + 1))p")
    # shellcheck disable=SC2053 # the pattern is a glob
    [[ $line == $5 ]] || fail "$road: the file holds \"$line\""
    echo "ok $road"
    passed=$((passed + 1))
}

tab=$'\t'
walk "F8, type, click the next item: the note is the comment" \
    0 "Call Anna" "click:1" "Alpha${tab}text=${tab}note=Call Anna"
walk "F8, type, select all, Ctrl+B, F8: the note is stored formatted" \
    0 "Bold words" "ctrl+a ctrl+b F8" "Alpha${tab}text=${tab}note=<!--wendelmoor formatted note-->*font-weight:700*Bold words*"
walk "a Warning: F8, type, F8, Enter shows the text written" \
    1 "Mind the step" "F8 Return shown:Mind" "Beta${tab}text=Mind the step${tab}note="
walk "F8, type, click the next item, Ctrl+Z: the edit is taken back" \
    0 "Mistake" "click:1 ctrl+z" "Alpha${tab}text=${tab}note="

echo "$passed passed, 0 failed"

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
# The line of an item in the file written: "NAME<tab>text=TEXT<tab>note=COMMENT".
item_line() { "$dump_collection" --notes "$work/program/links.goto" | sed -n "$1p"; }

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
keys() { for k in "$@"; do xdotool key --clearmodifiers "$k" sleep 0.2; done; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.2; }
finish() {
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait_exit "$pid" "$road: the program did not end"
}

road="F8, type, click the next item: the note is the comment"
start
click_row 0
keys F8
type_text "Call Anna"
click_row 1
finish
[ "$(item_line 1)" = $'Alpha\ttext=\tnote=Call Anna' ] || fail "$road: $(item_line 1)"
echo "ok $road"; passed=$((passed + 1))

road="F8, type, select all, Ctrl+B, F8: the note is stored formatted"
start
click_row 0
keys F8
type_text "Bold words"
keys ctrl+a ctrl+b F8
finish
line=$(item_line 1)
case $line in
*"note=<!--wendelmoor formatted note-->"*font-weight:700*Bold\ words*) ;;
*) fail "$road: $line" ;;
esac
echo "ok $road"; passed=$((passed + 1))

road="a Warning: F8, type, F8, Enter shows the text written"
start
click_row 1
keys F8
type_text "Mind the step"
keys F8 Return
expect_logged 0 "message: Mind the step" "$road"
answer_message
finish
[ "$(item_line 2)" = $'Beta\ttext=Mind the step\tnote=' ] || fail "$road: $(item_line 2)"
echo "ok $road"; passed=$((passed + 1))

road="F8, type, click the next item, Ctrl+Z: the edit is taken back"
start
click_row 0
keys F8
type_text "Mistake"
click_row 1
keys ctrl+z
finish
[ "$(item_line 1)" = $'Alpha\ttext=\tnote=' ] || fail "$road: $(item_line 1)"
echo "ok $road"; passed=$((passed + 1))

echo "$passed passed, 0 failed"

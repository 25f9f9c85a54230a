#!/usr/bin/env bash
# End-to-end: every road a file comes in by × every kind of file, on the real program under a virtual
# X server. On each road the program lives, says what happened (what a message box shows also goes
# to standard error, which the test reads), keeps the open collection unless the new one opened (the
# lock file beside a collection tells which one is open), and leaves no stray lock or recovery file.
# The collection list's road is walked by the window tests: its tab is hidden in the window.
# usage: arrival_test.sh PROGRAM MAKE_COLLECTION DUMP_COLLECTION HOLD_LOCK X11_STAND_INS
set -euo pipefail
program=$1 make_collection=$2 dump_collection=$3 hold_lock=$4 stand_ins=$5

source "$(dirname "$0")/e2e_common.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0 skipped=0
ok() { echo "ok $1 × $2"; passed=$((passed + 1)); }
skip() { echo "skipped $1 × $2 (${3:-the superuser reads every file})"; skipped=$((skipped + 1)); }

# What a collection road makes of each kind: "opened", "recovered", "new", or the refusal's words.
outcome() {
    case $1 in
    good | link) echo opened ;;
    cut) echo recovered ;;
    text | empty) echo "is not a Wendelmoor collection" ;;
    missing) echo new ;;
    folder) echo "Is a directory" ;;
    unreadable) echo "Permission denied" ;;
    locked) echo "is open in another Wendelmoor" ;;
    esac
}
checksum() { { md5sum <"$1"; } 2>/dev/null || true; }
# The lock file that says FILE is open: beside the file a link names.
lock_of() { if [ -L "$1" ]; then echo "$(readlink -f "$1").lock"; else echo "$1.lock"; fi; }

# The stand-in holding a lock ends, giving it back.
release_holder() {
    [ -n "${holder:-}" ] && kill "$holder" 2>/dev/null && wait "$holder" 2>/dev/null || true
    holder=
}
fresh() {
    release_holder
    rm -rf "$work/program" "$work/files"
    mkdir -p "$work/program/Info" "$work/files"
    cp "$program" "$work/program/wendelmoor"
    "$make_collection" "$work/program/links.goto" Open
    : >"$work/log"
}
start() { # ARGUMENTS...
    "$work/program/wendelmoor" "$@" >>"$work/log" 2>&1 &
    pid=$!
    pids+=("$pid")
}
alive() { kill -0 "$pid" 2>/dev/null || fail "$1 × $2: the program died"; }
quit() {
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait_exit "$pid"
}
# No lock of a program that ended and no recovery or unsaved-work file but the ones ALLOWED (a pattern).
no_strays() { # ROAD KIND [ALLOWED]
    local strays
    release_holder
    strays=$(find "$work/program" "$work/files" \( -name '*.lock' -o -name '*.recovered*' -o -name '*.unsaved*' \) |
        grep -v -e "${3:-^$}" || true)
    [ -z "$strays" ] || fail "$1 × $2 left behind: $strays"
}

# After FILE of KIND came in on a running program's ROAD, with OPEN the lock of the collection open
# before: the outcome, said and seen in the locks. Sets $open to the lock of what is open now.
expect_arrival() { # ROAD KIND FILE MARK
    local road=$1 kind=$2 file=$3 mark=$4 expected
    expected=$(outcome "$kind")
    case $expected in
    opened)
        for _ in $(seq 50); do [ -f "$(lock_of "$file")" ] && break; sleep 0.1; done
        [ -f "$(lock_of "$file")" ] || fail "$road × $kind: $file was not opened"
        ! log_since "$mark" | grep -q "wendelmoor: error" || fail "$road × $kind: $(log_since "$mark")"
        open=$(lock_of "$file")
        ;;
    recovered)
        expect_logged "$mark" "not enough data" "$road × $kind"
        answer_message
        [ -f "$file.lock" ] || fail "$road × $kind: the damaged file is not held"
        open=$file.lock
        ;;
    *)
        expect_logged "$mark" "$expected" "$road × $kind"
        answer_message
        [ -f "$open" ] || fail "$road × $kind: the open collection ($open) was left"
        [ "$kind" = locked ] || [ ! -e "$(lock_of "$file")" ] || fail "$road × $kind: $file was locked"
        ;;
    esac
    alive "$road" "$kind"
}

# 1-2. Start-up (the data folder's links.goto of each kind) and the command line with no program
#      running (FILE of each kind): the window opens on what could be opened, or on nothing.
for road in start-up command-line; do
    for kind in "${kinds[@]}"; do
        if skipped_kind "$kind"; then skip "$road" "$kind" && continue; fi
        fresh
        file=$work/program/links.goto arguments=()
        if [ "$road" = command-line ]; then
            file=$work/files/$kind.goto arguments=("$file")
        fi
        rm -rf "$file"
        make_kind "$kind" "$file"
        before=$(checksum "$file")
        if [ "$road" = command-line ] && { [ "$kind" = missing ] || [ "$kind" = folder ]; }; then
            status=0
            "$work/program/wendelmoor" "$file" >"$work/log" 2>&1 || status=$?
            [ "$status" -eq 2 ] || fail "$road × $kind ended with status $status"
            grep -qE "does not exist|is a folder" "$work/log" || fail "$road × $kind: $(cat "$work/log")"
            no_strays "$road" "$kind"
            ok "$road" "$kind"
            continue
        fi
        window=
        start "${arguments[@]}"
        expected=$(outcome "$kind")
        case $expected in
        opened | new) ;;
        recovered) expect_logged 0 "not enough data" "$road × $kind" && answer_message ;;
        *) expect_logged 0 "$expected" "$road × $kind" && answer_message ;;
        esac
        window=$(main_window) || fail "$road × $kind: no window appeared"
        case $expected in
        opened | new | recovered) [ -f "$(lock_of "$file")" ] || fail "$road × $kind: $file is not held" ;;
        *) [ ! -e "$(lock_of "$file")" ] || [ "$kind" = locked ] || fail "$road × $kind: a refused file was locked" ;;
        esac
        quit
        case $expected in
        opened) [ "$(checksum "$file")" = "$before" ] || fail "$road × $kind: the file changed" ;;
        new) [ "$("$dump_collection" "$file")" = "" ] || fail "$road × $kind: no new collection was written" ;;
        recovered) "$dump_collection" "$(dirname "$file")/$kind.recovered.goto" 2>/dev/null | grep -q Cut ||
            "$dump_collection" "$(dirname "$file")/links.recovered.goto" | grep -q Cut ||
            fail "$road × $kind: the recovery file does not hold what was read" ;;
        *) [ "$(checksum "$file")" = "$before" ] || fail "$road × $kind: the refused file changed" ;;
        esac
        ! grep -q "question:" "$work/log" || fail "$road × $kind: closing asked, with nothing done"
        no_strays "$road" "$kind" "\.recovered\.goto$"
        ok "$road" "$kind"
    done
done

# 3. "Open": the file dialog takes existing files only, so a missing file and a folder do not come in.
fresh
start
window=$(main_window) || fail "no window appeared"
open=$work/program/links.goto.lock
for kind in text empty unreadable locked cut good link; do
    if skipped_kind "$kind"; then skip Open "$kind" && continue; fi
    file=$work/files/$kind.goto
    make_kind "$kind" "$file"
    mark=$(log_mark)
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+o
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Open$' | head -n 1) || fail "Open × $kind: no dialog"
    xdotool windowfocus --sync "$dialog" type "$file"
    xdotool key --clearmodifiers Return
    expect_arrival Open "$kind" "$file" "$mark"
    ok Open "$kind"
done
quit
no_strays Open all "cut\.recovered\.goto$"

# 4-5. A second start handing FILE to the running program, its window shown or hidden in the
#      notification area (a stand-in one), and "--import FILE" handed over the same way.
"$stand_ins" tray >"$work/tray.out" &
pids+=($!)
for _ in $(seq 100); do grep -q ready "$work/tray.out" 2>/dev/null && break; sleep 0.1; done
for road in handed-over hidden-handed-over; do
    fresh
    if [ "$road" = hidden-handed-over ]; then
        window=none
        start --hidden
        for _ in $(seq 100); do [ -f "$work/program/links.goto.lock" ] && break; sleep 0.1; done
    else
        start
        window=$(main_window) || fail "no window appeared"
    fi
    open=$work/program/links.goto.lock
    for kind in text empty folder missing unreadable locked cut good link; do
        if skipped_kind "$kind"; then skip "$road" "$kind" && continue; fi
        file=$work/files/$kind.goto
        make_kind "$kind" "$file"
        mark=$(log_mark)
        status=0
        "$work/program/wendelmoor" "$file" >>"$work/log" 2>&1 || status=$?
        if [ "$kind" = missing ] || [ "$kind" = folder ]; then
            [ "$status" -eq 2 ] || fail "$road × $kind: the second start ended with $status"
            alive "$road" "$kind"
        else
            [ "$status" -eq 0 ] || fail "$road × $kind: the second start ended with $status: $(log_since "$mark")"
            window=$(main_window) || fail "$road × $kind: the window did not come back"
            expect_arrival "$road" "$kind" "$file" "$mark"
        fi
        ok "$road" "$kind"
    done
    quit
    no_strays "$road" all "cut\.recovered\.goto$"
done

# 6. "--import FILE" of each kind of bookmark file while a program runs: what can be imported is
#    handed to it, which says what came in; a file that cannot be is refused by the later start itself,
#    on standard error; as it is without a running program, before any window opens.
fresh
start
window=$(main_window) || fail "no window appeared"
bookmarks='<!DOCTYPE NETSCAPE-Bookmark-file-1>
<DL><p>
<DT><H3>Reading</H3>
<DL><p>
<DT><A HREF="https://news.example/">News</A>
<DT><A HREF="https://more.example/">More</A>
</DL><p>
</DL><p>'
for kind in good cut text empty missing folder unreadable link; do
    if skipped_kind "$kind"; then skip --import "$kind" && continue; fi
    file=$work/files/$kind.html
    case $kind in
    good) printf '%s\n' "$bookmarks" >"$file" ;;
    cut) printf '%s' "$bookmarks" | head -c 120 >"$file" ;;
    link) printf '%s\n' "$bookmarks" >"$file.target" && ln -s "$file.target" "$file" ;;
    *) make_kind "$kind" "$file" ;;
    esac
    mark=$(log_mark)
    status=0
    "$work/program/wendelmoor" --import "$file" >>"$work/log" 2>&1 || status=$?
    case $kind in
    missing | folder) [ "$status" -eq 2 ] || fail "--import × $kind ended with $status" ;;
    good | cut | link)
        expect_logged "$mark" "Imported" "--import × $kind"
        answer_message
        ;;
    *)
        [ "$status" -eq 1 ] || fail "--import × $kind ended with $status"
        expect_logged "$mark" "$kind.html\" cannot be read" "--import × $kind"
        ;;
    esac
    alive --import "$kind"
    ok --import "$kind"
done
quit
[ "$("$dump_collection" "$work/program/links.goto" | grep -c '^Bookmarks file')" -eq 3 ] ||
    fail "--import: the collection holds: $("$dump_collection" "$work/program/links.goto")"
printf 'not bookmarks\n' >"$work/files/alone.html"
status=0
env -u DISPLAY "$work/program/wendelmoor" --import "$work/files/alone.html" >"$work/log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "alone.html" "$work/log" || fail "--import without a program: $status $(cat "$work/log")"
no_strays --import all
ok "--import without a running program" text

# 7. "Restore Backup…": the backups of the open collection, one of each kind, newest first; a folder
#    is not listed, and a backup deleted while the list is shown is reported. Their stamps lie ahead,
#    so that the backups the program makes meanwhile come after them in the list.
fresh
mkdir -p "$work/program/Backups"
second=7
for kind in good cut text empty link missing folder; do
    make_kind "$kind" "$work/program/Backups/links 2099-01-01 00.00.0$second.goto"
    [ "$kind" = missing ] && "$make_collection" "$work/program/Backups/links 2099-01-01 00.00.0$second.goto" Missing
    second=$((second - 1))
done
# The link's target lies beside the backups under a name that is no backup's.
mv "$work/program/Backups/links 2099-01-01 00.00.03.goto.target" "$work/program/linked.goto"
ln -sf "$work/program/linked.goto" "$work/program/Backups/links 2099-01-01 00.00.03.goto"
start
window=$(main_window) || fail "no window appeared"
row=0
for kind in good cut text empty link missing; do
    mark=$(log_mark)
    xdotool windowfocus --sync "$window" mousemove 15 10 click 1
    sleep 0.3
    xdotool key --clearmodifiers Down Down Down Down Down Down Return
    list=$(timeout 10 xdotool search --sync --onlyvisible --name '^Restore Backup$' | head -n 1) ||
        fail "Restore Backup × $kind: no list"
    [ "$kind" = missing ] && rm "$work/program/Backups/links 2099-01-01 00.00.02.goto"
    keys=()
    for _ in $(seq "$row"); do keys+=(Down); done
    sleep 0.2
    xdotool windowfocus --sync "$list" key --clearmodifiers --delay 80 "${keys[@]}" Return
    case $kind in
    good | link) sleep 0.5 && ! log_since "$mark" | grep -q "wendelmoor: error" || fail "Restore Backup × $kind: $(log_since "$mark")" ;;
    *)
        expect_logged "$mark" "was not restored" "Restore Backup × $kind"
        answer_message
        ;;
    esac
    alive "Restore Backup" "$kind"
    ok "Restore Backup" "$kind"
    row=$((row + 1))
done
quit
[ "$("$dump_collection" "$work/program/links.goto")" = Linked ] ||
    fail "Restore Backup: the collection holds $("$dump_collection" "$work/program/links.goto")"
no_strays "Restore Backup" all
echo "$passed passed, 0 failed, $skipped skipped"

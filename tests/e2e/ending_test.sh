#!/usr/bin/env bash
# End-to-end: every road the program ends by × every kind of pending change, on the real program
# under a virtual X server with a stand-in session manager. Afterwards the file (or the recovery
# file) holds the change, or the user was asked (what a question asks also goes to standard error,
# which the test reads).
# usage: ending_test.sh PROGRAM MAKE_COLLECTION DUMP_COLLECTION X11_STAND_INS SESSION_MANAGER_STAND_IN
set -euo pipefail
program=$1 make_collection=$2 dump_collection=$3 stand_ins=$4 session_manager=$5

source "$(dirname "$0")/e2e_common.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0

# The session manager, told what to do through a pipe; what it hears goes to $work/session.
mkfifo "$work/session-in"
"$session_manager" <"$work/session-in" >>"$work/session" 2>&1 &
pids+=($!)
exec 3>"$work/session-in"
for _ in $(seq 50); do grep -q SESSION_MANAGER= "$work/session" && break; sleep 0.1; done
session_address=$(sed -n 's/^SESSION_MANAGER=//p' "$work/session")
[ -n "$session_address" ] || fail "the session manager did not start: $(cat "$work/session")"
session_heard() { # TEXT: waits up to 10 s for the session manager to hear it
    for _ in $(seq 100); do grep -q -- "$1" "$work/session" && return 0; sleep 0.1; done
    fail "$road × $kind: the session manager did not hear \"$1\": $(cat "$work/session")"
}

names() { "$dump_collection" "$1" 2>/dev/null | grep -v '^filler$' | tr '\n' ' ' || true; }

# Starts the program on a fresh folder whose links.goto fits the kind of change; sets $pid, $window.
start() { # KIND
    rm -rf "$work/program"
    mkdir -p "$work/program/Info"
    cp "$program" "$work/program/wendelmoor"
    case $1 in
    untitled) printf 'Shopping: milk, bread\n' >"$work/program/links.goto" ;;
    background) "$make_collection" "$work/program/links.goto" Alpha Beta Gamma @200000 ;;
    recovered) "$make_collection" "$work/program/links.goto" Alpha Beta Gamma && truncate -s -20 "$work/program/links.goto" ;;
    *) "$make_collection" "$work/program/links.goto" Alpha Beta Gamma ;;
    esac
    : >"$work/log" && : >"$work/session"
    SESSION_MANAGER=$session_address "$work/program/wendelmoor" >>"$work/log" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=
    case $1 in
    untitled) expect_logged 0 "is not a Wendelmoor collection" "start" ;;
    recovered) expect_logged 0 "not enough data" "start" ;;
    esac
    if [ "$1" = recovered ] && [ "$road" = "SIGTERM during a message" ]; then return 0; fi
    case $1 in untitled | recovered) answer_message ;; esac
    window=$(main_window) || fail "$road × $1: no window appeared"
    session_heard registered
}

# Makes the kind of change the row is about.
change() { # KIND
    xdotool windowfocus --sync "$window"
    case $1 in
    command | untitled)
        xdotool mousemove 400 179 click 1 sleep 0.3 key --clearmodifiers ctrl+d
        ;;
    title)
        xdotool mousemove 400 179 click 1 sleep 0.3 mousemove 580 135 click --repeat 3 1 sleep 0.2
        xdotool key --clearmodifiers ctrl+a type Typed
        ;;
    note)
        xdotool mousemove 400 179 click 1 sleep 0.3 key --clearmodifiers F8 sleep 0.3 type "Typed note"
        ;;
    background)
        # The first change's automatic save starts within about 2 s; the second change comes while it
        # writes its temporary file.
        xdotool mousemove 400 179 click 1 sleep 0.3 key --clearmodifiers ctrl+d
        for _ in $(seq 400); do compgen -G "$work/program/links.goto.??????" >/dev/null && break; sleep 0.01; done
        xdotool mousemove 400 179 click 1 key --clearmodifiers ctrl+d
        ;;
    recovered) ;; # what was read is the change: the recovery file does not hold it yet
    esac
    sleep 0.2
}

# What the files hold afterwards when the change was kept.
expect_kept() { # KIND
    case $1 in
    command) [ "$(names "$work/program/links.goto")" = "Beta Gamma " ] ;;
    title) [ "$(names "$work/program/links.goto")" = "Typed Beta Gamma " ] ;;
    note) [ "$("$dump_collection" --notes "$work/program/links.goto" | head -n 1)" = $'Alpha\ttext=\tnote=Typed note' ] ;;
    background) [ "$(names "$work/program/links.goto")" = "Gamma " ] ;;
    untitled) [ -f "$work/program/links.unsaved.goto" ] && [ "$("$dump_collection" "$work/program/links.unsaved.goto" | wc -l)" -eq 0 ] &&
        [ "$(head -c 8 "$work/program/links.goto")" = "Shopping" ] ;;
    recovered) [ "$(names "$work/program/links.recovered.goto" | cut -d' ' -f1)" = Alpha ] ;;
    esac || fail "$road × $1: the change was not kept: links.goto holds \"$(names "$work/program/links.goto")\"; $(ls "$work/program")"
}
# The program ends normally (status 0) within 10 s.
expect_end() { # KIND
    local status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$road × $1: the program did not end"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$road × $1: the program ended with status $status"
}
# The user was asked what becomes of the work; "Cancel" keeps the program open, and a termination
# signal then keeps the work in the data folder.
expect_asked() { # KIND
    expect_logged 0 "question: The changes made since the start are not saved to a collection" "$road × $1"
    answer_message Escape
    kill -0 "$pid" 2>/dev/null || fail "$road × $1: \"Cancel\" did not keep the program open"
    kill -TERM "$pid"
    expect_end "$1"
    expect_kept "$1"
}

kinds=(command title note background untitled recovered)
roads=("Ctrl+Q" "close button" "SIGTERM" "SIGTERM during a message" "SIGKILL after 3 s" "logout")
for road in "${roads[@]}"; do
    for kind in "${kinds[@]}"; do
        start "$kind"
        [ -n "$window" ] && change "$kind"
        case $road in
        "Ctrl+Q" | "close button")
            if [ "$road" = "Ctrl+Q" ]; then
                xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
            else
                "$stand_ins" close "$window"
            fi
            if [ "$kind" = untitled ]; then expect_asked "$kind"; else expect_end "$kind" && expect_kept "$kind"; fi
            ;;
        "SIGTERM")
            kill -TERM "$pid"
            expect_end "$kind"
            expect_kept "$kind"
            ;;
        "SIGTERM during a message")
            if [ "$kind" != recovered ]; then
                xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+o
                timeout 10 xdotool search --sync --onlyvisible --name '^Open$' >/dev/null || fail "$road × $kind: no dialog"
            fi
            kill -TERM "$pid"
            expect_end "$kind"
            expect_kept "$kind"
            ;;
        "SIGKILL after 3 s")
            sleep 3
            kill -KILL "$pid"
            wait "$pid" 2>/dev/null || true
            expect_kept "$kind"
            ;;
        "logout")
            echo "logout any" >&3
            if [ "$kind" = untitled ]; then
                session_heard interact-request
                expect_logged 0 "question:" "$road × $kind"
                answer_message Escape
                session_heard "interact-done cancel=1"
                session_heard "save-done success=0"
                kill -0 "$pid" 2>/dev/null || fail "$road × $kind: the cancelled logout ended the program"
                echo "logout none" >&3 # a logout that cannot wait: the work goes to the data folder
                session_heard "save-done success=1"
            else
                session_heard "save-done success=1"
                ! grep -q interact-request "$work/session" || fail "$road × $kind: asked to interact with nothing to ask"
            fi
            expect_end "$kind"
            expect_kept "$kind"
            ;;
        esac
        echo "ok $road × $kind"
        passed=$((passed + 1))
    done
done

# A logout whose save fails (the data folder is gone) is cancelled, and the program says why.
road=logout kind="failed save"
start command
change command
rm -rf "$work/program"
echo "logout any" >&3
session_heard interact-request
expect_logged 0 "error: Cannot create file" "$road × $kind"
answer_message
session_heard "interact-done cancel=1"
kill -0 "$pid" 2>/dev/null || fail "$road × $kind: the cancelled logout ended the program"
kill -KILL "$pid"
echo "ok $road × $kind"
passed=$((passed + 1))
echo "$passed passed, 0 failed"

# Sourced by the end-to-end scripts: a scratch folder $work, removed at exit together with the
# processes listed in $pids; a failure that shows the program's log; waiting for the program's window
# and for its end; recording stand-ins for the programs it starts.

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; [ -f "$work/log" ] && cat "$work/log" >&2; exit 1; }

# Prints the first visible window named "Wendelmoor", waiting up to 20 s for one.
program_window() { timeout 20 xdotool search --sync --onlyvisible --name '^Wendelmoor$' | head -n 1; }

# Waits up to 10 s for a process to end by itself; otherwise kills it and fails.
wait_exit() { # PID [FAILURE]
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null || true; return 0; }
        sleep 0.1
    done
    kill -9 "$1"
    fail "${2:-the program did not end}"
}

# Writes a stand-in program that appends its arguments, one a line, to $work/calls/NAME; with "pwd"
# it writes its working folder first.
recording_program() { # PATH NAME [pwd]
    mkdir -p "$work/calls"
    {
        echo '#!/bin/sh'
        [ "${3:-}" = pwd ] && echo "pwd -P >> '$work/calls/$2'"
        echo "for a in \"\$@\"; do printf '%s\n' \"\$a\" >> '$work/calls/$2'; done"
    } > "$1"
    chmod +x "$1"
}

# Waits up to 10 s until $work/calls/NAME holds the expected lines.
expect_call() { # NAME EXPECTED
    local file="$work/calls/$1"
    for _ in $(seq 100); do
        [ -f "$file" ] && [ "$(cat "$file")" = "$2" ] && return 0
        sleep 0.1
    done
    [ -f "$file" ] || fail "$1 was not started"
    fail "$1 was started with: $(cat "$file"), expected: $2"
}

# The bytes the program's log has now: what it writes after an action starts there.
log_mark() { stat -c %s "$work/log" 2>/dev/null || echo 0; }
# What the log holds since a mark.
log_since() { tail -c +$(($1 + 1)) "$work/log"; }

# Waits up to 10 s for the log to say TEXT after MARK; fails with WHAT otherwise.
expect_logged() { # MARK TEXT WHAT
    for _ in $(seq 100); do
        log_since "$1" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    fail "$3: the program did not say \"$2\"; it said: $(log_since "$1")"
}

# The program's visible windows named so, as "ID WIDTH HEIGHT" lines: the main window is the tall
# one (at least 450 pixels), a message box is lower, a notification area icon is small.
named_windows() {
    xdotool search --onlyvisible --name '^Wendelmoor$' 2>/dev/null | while read -r id; do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" && echo "$id $WIDTH $HEIGHT"
    done || true
}
# Prints the main window once it is shown, waiting up to 20 s.
main_window() {
    local id
    for _ in $(seq 200); do
        id=$(named_windows | awk '$3 >= 450 { print $1; exit }')
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}

# Closes the message box the program shows with Return (or KEY), waiting up to 10 s for it.
answer_message() { # [KEY]
    local box
    for _ in $(seq 100); do
        box=$(named_windows | awk '$2 >= 100 && $3 < 450 { print $1 }' | tail -n 1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box appeared"
    xdotool windowfocus --sync "$box" key --clearmodifiers "${1:-Return}"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Wendelmoor$' 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the message box did not close"
}

# Writes a file of a kind at PATH: a good collection, one cut short, a text file, an empty file, none,
# a folder, one without read permission, one another program holds (its holder's pid in $holder), a
# symbolic link to a good collection (beside it, "PATH.target").
make_kind() { # KIND PATH
    case $1 in
    good) "$make_collection" "$2" Good ;;
    cut) "$make_collection" "$2" Cut "Cut off" && truncate -s -20 "$2" ;;
    text) printf 'Shopping: milk, bread\n' >"$2" ;;
    empty) : >"$2" ;;
    missing) rm -rf "$2" ;;
    folder) mkdir -p "$2" ;;
    unreadable) "$make_collection" "$2" Private && chmod 000 "$2" ;;
    locked)
        "$make_collection" "$2" Held
        "$hold_lock" "$2" >"$work/held" &
        holder=$!
        pids+=("$holder")
        for _ in $(seq 50); do grep -q held "$work/held" 2>/dev/null && return 0; sleep 0.1; done
        fail "the lock of $2 was not taken"
        ;;
    link) "$make_collection" "$2.target" Linked && ln -s "$2.target" "$2" ;;
    esac
}
kinds=(good cut text empty missing folder unreadable locked link)

# Kinds a road cannot be given (the superuser reads every file).
skipped_kind() { [ "$1" = unreadable ] && [ "$(id -u)" -eq 0 ]; }

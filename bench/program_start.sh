#!/usr/bin/env bash
# The whole program's start to its visible main window under a virtual X server, with an empty
# collection and with large ones of both sample shapes (links, everyday), five runs each, so that one
# can be read against the other:
#   bench/program_start.sh [BUILD] [ITEMS...]      (defaults: build-bench, 100000 300000)
# Each collection runs from a scratch program folder holding a copy of the program and a links.goto.
# For every run it prints the seconds to the window and the program's resident memory then and two
# seconds later; for every collection the median time over the empty start's, and the median memory
# growth over the empty start's (at the window, and two seconds later) against the file's size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100000 300000)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/no-programs"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Five starts of the program in FOLDER; sets the medians of the time and of both memory readings.
# Every start reads the collection as it was made: a run that ends saves it (the everyday sample has
# items coming due while it runs) with a backup, and that is given back as it was. The disk is
# flushed before each start, so that no start is measured while the last one's bytes are written.
measure() {
    local folder=$1 times=() now=() later=() line
    for _ in 1 2 3 4 5; do
        if [[ -f "$folder/links.goto.made" ]]; then
            cp "$folder/links.goto.made" "$folder/links.goto"
            rm -rf "$folder/Backups"
        fi
        sync
        # No programs on PATH: the everyday sample's items launched at a time of day that comes during
        # a run must not open browsers and mail programs on the machine.
        line=$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb PATH="$scratch/no-programs" \
            "$build/bench/program_start" "$folder/wendelmoor")
        read -r t m l <<<"$line"
        times+=("$t")
        now+=("$m")
        later+=("$l")
    done
    echo "  runs (s, KiB at the window, KiB 2 s later): $(paste -d' ' <(printf '%s\n' "${times[@]}") \
        <(printf '%s\n' "${now[@]}") <(printf '%s\n' "${later[@]}") | tr '\n' ';')"
    medianTime=$(median "${times[@]}")
    medianNow=$(median "${now[@]}")
    medianLater=$(median "${later[@]}")
}

prepare() {
    local folder=$1
    mkdir -p "$folder/Info"
    cp "$build/program/wendelmoor" "$folder/"
    cp "$build"/program/*.rbs "$folder/" 2>/dev/null || true
}

prepare "$scratch/empty"
echo "empty collection:"
measure "$scratch/empty"
emptyTime=$medianTime emptyNow=$medianNow emptyLater=$medianLater
echo "  median ${emptyTime} s, ${emptyNow} KiB at the window, ${emptyLater} KiB later"

for shape in links everyday; do
    for items in "${sizes[@]}"; do
        folder="$scratch/$shape-$items"
        prepare "$folder"
        "$build/bench/program_start" --sample "$items" "$folder/links.goto" "$shape"
        cp "$folder/links.goto" "$folder/links.goto.made"
        fileKiB=$(($(stat -c %s "$folder/links.goto") / 1024))
        echo "$items items, $shape ($fileKiB KiB file):"
        measure "$folder"
        awk -v t="$medianTime" -v et="$emptyTime" -v m="$medianNow" -v em="$emptyNow" -v l="$medianLater" \
            -v el="$emptyLater" -v f="$fileKiB" 'BEGIN {
                printf "  median %.3f s = %.2fx the empty start; memory over the empty start / file: %.2fx at the window, %.2fx 2 s later\n",
                    t, t / et, (m - em) / f, (l - el) / f }'
    done
done

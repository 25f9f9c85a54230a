#!/usr/bin/env bash
# Checks the conventions of ARCHITECTURE.md that a tool can check: every C++ source is formatted as
# .clang-format says, and clang-tidy finds nothing with the checks of .clang-tidy in the program's
# libraries' sources (read through the compile-commands database of the build in build/).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "These changes are not formatted: run clang-format -i on the files above." >&2
    exit 1
fi

# The program's libraries below the widgets. The tests, benchmarks and fuzz harnesses follow the same
# style but are not tidied, and neither are src/ui and src/app: each of their files parses all of Qt
# Widgets, which takes half the time of a whole run (past three minutes) for code that is mostly layout
# and wiring, walked by the window tests. Headers are checked through the sources that include them.
if ! run-clang-tidy -quiet -p build -j2 -extra-arg=-Wno-unknown-warning-option "^$PWD/src/(?!ui/|app/).*\.cpp$" \
    >build/clang-tidy.log 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' build/clang-tidy.log | grep -E "(warning|error):" | sort -u >&2
    echo "clang-tidy found the faults above (the whole log: build/clang-tidy.log)." >&2
    exit 1
fi

#!/usr/bin/env bash
# Instructions per simulated frame, counted by callgrind inside Runtime::frame only (no start-up,
# no scene file reading at start), for the autoplayer's games of each level and for the idle menu.
# Stable from run to run, unlike times on a shared machine.
#   cmake --preset release && cmake --build --preset release --target mirrorstep
#   bench/callgrind_frames.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
binary=build/release/mirrorstep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # label, then the program's arguments
    local label=$1
    shift
    printf '{"version": 1, "ints": {"unlocked": 0, "unlocked2": 0}, "floats": {}}\n' \
        >"$work/settings.json"
    local report
    report=$(valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        --toggle-collect='runtime::Runtime::frame(float)' \
        "$binary" --headless --data-dir "$work" --report "$@" 2>/dev/null)
    local frames instructions
    frames=$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' <<<"$report")
    instructions=$(sed -n 's/^summary: *//p' "$work/out")
    echo "$label: $frames frames, $instructions instructions, $((instructions / frames)) per frame"
}

for level in easy hard crazy; do
    count "$level, $rounds rounds from the menu" --bot --level "$level" --bot-rounds "$rounds"
done
count "menu, idle" --scene Menu --frames 3600

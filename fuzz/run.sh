#!/usr/bin/env bash
# Runs one libFuzzer target from the `fuzz` preset for a while over a scratch copy of its corpus.
#   fuzz/run.sh scene|settings|command_line [SECONDS] [PROCESSES]
# Findings land in build/fuzz/findings/<target>/; minimise one with
#   build/fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=100000 FILE
# and add it to fuzz/corpus/<target>/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?target: scene, settings or command_line}
seconds=${2:-600}
processes=${3:-2}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j6 --target "fuzz_$target" >/dev/null
work=build/fuzz/work/$target
findings=build/fuzz/findings/$target
mkdir -p "$work" "$findings"
cp -n fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
exec build/fuzz/fuzz/fuzz_"$target" "$work" -dict=fuzz/dict/"$target".dict \
  -max_total_time="$seconds" -fork="$processes" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -close_fd_mask=3 \
  -artifact_prefix="$findings"/ -print_final_stats=1

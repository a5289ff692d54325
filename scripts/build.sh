#!/usr/bin/env bash
# Configures and builds one CMake preset for ./play and ./test. Says what it is doing, keeps the
# whole output in build/<preset>-build.log, and when configuring or building fails prints the
# messages from that log (the compiler's errors, without the progress lines) and exits 1.
# Usage: scripts/build.sh PRESET [TARGET...]   (MIRRORSTEP_JOBS overrides the job count)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
jobs=${MIRRORSTEP_JOBS:-$(nproc)}
log="build/$preset-build.log"
mkdir -p build

if [ -f "build/$preset/build.ninja" ]; then
  echo "== $preset build: what changed since the last one (log: $log)"
else
  echo "== $preset build: the first one takes about a minute (log: $log)"
fi

if ! cmake --preset "$preset" >"$log" 2>&1; then
  echo "== configuring the $preset build failed:" >&2
  cat "$log" >&2
  exit 1
fi
configured=$(wc -l <"$log")

if ! cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" >>"$log" 2>&1; then
  echo "== the $preset build failed:" >&2
  # Ninja's "[12/120] Building ..." lines say only what ran; what failed follows "FAILED:".
  tail -n +"$((configured + 1))" "$log" | grep -v -E '^\[[0-9]+/[0-9]+\] ' | head -n 300 >&2 || true
  echo "== whole log: $log" >&2
  exit 1
fi

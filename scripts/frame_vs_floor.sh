#!/usr/bin/env bash
# The game's frame beside the cheapest full-screen frame (a clear and one blended textured quad,
# ../shared/tools/frame-floor/), in one run, on one software-GL thread at 540x960: the machine is
# shared, so only figures taken side by side compare. Prints per scene the game's median frame,
# the floor's taken just before it, and their ratio.
# Usage: scripts/frame_vs_floor.sh [ROUNDS=2] [FRAMES=200]   (needs build/release/mirrorstep)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-2}
frames=${2:-200}
floor_src=${FRAME_FLOOR_SRC:-../shared/tools/frame-floor/floor.c}
[ -f "$floor_src" ] || floor_src=/work/shared/tools/frame-floor/floor.c
game=build/release/mirrorstep
floor=build/frame-floor
[ -x "$game" ] || { echo "build the release game first: scripts/build.sh release mirrorstep" >&2; exit 1; }
if [ ! -x "$floor" ] || [ "$floor_src" -nt "$floor" ]; then
  gcc -O2 "$floor_src" -o "$floor" $(sdl2-config --cflags --libs) -lGLESv2
fi

export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

printf '%-12s %10s %10s %7s\n' scene "game ms" "floor ms" ratio
for ((round = 1; round <= rounds; ++round)); do
  for scene in Menu SampleScene CrazyScene; do
    floor_ms=$("$floor" 1 "$frames" | sed -n 's/^layers 1: \([0-9.]*\) ms\/frame$/\1/p')
    game_ms=$("$game" --scene "$scene" --frames "$frames" --size 540x960 --seed 3 --report \
      --data-dir "$data" 2>/dev/null |
      python3 -c 'import json, sys; print("%.2f" % json.load(sys.stdin)["render"]["medianMs"])')
    printf '%-12s %10s %10.2f %6.2fx\n' "$scene" "$game_ms" "$floor_ms" \
      "$(python3 -c "print($game_ms / $floor_ms)")"
  done
done

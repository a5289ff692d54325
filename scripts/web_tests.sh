#!/usr/bin/env bash
# The browser tests of the phone build: builds the web-test preset (the page exposes the play
# state to the test), installs playwright-core and puppeteer-core from tests/web/package-lock.json
# when one is missing (no browser is downloaded: the browsers are Debian's), and plays the game in
# Debian's Chromium as a phone, then tries the stored progress under faults (damage, a second tab,
# a full or blocked storage), a phone held sideways, the mouse on a laptop with a touch screen, the
# sound through a stalled main thread, keyboard play alone and reduced motion; then the walk-through and the
# storage faults again in WebKitGTK and in Firefox ESR (each on its own Xvfb). An engine whose
# browser is missing or does not start is skipped with one line.
# Usage: scripts/web_tests.sh [SCREENSHOT_DIR]
# MIRRORSTEP_WEB_TESTS=chromium runs only the Chromium part, =engines only the other engines'
# (./test runs the Chromium part beside a build and the other engines' walks on a quiet machine:
# Firefox's page now and then stops answering for over 10 s while a build shares two cores).
set -euo pipefail
part=${MIRRORSTEP_WEB_TESTS:-all}
cd "$(dirname "$0")/.."
scripts/build.sh web-test
if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/puppeteer-core ]; then
  echo "== installing playwright-core and puppeteer-core for the browser tests (npm ci)"
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
if [ "$part" = engines ]; then
  :
elif [ ! -x /usr/bin/chromium ] && ! command -v chromium >/dev/null; then
  echo "== browser tests in Chromium SKIPPED: Chromium is not installed and could not be (apt-get install chromium)"
else
  echo "== browser tests (Chromium, phone 390x844 at pixel ratio 3, touch)"
  node tests/web/run.mjs build/web-test/site "$@"
  echo "== browser tests of a phone held sideways (844x390, touch)"
  node tests/web/landscape.mjs build/web-test/site "$@"
  echo "== browser tests of the stored progress under faults"
  node tests/web/storage.mjs build/web-test/site
  echo "== browser tests of the mouse (a laptop with a touch screen)"
  node tests/web/mouse.mjs build/web-test/site
  echo "== browser tests of the sound (the audio worklet through a stalled main thread)"
  node tests/web/sound.mjs build/web-test/site
  echo "== browser tests of keyboard play (phone 390x844 and laptop 1280x720, keys only)"
  node tests/web/keyboard.mjs build/web-test/site "$@"
  echo "== browser tests of reduced motion (prefers-reduced-motion: reduce)"
  node tests/web/motion.mjs build/web-test/site
fi
# The other engines' drivers can stall on a loaded machine (a call that never answers): each walk
# has a time limit, and a walk that fails or stalls is walked once more in a fresh browser, so a
# second failure is the game's.
walk_engine() {
  timeout -k 10 240 node tests/web/engine_walk.mjs "$1" build/web-test/site && return 0
  echo "# $1: the walk failed or stalled; once more in a fresh browser"
  timeout -k 10 240 node tests/web/engine_walk.mjs "$1" build/web-test/site
}
[ "$part" = chromium ] && exit 0
echo "== browser tests in WebKitGTK (phone 390x844 at pixel ratio 3; its driver clicks for touches)"
walk_engine webkit
echo "== browser tests in Firefox ESR (phone 390x844 at pixel ratio 3, touch)"
walk_engine firefox

#!/usr/bin/env bash
# The browser tests of the phone build: builds the web-test preset (the page exposes the play
# state to the test), installs playwright-core from tests/web/package-lock.json when it is
# missing, and plays the game in Debian's Chromium as a phone, then tries the stored progress under
# faults (damage, a second tab, a full or blocked storage), a phone held sideways, then the mouse
# on a laptop with a touch screen, then the sound through a stalled main thread, then keyboard
# play alone, then reduced motion. Without Chromium it says so in one line and passes.
# Usage: scripts/web_tests.sh [SCREENSHOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh web-test
if [ ! -x /usr/bin/chromium ] && ! command -v chromium >/dev/null; then
  echo "== browser tests SKIPPED: Chromium is not installed and could not be (apt-get install chromium)"
  exit 0
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "== installing playwright-core for the browser tests (npm ci)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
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
echo "== browser tests of reduced motion (prefers-reduced-motion, phone 390x844)"
node tests/web/motion.mjs build/web-test/site "$@"

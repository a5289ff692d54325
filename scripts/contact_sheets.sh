#!/usr/bin/env bash
# Contact sheets of every scene and panel of the phone build at five screen shapes (390x844,
# 360x640, 768x1024, 844x390 and a 1280x720 window), for a person to look at before calling a
# look done. Builds the web-test preset, photographs each state in Debian's Chromium, then lays
# each shape's pictures out in one sheet (imagemagick's montage) beside the single pictures.
# Usage: scripts/contact_sheets.sh [OUT_DIR]   (default build/contact-sheets)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/contact-sheets}")
scripts/build.sh web-test
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$out"
node tests/web/contact_sheets.mjs build/web-test/site "$out"
for folder in "$out"/*/; do
  shape=$(basename "$folder")
  montage -font DejaVu-Sans -label '%t' "$folder"*.png -geometry 360x360+8+8 -tile 5x -background '#20262e' \
    -fill white "$out/sheet-$shape.png"
done
echo "contact sheets in $out"

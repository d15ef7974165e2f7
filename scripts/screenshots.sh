#!/usr/bin/env bash
# Renders the board pictures in docs/ with the headless driver: levels 1, 15, 50 and 62 fully
# built, and the walkers' headings of level 15 up close (ImageMagick's convert). Run after a
# change to the art or the board: bash scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exe="$build/ninecells"
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A store that has seen every first-steps caption (turn/first_steps.cpp), so the boards stand
# alone.
seen=""
for kind in exit rock walker spikes chaser torch jar switch water cannon teleport ice diagonal \
  blind slow ghost chest blast; do
  seen+="seen$kind 1\n"
done
for level in 1 15 50 62; do
  printf "ninecells-settings 1\nCurrentLevel %s\nswipe 1\n$seen" "$level" > "$tmp/settings.txt"
  # A saved level is built 3.25 s after the scene starts and settles within 0.6 s.
  printf 'wait 4.5\nscreenshot %s\n' "docs/level-$level.png" |
    "$exe" run --headless --settings "$tmp/settings.txt" --script -
done
# The walkers' headings up close: the four walkers of level 15, each with its arrow.
if command -v convert > /dev/null; then
  convert docs/level-15.png -crop 500x420+300+900 +repage docs/headings.png
fi
echo "screenshots: docs/level-{1,15,50,62}.png, docs/headings.png"

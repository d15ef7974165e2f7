#!/usr/bin/env bash
# Renders the pictures of the Mine tab in docs/ with the headless driver: the editor with a board
# being painted (its fault marked), a proof in progress with its bar, the share view of a proven
# level, and My levels with a level made and one received. Run after a change to their layout:
#   bash scripts/maker_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exe="$build/ninecells"
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A board of the editor's new room: a rock, a walker heading north, water, a jar, a lit torch
# and a second exit (the fault the editor marks), painted by taps.
paint() {
  local code=$1
  shift
  echo "press MakerTile$code"
  for cell in "$@"; do echo "press MakerCell$cell"; done
}
{
  printf 'wait 4\nkey escape\nwait 1\npress MenuButton4\npress MakerNew\n'
  paint 0 28 29 30 47 48
  paint 12 40
  paint 13 22 22
  paint 11 56 57
  paint 30 16
  paint 8 10
  paint 2 64
  printf 'wait 0.2\nscreenshot docs/maker-editor.png\n'
  # The fault taken back, then proved: the bar a few batches in, then done and kept.
  printf 'press MakerUndo\npress MakerUndo\npress MakerProve\nframes 4\nscreenshot docs/maker-proving.png\n'
  printf 'wait 30\npress MakerBack\nwait 0.2\n'
  # A level received as a code, then the list and the share view of the proven one.
  printf 'clipboard %s\npress MakerPaste\nframes 2\n' "$("$exe" code 15)"
  printf 'press MakerRow0\nwait 0.2\nscreenshot docs/maker-list.png\n'
  printf 'press MakerShare\nwait 0.2\nscreenshot docs/maker-share.png\n'
} > "$tmp/script.txt"
"$exe" run --headless --script "$tmp/script.txt" > /dev/null
echo "screenshots: docs/maker-editor.png docs/maker-proving.png docs/maker-list.png docs/maker-share.png"

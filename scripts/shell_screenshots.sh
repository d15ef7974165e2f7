#!/usr/bin/env bash
# Renders the pictures of the start of the game in docs/ with the headless driver, from the
# loading scene as the window starts: the loading bar, the logo's intro, and a level in each mode
# (normal mode's deep blue, hard mode's black). Run after a change to their look:
#   bash scripts/shell_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exe="$build/ninecells"
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }

shot() {  # shot SCRIPT: from a fresh store
  printf '%b' "$1" | "$exe" run --headless --boot --script - > /dev/null
}

shot 'frames 72\nscreenshot docs/boot-loading.png\n'
shot 'wait 3.2\nscreenshot docs/boot-logo.png\n'
shot 'set CurrentLevel 15\nwait 6\nscreenshot docs/mode-normal.png\n'
shot 'set CurrentLevel 120\nset Challenge 1\nset challengeselected 1\nset CurrentLevelb 62\nwait 6\nscreenshot docs/mode-hard.png\n'
echo "screenshots: docs/{boot-loading,boot-logo,mode-normal,mode-hard}.png"

#!/usr/bin/env bash
# Renders the pictures of the menus and views in docs/ with the headless driver: the level menu
# with open, locked and skipped levels, the marks of won levels and the shelf, the treasure view, a verse, the game-over
# view (Skip and Watch offered), the final win view, the options tab, a win's moves, and the first steps: the
# swipe hint on a first run and a caption. Run after a change to their layout:
#   bash scripts/progress_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exe="$build/ninecells"
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Short corridors for the views that follow a win or a defeat: the exit STEPS cells above the
# start, MOVES moves.
corridor() {
  local number=$1 steps=$2 moves=$3
  printf 'level %s\nmoves %s hard %s camera 4 4 size 8 facing right\ngrid\n' "$number" "$moves" "$moves"
  printf '0 0 0 0 0 0 0 0 0\n0 0 0 0 2 0 0 0 0\n'
  for ((i = 1; i < steps; i++)); do printf '0 0 0 0 1 0 0 0 0\n'; done
  printf '0 0 0 0 3 0 0 0 0\n'
  for ((i = steps + 2; i < 11; i++)); do printf '0 0 0 0 0 0 0 0 0\n'; done
  printf 'end\n\n'
}
{ corridor 1 3 2; corridor 30 2 2; corridor 120 2 2; } > "$tmp/levels.txt"
# A small room whose exit is two cells up, with its solution: the game-over view offers Watch.
cat > "$tmp/room.txt" <<'LEVEL'
level 4
moves 2 hard 2 camera 4 4 size 8 facing right
grid
0 0 0 0 0 0 0 0 0
0 0 0 0 2 0 0 0 0
0 0 0 1 1 1 0 0 0
0 0 0 1 3 1 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
solution normal N N
solution hard N N
end
LEVEL

shot() {  # shot NAME SETTINGS CATALOGUE SCRIPT
  printf 'ninecells-settings 1\n%b' "$2" > "$tmp/settings.txt"
  local catalogue=()
  [ -n "$3" ] && catalogue=(--catalogue "$3")
  printf '%b' "$4" | "$exe" run --headless --settings "$tmp/settings.txt" "${catalogue[@]}" \
    --script - > /dev/null
}

# The menu knows the fewest moves of levels 1 to 19 (21 to 23 were won before they were kept).
fewest='FewestMoves1 2\nFewestMoves2 4\nFewestMoves3 8\nFewestMoves4 9\nFewestMoves5 5\nFewestMoves6 15\nFewestMoves7 8\nFewestMoves9 14\nFewestMoves10 8\nFewestMoves11 12\nFewestMoves12 7\nFewestMoves14 17\nFewestMoves15 14\nFewestMoves16 4\nFewestMoves17 12\nFewestMoves18 7\nFewestMoves19 7\n'
shot menu "CurrentLevel 20\nLevelNumber 23\nLevelNumberSkip7 1\nLevelNumberSkip12 1\nTreasure1 1\nChallenge 1\n$fewest" \
  '' 'wait 4.5\nkey escape\nwait 0.5\nscreenshot docs/menu.png\n'
shot treasure 'CurrentLevel 15\n' '' \
  'wait 4.5\nswipe east\nwait 0.5\nswipe east\nwait 1.5\nscreenshot docs/treasure.png\n'
shot story 'CurrentLevel 30\n' "$tmp/levels.txt" \
  'wait 4.5\nswipe north\nwait 0.5\nswipe north\nwait 1.5\nscreenshot docs/story.png\n'
shot game-over 'CurrentLevel 4\nLevelNumber 3\nlosestreak 2\nswipe 9\nseenexit 1\n' "$tmp/room.txt" \
  'wait 4.5\nswipe east\nwait 0.5\nswipe west\nwait 2\nscreenshot docs/game-over.png\n'
shot final-win 'CurrentLevel 120\nswipe 412\ntries 171\nwin 119\n' "$tmp/levels.txt" \
  'wait 4.5\nswipe north\nwait 0.5\nswipe north\nwait 1.5\npress NextButton2\nwait 0.6\nscreenshot docs/final-win.png\n'
shot options 'CurrentLevel 3\nLevelNumber 2\nqueueswipe 1\nvolumemusic 6\ngamespeed 150\n' '' \
  'wait 4.5\nkey escape\nwait 0.5\npress MenuButton3\nwait 0.3\nscreenshot docs/options.png\n'
# A win says the moves it used for a moment under the moves.
shot win-moves 'CurrentLevel 4\nLevelNumber 3\nswipe 9\nseenexit 1\nFewestMoves4 3\n' "$tmp/room.txt" \
  'wait 4.5\nswipe north\nwait 0.5\nswipe north\nwait 0.45\nscreenshot docs/win-moves.png\n'
shot swipe-hint '' '' 'wait 8.9\nscreenshot docs/swipe-hint.png\n'
shot caption 'CurrentLevel 62\nLevelNumber 61\nswipe 40\nseenexit 1\n' '' \
  'wait 4.5\nscreenshot docs/caption.png\n'
echo "screenshots: docs/{menu,treasure,story,game-over,final-win,options,win-moves,swipe-hint,caption}.png"

#!/usr/bin/env bash
# What the game costs, counted in instructions by callgrind (the counts repeat exactly on a busy
# machine) and in bytes, beside the figures measured before the world and frame work and the
# goals set for them.
#
#   bash bench/cost.sh [BUILD_DIR]          (build/ unless given; RelWithDebInfo)
#   NC_COST_START=0 bash bench/cost.sh      (leaves out the start of the game, a few minutes)
set -euo pipefail
build=${1:-build}
cost=$build/bench/ninecells_cost
game=$build/ninecells
for p in "$cost" "$game"; do
  [ -x "$p" ] || { echo "cost.sh: no $p (build the project first)" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "cost.sh: needs valgrind" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions counted inside one function of ninecells_cost (see bench/cost.cpp).
counted() {
  local fn=$1
  shift
  valgrind --tool=callgrind --toggle-collect="$fn" --callgrind-out-file="$work/cg.out" \
    "$@" > "$work/out.txt" 2> "$work/err.txt"
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/cg.out" | head -1
}

row() { printf '| %-44s | %16s | %22s | %12s |\n' "$1" "$2" "$3" "$4"; }
per() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }
kilo() { awk -v a="$1" 'BEGIN { printf "%.0f K", a / 1000 }'; }
mega() { awk -v a="$1" 'BEGIN { printf "%.2f M", a / 1e6 }'; }

row "figure" "measured" "before" "goal"
row "---" "---" "---" "---"
for level in 15 42; do
  total=$(counted measuredMoves "$cost" move "$level")
  outcomes=$(sed -n 's/^outcomes //p' "$work/out.txt")
  before="4.5 to 5.0 M"
  [ "$level" = 15 ] && before="8.0 M"
  row "solver move, level $level (instructions)" "$(mega "$(per "$total" "$outcomes")")" \
    "$before" "0.40 M"
done
total=$(counted measuredFrames "$cost" frame 106)
row "headless frame, level 106 (instructions)" "$(kilo "$(per "$total" 600)")" "390 K" "30 K"
"$cost" copy 74 > "$work/copy.txt"
read -r _ bytes _ blocks _ objects < "$work/copy.txt"
row "one World copy, level 74" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f KB", b / 1024 }'), $blocks blocks" \
  "213 to 279 KB, ~1,100 blocks" "32 KB"
if [ "${NC_COST_START:-1}" != 0 ]; then
  # The start as the window makes it, sound included: the headless driver recording sound
  # (--audio) from the loading scene on, to its first frame.
  printf 'frames 1\n' > "$work/one.txt"
  valgrind --tool=callgrind --callgrind-out-file="$work/start.out" "$game" run --headless \
    --boot --audio "$work/one.wav" --script "$work/one.txt" > /dev/null 2>&1
  total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/start.out" | head -1)
  row "start to first frame with sound (instructions)" \
    "$(awk -v a="$total" 'BEGIN { printf "%.1f G", a / 1e9 }')" "20.6 G" "under 100 ms"
fi

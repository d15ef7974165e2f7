#!/usr/bin/env bash
# Runs all 240 searches (120 levels in both modes) with a program and writes, one line each, the
# level, the mode, the answer and the nodes explored; with a second file given, diffs against it.
# Times and thread counts are left out, so two builds of the same rules give the same file.
#
#   bash bench/compare_searches.sh BUILD/ninecells OUT.txt [BASELINE.txt]
#
# Each level's two modes come from `solve --both` (one search where the boards agree in play);
# NC_BOTH=0 searches each mode on its own, as a program without --both must. NC_FIRST and
# NC_LAST search a range of levels only (its file compares only with one of the same range).
#
# Searches run one at a time (level 74 held several GB before the world was shared between its
# copies), on NC_THREADS threads each, 5 unless set. The nodes explored depend on the threads (a
# layer goes out in batches of four nodes a thread, and the batch that wins is counted whole), so
# the thread count heads the file and two files compare only at the same count.
set -euo pipefail
exe=${1:?program}
out=${2:?output file}
base=${3:-}
threads=${NC_THREADS:-5}
both=${NC_BOTH:-1}
echo "threads $threads" > "$out.tmp"
shared=0 levels=0 text=""
for level in $(seq ${NC_FIRST:-1} ${NC_LAST:-120}); do
  [ "$both" = 1 ] && text=$("$exe" solve "$level" --both --threads "$threads" 2>&1 || true)
  levels=$((levels + 1))
  case "$text" in *"one search answered both modes"*) shared=$((shared + 1)) ;; esac
  for mode in normal hard; do
    flag=""
    [ "$mode" = hard ] && flag="--hard"
    [ "$both" = 1 ] || text=$("$exe" solve "$level" $flag --threads "$threads" 2>&1 || true)
    answer=$(printf '%s\n' "$text" | sed -n "s/^level [0-9]* $mode: //p" | head -1)
    nodes=$(printf '%s\n' "$text" | sed -n "/^level [0-9]* $mode: /,\$ s/^nodes explored \([0-9]*\).*/\1/p" | head -1)
    # A lone search's errors are bare; --both names the mode.
    error=$(printf '%s\n' "$text" | sed -n -e "s/^ninecells: level [0-9]* $mode: //p" \
      -e '/^ninecells: level [0-9]* [a-z]*: /d' -e 's/^ninecells: //p' | head -1)
    printf '%d %s: %s | nodes %s%s\n' "$level" "$mode" "$answer" "$nodes" \
      "${error:+ | $error}" >> "$out.tmp"
  done
done
[ "$both" = 1 ] && echo "one search answered both modes on $shared of $levels levels" 
mv "$out.tmp" "$out"
if [ -n "$base" ]; then
  if diff -u "$base" "$out"; then
    echo "all 240 searches as in $base"
  else
    echo "searches differ from $base" >&2
    exit 1
  fi
fi

#!/usr/bin/env bash
# Runs all 240 searches (120 levels in both modes) with a program and writes, one line each, the
# level, the mode, the answer and the nodes explored; with a second file given, diffs against it.
# Times and thread counts are left out, so two builds of the same rules give the same file.
#
#   bash bench/compare_searches.sh BUILD/ninecells OUT.txt [BASELINE.txt]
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
echo "threads $threads" > "$out.tmp"
for level in $(seq 1 120); do
  for mode in normal hard; do
    flag=""
    [ "$mode" = hard ] && flag="--hard"
    text=$("$exe" solve "$level" $flag --threads "$threads" 2>&1 || true)
    answer=$(printf '%s\n' "$text" | sed -n 's/^level [0-9]* [a-z]*: //p' | head -1)
    nodes=$(printf '%s\n' "$text" | sed -n 's/^nodes explored \([0-9]*\).*/\1/p' | head -1)
    error=$(printf '%s\n' "$text" | sed -n 's/^ninecells: //p' | head -1)
    printf '%d %s: %s | nodes %s%s\n' "$level" "$mode" "$answer" "$nodes" \
      "${error:+ | $error}" >> "$out.tmp"
  done
done
mv "$out.tmp" "$out"
if [ -n "$base" ]; then
  if diff -u "$base" "$out"; then
    echo "all 240 searches as in $base"
  else
    echo "searches differ from $base" >&2
    exit 1
  fi
fi

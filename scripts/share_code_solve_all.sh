#!/usr/bin/env bash
# Every shipped level through its share code: `ninecells code N`, then `ninecells solve --level`
# on that code, which must find a solution as long as the level's stored shortest one. One search
# at a time (some take gigabytes); the 120 normal-mode searches took 18 minutes on 6 threads.
#   bash scripts/share_code_solve_all.sh [BUILD_DIR] [THREADS] [LEVEL...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
threads=${2:-6}
shift $(( $# >= 2 ? 2 : $# ))
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 1 120))
exe="$build/ninecells"
[ -x "$exe" ] || { echo "share codes: build the game first ($exe is missing)" >&2; exit 1; }

# The stored normal solution's length of each level, from the catalogue.
declare -A stored
while read -r number length; do stored[$number]=$length; done < <(
  awk '$1 == "level" { n = $2 } $1 == "solution" && $2 == "normal" {
         s = ""; for (i = 3; i <= NF && $i !~ /^#/; i++) s = s $i; print n, length(s) }' \
    assets/levels/catalogue.txt)

failed=0
for n in "${levels[@]}"; do
  code=$("$exe" code "$n") || { echo "level $n: no code"; failed=1; continue; }
  line=$("$exe" solve --level "$code" --threads "$threads" | head -1)
  got=$(sed -n 's/.* solved in \([0-9]*\) moves.*/\1/p' <<< "$line")
  if [ "$got" = "${stored[$n]:-}" ]; then
    echo "level $n: $got moves, as stored (${#code} letters)"
  else
    echo "level $n: FAILED: '$line', stored ${stored[$n]:-none}"
    failed=1
  fi
done
[ $failed = 0 ] && echo "share codes: all ${#levels[@]} levels solve as stored"
exit $failed

#!/usr/bin/env bash
# Runs the fuzz targets of an NC_FUZZ build, all at once, each for SECONDS (default 60):
#   bash fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]   (catalogue settings script scene board
#                                                      sharecode)
# Each target starts from its seed corpus (fuzz/corpus/NAME), the shipped files it reads and its
# kept crash inputs (fuzz/regressions/NAME); what it learns goes to BUILD_DIR/fuzz-work/NAME/corpus,
# so a later run goes on from there. A crash leaves its input in BUILD_DIR/fuzz-work/NAME/ and fails the run.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:?usage: bash fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(catalogue settings script scene board sharecode)

pids=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "fuzz: $exe is missing (configure with -DNC_FUZZ=ON and build it)" >&2; exit 2; }
  work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus"
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  inputs=("$work/corpus" "fuzz/corpus/$t")
  # The shipped files the target reads are seeds as they stand (libFuzzer only adds to the first
  # folder, so they are never written).
  case $t in
    catalogue) inputs+=(assets/levels) ;;
    scene) inputs+=(assets/scene) ;;
  esac
  timeout=10
  [ "$t" = board ] && timeout=60  # an input plays a whole level, a second or so alone
  [ -d "fuzz/regressions/$t" ] && inputs+=("fuzz/regressions/$t")
  # -timeout: an input that takes ten seconds is a hang (the biggest scene file takes half a
  # second; a loaded machine makes that several); -rss_limit_mb: so is one that eats memory.
  "$exe" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" "${inputs[@]}" \
    > "$work/log.txt" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  work="$build/fuzz-work/$t"
  if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$')
  echo "fuzz $t: $status, ${runs:-?} inputs in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) files"
  if [ "$status" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|Test unit written|fuzz:' "$work/log.txt" | head -20
    echo "  full log: $work/log.txt; keep the input under fuzz/regressions/$t/ once fixed"
  fi
done
exit $failed

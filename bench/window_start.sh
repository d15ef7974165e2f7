#!/usr/bin/env bash
# The window's start, measured under xvfb: instructions from the program's start to its first
# frame presented (callgrind; they repeat exactly on a busy machine), the wall time of that on
# 2 cores and on 1 (taskset; median of 5), and the peak memory of 10 s of play (/usr/bin/time -v).
# Sound included: SDL's disk audio driver plays into /dev/null, so the audio callback runs.
# SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 in the environment measures SDL's
# software renderer with no GL at all (without the second, SDL makes a GL context to see whose
# GL it is): what the game itself costs, apart from Mesa's.
#
#   bash bench/window_start.sh [PROGRAM]     PROGRAM defaults to build/ninecells
#
# The first frame is caught by bench/first_frame_probe.c, loaded with LD_PRELOAD, which ends the
# program there: any build of the game is measured the same way, with no hook in it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
program=$(realpath "${1:-build/ninecells}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/probe.so" bench/first_frame_probe.c -ldl
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
settings="$work/settings.txt"

first_frame() {  # CPUS
  LD_PRELOAD="$work/probe.so" taskset -c "$1" xvfb-run -a "$program" run --settings "$settings" \
    2>&1 | sed -n 's/^first frame: \([0-9.]*\) ms.*/\1/p' || true
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

LD_PRELOAD="$work/probe.so" xvfb-run -a valgrind --tool=callgrind \
  --callgrind-out-file="$work/callgrind.out" "$program" run --settings "$settings" \
  >/dev/null 2>&1 || true
instructions=$(sed -n 's/^summary: //p' "$work/callgrind.out" | head -n 1)
two=$(for i in 1 2 3 4 5; do first_frame 0,1; done | median)
one=$(for i in 1 2 3 4 5; do first_frame 0; done | median)
peak=$(xvfb-run -a /usr/bin/time -v timeout -s TERM 10 taskset -c 0,1 "$program" run \
         --settings "$settings" 2>&1 | sed -n 's/.*Maximum resident set size (kbytes): //p' || true)
printf 'window start to first frame: %s instructions; %s ms on 2 cores, %s ms on 1\n' \
  "$instructions" "$two" "$one"
printf 'peak memory over 10 s of play: %s MB\n' "$((peak / 1024))"

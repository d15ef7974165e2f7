#!/usr/bin/env bash
# Installs what is missing, builds the game in build/ and starts it in a window.
# Arguments are passed to the game (bash scripts/play.sh run --seed 3).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
build=${NC_BUILD_DIR:-build}
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)

cmake -S . -B "$build" "${generator[@]}"
cmake --build "$build" -j "$(nproc)" --target ninecells
exec "./$build/ninecells" "$@"

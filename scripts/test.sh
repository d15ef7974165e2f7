#!/usr/bin/env bash
# The test command: installs what is missing, builds everything in build/ and runs every test.
# Extra arguments go to CMake's configure step (CI passes -DNC_WERROR=ON this way).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
build=${NC_BUILD_DIR:-build}
jobs=$(nproc)
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)

cmake -S . -B "$build" "${generator[@]}" "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

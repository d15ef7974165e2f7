#!/usr/bin/env bash
# The web version: installs what is missing (Debian's emscripten, and SDL2's source from
# Debian's own source package), builds the page in build-web/site/ and serves it on
# http://127.0.0.1:PORT/ until Ctrl-C.
#
#   bash scripts/web.sh               build and serve on port 8080
#   bash scripts/web.sh --port 9000   another port
#   bash scripts/web.sh --build-only  build, print the sizes, do not serve (CI)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port wants a number, not '$port'" >&2; exit 2 ;;
esac

build=${NC_WEB_BUILD_DIR:-build-web}
jobs=$(nproc)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    as_root=(false)  # reached only when something must be installed
  fi
fi
export DEBIAN_FRONTEND=noninteractive

# --- the toolchain -------------------------------------------------------------------------
packages=(emscripten cmake ninja-build nlohmann-json3-dev dpkg-dev python3 xz-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  "${as_root[@]}" apt-get update
  updated=1
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- SDL2's source, from Debian's source package of the SDL2 the desktop build uses ---------
sdl_deps="$build/_deps"
sdl_src=$(find "$sdl_deps" -maxdepth 1 -type d -name 'libsdl2-*' 2>/dev/null | sort | tail -n 1 || true)
if [ -z "$sdl_src" ] || [ ! -f "$sdl_src/include/SDL.h" ]; then
  sources=/etc/apt/sources.list.d/ninecells-deb-src.sources
  if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    if [ ! -f "$sources" ]; then
      # The same mirror and release as the machine's own packages, for source packages.
      codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
      mirror=$(grep -rhoE '^(URIs:|deb) +https?://[^ ]+' /etc/apt/sources.list \
                 /etc/apt/sources.list.d/ 2>/dev/null | grep -v -e security -e nodesource \
                 -e google | awk '{print $2}' | head -n 1 || true)
      mirror=${mirror:-http://deb.debian.org/debian}
      echo "web.sh: adding Debian's source packages ($mirror $codename) as $sources"
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$mirror" "$codename" /usr/share/keyrings/debian-archive-keyring.gpg |
        "${as_root[@]}" tee "$sources" >/dev/null
    fi
    "${as_root[@]}" apt-get update
    updated=1
  fi
  mkdir -p "$sdl_deps"
  (cd "$sdl_deps" && apt-get source libsdl2)
  sdl_src=$(find "$sdl_deps" -maxdepth 1 -type d -name 'libsdl2-*' | sort | tail -n 1)
fi
[ -f "$sdl_src/include/SDL.h" ] || { echo "web.sh: no SDL2 source in $sdl_deps" >&2; exit 1; }
: "$updated"

# --- the build -----------------------------------------------------------------------------
# Emscripten's JavaScript optimiser takes its parser (acorn) from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}
start=$(date +%s)
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
emcmake cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DNC_SDL2_SOURCE_DIR="$(cd "$sdl_src" && pwd)" ${NC_WEB_CMAKE_ARGS:-}
cmake --build "$build" --target nc_web_site -j "$jobs"
echo "web.sh: built in $(($(date +%s) - start)) s"

site="$build/site"
# The sizes, also written into the README's table.
python3 scripts/web_sizes.py "$site" README.md

[ "$serve" -eq 1 ] || exit 0
echo "web.sh: serving $site on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"

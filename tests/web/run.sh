#!/usr/bin/env bash
# The browser test: installs Debian's chromium and the pinned playwright-core (npm ci, from
# package-lock.json) when missing, then plays the built page (build-web/site, made by
# `bash scripts/web.sh --build-only`) in it with node's test runner. Screenshots of each step
# land in build-web/artifacts/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

missing=()
command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "tests/web: installing ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

pinned=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
[ "$pinned" = "$installed" ] || npm ci --no-audit --no-fund
node --test browser.test.mjs

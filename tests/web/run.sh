#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version and plays it in Debian's headless Chromium (node's test runner with
# playwright-core from npm, pointed at /usr/bin/chromium). Installs what it needs.
# Usage: tests/web/run.sh ASSETS_DIR [node --test options]   (ASSETS_DIR: a native build's pack)
# With LINTLEAF_WEB_SHOTS=FOLDER the home screen's screenshot is kept there as home.png.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ $# -lt 1 ]; then
  echo "usage: tests/web/run.sh ASSETS_DIR [node --test options]" >&2
  exit 2
fi
assets=$1
shift
tools/ensure-packages.sh
build=${LINTLEAF_WEB_BUILD_DIR:-build/web}
hosts/web/build.sh "$assets" "$build"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cd tests/web
# Headless Chromium's software GL has been seen to stop for good inside a test (its worker threads
# spinning, the page waiting on them): a test that takes 2 minutes fails, and a whole run past
# 5 minutes is ended (the browser with it).
LINTLEAF_WEB_SITE="$(realpath "../../$build")/hosts/web/site" \
  exec timeout --kill-after=15 "${LINTLEAF_WEB_TIMEOUT:-300}" node --test --test-timeout=120000 "$@"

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
LINTLEAF_WEB_SITE="$(realpath "../../$build")/hosts/web/site" exec node --test "$@"

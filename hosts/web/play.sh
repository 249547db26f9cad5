#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version (the asset pack natively in build/webhost, the program with emscripten
# in build/web) and serves it on 127.0.0.1 until Ctrl+C; open the address it prints in a browser.
# Usage: hosts/web/play.sh [--port N]   (./play --web passes its arguments here)
set -euo pipefail
cd "$(dirname "$0")/../.."

port=0
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "play --web: --port takes a number" >&2; exit 2; }
      port=$2
      shift 2
      ;;
    *)
      echo "usage: ./play --web [--port N]" >&2
      exit 2
      ;;
  esac
done

tools/ensure-packages.sh
native=${LINTLEAF_WEB_NATIVE_BUILD_DIR:-build/webhost}
mkdir -p "$native"
log="$native/build.log"
echo "play: drawing the asset pack in $native (log: $log)" >&2
if ! { cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DLINTLEAF_SANITIZE=OFF -DLINTLEAF_WERROR=OFF \
         -DLINTLEAF_BENCH=OFF &&
       cmake --build "$native" -j "${LINTLEAF_JOBS:-$(nproc)}" --target assets; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "play: the asset pack failed; the whole log is in $log" >&2
  exit 1
fi
echo "play: building the web version in build/web" >&2
hosts/web/build.sh "$native/assets" build/web
exec node hosts/web/serve.mjs build/web/hosts/web/site "$port"

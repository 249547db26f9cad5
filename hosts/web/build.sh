#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web site (BUILD_DIR/hosts/web/site: the page, lintleaf.js, lintleaf.wasm and the
# pack) with Debian's emscripten, from the asset pack of a native build.
# Usage: hosts/web/build.sh ASSETS_DIR [BUILD_DIR]   (BUILD_DIR defaults to build/web)
# Prints only a summary; the whole log is in BUILD_DIR/build.log.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: hosts/web/build.sh ASSETS_DIR [BUILD_DIR] (ASSETS_DIR: a native build's assets folder)" >&2
  exit 2
fi
assets=$(realpath "$1")
build=${2:-build/web}
jobs=${LINTLEAF_JOBS:-$(nproc)}
# emscripten's optimiser runs on the machine's node and needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

mkdir -p "$build"
log="$build/build.log"
# -O2 for the compile and for wasm-opt at the link: the frame loop stays fast under SwiftShader,
# and the whole build fits in a few minutes on two cores.
if ! { emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
         -DLINTLEAF_WERROR=ON -DLINTLEAF_WEB_ASSETS="$assets" -DLINTLEAF_WEB_JOBS="$jobs" "${launcher[@]}" &&
       cmake --build "$build" -j "$jobs"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "web: the build failed; the whole log is in $log" >&2
  exit 1
fi
site="$build/hosts/web/site"
size() { stat -c %s "$1" 2>/dev/null || echo "-"; }
grep -h '^web: pictures\|^web: zopflipng' "$log" || true
echo "web: built $site (bytes as they are, and with brotli):" \
     "lintleaf.wasm $(size "$site/lintleaf.wasm") ($(size "$site/lintleaf.wasm.br"))," \
     "lintleaf.js $(size "$site/lintleaf.js") ($(size "$site/lintleaf.js.br"))," \
     "pack $(size "$site/assets/pack.bin") ($(size "$site/assets/pack.bin.br"))"

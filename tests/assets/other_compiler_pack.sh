#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the asset generator with the other compiler (clang for a GCC build, GCC for a clang one)
# and checks that it draws this build's pack byte for byte. The order of two random draws in one
# argument list is the compiler's choice, so such a call makes the packs differ.
#   other_compiler_pack.sh SOURCE_DIR BUILD_DIR CC CXX PACK
set -euo pipefail
src=$1
build=$2
cc=$3
cxx=$4
pack=$5

cmake -S "$src" -B "$build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Release -DLINTLEAF_BENCH=OFF -DLINTLEAF_SANITIZE=OFF -DLINTLEAF_FUZZ=OFF >/dev/null
cmake --build "$build" --target lintleaf-assetgen -j 2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$src/tools/assetgen" &&
    "$build/tools/assetgen/lintleaf-assetgen" --catalog catalog.tsv --out "$work/pack" \
        --stamp "$work/stamp" >/dev/null)
if ! diff -rq "$pack" "$work/pack"; then
    echo "The generator built by $cxx draws another pack: look for two random draws in one" \
         "argument list (or an expression the compilers round differently) in what drew these files."
    exit 1
fi

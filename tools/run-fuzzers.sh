#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own (nothing else is built)
# and runs each one for a bounded time, starting from its seeds and the corpus of earlier runs.
# Usage: tools/run-fuzzers.sh [SECONDS]      SECONDS per target, default 20
# Environment: LINTLEAF_FUZZ_BUILD_DIR (default build/fuzz), LINTLEAF_FUZZ_JOBS (default 4).
# Exit status: 0 when no target failed; 1 when one crashed, leaked, ran out of memory or did not
# build (a crashing input is kept under BUILD/crashes/NAME/); 2 for bad usage.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
if [[ $# -gt 1 || ! $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/run-fuzzers.sh [SECONDS]" >&2
    exit 2
fi

tools/ensure-packages.sh

build=${LINTLEAF_FUZZ_BUILD_DIR:-build/fuzz}
jobs=${LINTLEAF_FUZZ_JOBS:-4}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINTLEAF_FUZZ=ON -DLINTLEAF_BENCH=OFF >/dev/null

list="$build/fuzzers.tsv"
names=()
while IFS=$'\t' read -r name _; do
    [[ -n $name ]] && names+=("$name")
done <"$list"
if [[ ${#names[@]} -eq 0 ]]; then
    echo "run-fuzzers: no fuzz targets listed in $list" >&2
    exit 1
fi
cmake --build "$build" -j "$jobs" --target "${names[@]}"

failed=()
while IFS=$'\t' read -r name binary dict seeds max_len; do
    [[ -n $name ]] || continue
    corpus="$build/corpus/$name"
    crashes="$build/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$crashes/")
    [[ $dict != - ]] && args+=(-dict="$dict")
    [[ $max_len != 0 ]] && args+=(-max_len="$max_len")
    dirs=("$corpus")
    [[ $seeds != - ]] && dirs+=("$seeds")
    echo "== $name: ${seconds}s"
    status=0
    "$binary" "${args[@]}" "${dirs[@]}" >"$build/$name.log" 2>&1 || status=$?
    if [[ $status -eq 0 ]]; then
        grep -E '^Done [0-9]+ runs' "$build/$name.log" | tail -n 1 || true
    else
        echo "== $name failed (status $status); the end of its log ($build/$name.log):"
        tail -n 40 "$build/$name.log"
        failed+=("$name")
    fi
done <"$list"

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "run-fuzzers: failed: ${failed[*]}" >&2
    exit 1
fi
echo "run-fuzzers: ${#names[@]} targets ran ${seconds}s each without a failure"

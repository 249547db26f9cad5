#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang in a build folder of their own (nothing else is built)
# and runs each one for a bounded time, starting from the committed corpus of inputs that ever
# made it fail (tests/fuzz/corpus/NAME/), its seeds and the corpus of earlier runs.
# Usage: tools/run-fuzzers.sh [SECONDS]          each target in turn, SECONDS each (default 20)
#        tools/run-fuzzers.sh --long [SECONDS]   before a release: every target at once, SECONDS
#                                                each (default 3600); a failing input is copied
#                                                into tests/fuzz/corpus/NAME/ to be committed
# Pin and lower it as you like: taskset -c 2,3,4 nice tools/run-fuzzers.sh --long
# Environment: LINTLEAF_FUZZ_BUILD_DIR (default build/fuzz), LINTLEAF_FUZZ_JOBS (default 4).
# Exit status: 0 when no target failed; 1 when one crashed, leaked, ran out of memory or did not
# build (a failing input is kept under BUILD/crashes/NAME/); 2 for bad usage.
set -euo pipefail
cd "$(dirname "$0")/.."

long=0
if [[ ${1:-} == --long ]]; then
    long=1
    shift
fi
seconds=${1:-$((long ? 3600 : 20))}
if [[ $# -gt 1 || ! $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/run-fuzzers.sh [--long] [SECONDS]" >&2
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

# Runs one target; its log is BUILD/NAME.log.
fuzz() {
    local name=$1 binary=$2 dict=$3 seeds=$4 max_len=$5
    local corpus="$build/corpus/$name" crashes="$build/crashes/$name" committed="tests/fuzz/corpus/$name"
    mkdir -p "$corpus" "$crashes"
    local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                -artifact_prefix="$crashes/")
    [[ $dict != - ]] && args+=(-dict="$dict")
    [[ $max_len != 0 ]] && args+=(-max_len="$max_len")
    # New inputs go to the first folder; the others are only read.
    local dirs=("$corpus")
    [[ -d $committed ]] && dirs+=("$committed")
    [[ $seeds != - ]] && dirs+=("$seeds")
    "$binary" "${args[@]}" "${dirs[@]}" >"$build/$name.log" 2>&1
}

# What a finished target did: its runs and, when it failed, the end of its log.
report() {
    local name=$1 status=$2 log="$build/$1.log"
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [[ $status -eq 0 ]]; then
        echo "== $name: ${runs:-?} runs in ${seconds}s, no failure"
        return 0
    fi
    echo "== $name failed (status $status) after ${runs:-?} runs; the end of its log ($log):"
    tail -n 40 "$log"
    if [[ $long -eq 1 ]]; then
        mkdir -p "tests/fuzz/corpus/$name"
        for input in "$build/crashes/$name"/*; do
            [[ -f $input ]] || continue
            cp "$input" "tests/fuzz/corpus/$name/"
            echo "== $name: $(basename "$input") copied to tests/fuzz/corpus/$name/: commit it with the mend"
        done
    fi
    return 1
}

failed=()
if [[ $long -eq 1 ]]; then
    echo "== every target at once, ${seconds}s each"
    pids=() started=()
    while IFS=$'\t' read -r name binary dict seeds max_len; do
        [[ -n $name ]] || continue
        fuzz "$name" "$binary" "$dict" "$seeds" "$max_len" &
        pids+=($!)
        started+=("$name")
    done <"$list"
    for i in "${!pids[@]}"; do
        status=0
        wait "${pids[$i]}" || status=$?
        report "${started[$i]}" "$status" || failed+=("${started[$i]}")
    done
else
    while IFS=$'\t' read -r name binary dict seeds max_len; do
        [[ -n $name ]] || continue
        echo "== $name: ${seconds}s"
        status=0
        fuzz "$name" "$binary" "$dict" "$seeds" "$max_len" || status=$?
        report "$name" "$status" || failed+=("$name")
    done <"$list"
fi

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "run-fuzzers: failed: ${failed[*]}" >&2
    exit 1
fi
echo "run-fuzzers: ${#names[@]} targets ran ${seconds}s each without a failure"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the device build (the engine, the game, the JNI library and the simulator) for the
# CPUs Android devices use and runs it under qemu-user: every e2e script, whose trace must match
# its expected trace byte for byte, and the unit tests.
#   tools/cross-check.sh HOST_BUILD [ABI ...]
# HOST_BUILD is a built host tree whose asset pack (HOST_BUILD/assets) the device builds play.
# ABIs: arm64 (arm64-v8a) and armhf (armeabi-v7a), both by default; each builds in build/ABI
# through its preset. LINTLEAF_CROSS_UNIT names the ABIs whose unit tests run (default: all of
# them); the others build and run the simulator's scripts only, which is much quicker.
# LINTLEAF_JOBS sets the parallelism, as for ./test.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 1 ] || { echo "usage: tools/cross-check.sh HOST_BUILD [arm64|armhf ...]" >&2; exit 2; }
host=$(realpath "$1")
shift
[ -d "$host/assets" ] || { echo "cross-check: no asset pack in $host/assets (build the host tree first)" >&2; exit 2; }
abis=("$@")
[ ${#abis[@]} -gt 0 ] || abis=(arm64 armhf)
unit=" ${LINTLEAF_CROSS_UNIT:-${abis[*]}} "
jobs=${LINTLEAF_JOBS:-$(nproc)}

# Runs ctest in build folder $1 (further arguments go to it) and counts the script traces, the
# e2e tests named after a script (e2e.NAME), that printed what was expected.
traces=
run_tests() {
    local dir=$1 log
    shift
    log=$(mktemp)
    local rc=0
    (cd "$dir" && ctest -j "$jobs" --output-on-failure "$@") | tee "$log" || rc=$?
    local script name scripts=0 same=0
    for script in tests/e2e/*.sim; do
        name=$(basename "$script" .sim)
        scripts=$((scripts + 1))
        grep -qE "Test +#[0-9]+: e2e\.$name \.+ +Passed" "$log" && same=$((same + 1))
    done
    traces="$same of $scripts traces identical"
    rm -f "$log"
    return $rc
}

status=0
summary=()
for abi in "${abis[@]}"; do
    start=$SECONDS
    dir=build/$abi
    echo "== $abi: cross build in $dir"
    cmake --preset "$abi" -DLINTLEAF_HOST_BUILD_DIR="$host" >/dev/null
    # Mesa's llvmpipe draws wrongly under qemu-arm; softpipe draws right.
    [ "$abi" = armhf ] && export GALLIUM_DRIVER=softpipe
    result=
    if [[ $unit == *" $abi "* ]]; then
        if cmake --build "$dir" -j "$jobs"; then
            run_tests "$dir" && result="all tests pass" || { result="tests FAILED (above)"; status=1; }
        else
            result="FAILED to build"; status=1
        fi
    else
        if cmake --build "$dir" -j "$jobs" --target lintleaf-sim; then
            # The scripts and the simulator's command lines (label e2e); the test binaries are not built.
            run_tests "$dir" -L '^e2e$' && result="e2e tests pass, unit tests not run" ||
                { result="e2e tests FAILED (above)"; status=1; }
        else
            result="FAILED to build"; status=1
        fi
    fi
    unset GALLIUM_DRIVER
    summary+=("$abi: ${traces:-no traces run}; $result ($((SECONDS - start)) s)")
    traces=
done
printf 'cross-check: %s\n' "${summary[@]}"
exit $status

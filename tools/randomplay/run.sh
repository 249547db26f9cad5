#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays the random player against the simulator of a build (default build/test, the sanitizer
# build of ./test). Without options: the bounded set that ./test plays. Runs start fresh or deep
# inside the play scenes, cut from the whole-game scripts (tests/e2e/whole_*.sim).
# Usage: tools/randomplay/run.sh [--long | PLAYER OPTIONS...]     (see tools/randomplay/README.md)
#   --long   two million events (hours on a few cores), every scene required, failures kept
#            under BUILD/randomplay
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${LINTLEAF_BUILD_DIR:-build/test}
jobs=${LINTLEAF_JOBS:-$(nproc)}
player="$build/tools/randomplay/lintleaf-randomplay"
sim="$build/hosts/sim/lintleaf-sim"
if [[ ! -x $player || ! -x $sim ]]; then
    cmake --build "$build" -j "$jobs" --target lintleaf-randomplay lintleaf-sim assets >/dev/null
fi
from=()
for script in tests/e2e/whole_*.sim; do from+=(--from "$script"); done
if [[ $# -eq 0 ]]; then
    set -- --runs 128 --seconds 300 --jobs "$jobs" --all-scenes --keep "$build/randomplay"
elif [[ $1 == --long ]]; then
    shift
    set -- --events 2000000 --seed 1000000 --jobs "$jobs" --all-scenes --keep "$build/randomplay" "$@"
fi
exec "$player" --sim "$sim" "${from[@]}" "$@"

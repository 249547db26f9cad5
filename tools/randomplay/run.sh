#!/usr/bin/env bash
# Plays the random player against the simulator of a build (default build/test, the sanitizer
# build of ./test). Without options: the bounded set that ./test plays.
# Usage: tools/randomplay/run.sh [PLAYER OPTIONS...]     (see tools/randomplay/README.md)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${LINTLEAF_BUILD_DIR:-build/test}
player="$build/tools/randomplay/lintleaf-randomplay"
sim="$build/hosts/sim/lintleaf-sim"
if [[ ! -x $player || ! -x $sim ]]; then
    cmake --build "$build" -j "${LINTLEAF_JOBS:-$(nproc)}" --target lintleaf-randomplay lintleaf-sim assets >/dev/null
fi
if [[ $# -eq 0 ]]; then
    set -- --runs 128 --seconds 300 --jobs "${LINTLEAF_JOBS:-$(nproc)}" --all-scenes --keep "$build/randomplay"
fi
exec "$player" --sim "$sim" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the software centre's screenshots of the real game: the simulator plays the whole-game
# script up to each listed moment and draws that frame. Each shot is checked to show the scene it
# claims, so a script that no longer reaches a moment stops the build instead of shipping a wrong
# picture.
# Usage: screenshots.sh SIM ASSETS SCRIPT OUTDIR
set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: screenshots.sh SIM ASSETS SCRIPT OUTDIR" >&2
    exit 2
fi
sim=$1 assets=$2 script=$3 out=$4

# name, the first line of the script the shot is taken before (less the lines after the
# number, when the moment is that many lines earlier), the scene it shows.
shots=(
    "sorting|# The next button.|0|ClothView"
    "washing-machine|# The door shut|0|MachineView"
    "clothesline|# Ironing:|2|RopeView"
    "ironing|# Cloth 3.|0|PressView"
    "soaking|# The powder onto the tub|0|HandWashView"
)

args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for shot in "${shots[@]}"; do
    IFS='|' read -r name marker earlier scene <<<"$shot"
    line=$(grep -n -F -m 1 -- "$marker" "$script" | cut -d: -f1 || true)
    if [[ -z $line ]]; then
        echo "screenshots: \"$marker\" is not in $script: the $name shot has no moment" >&2
        exit 1
    fi
    { head -n $((line - 1 - earlier)) "$script"; echo "shot $out/$name.png"; } >"$work/$name.sim"
    # shellcheck disable=SC2086 # the script's own arguments, word by word
    if ! "$sim" --assets "$assets" $args "$work/$name.sim" >"$work/$name.trace" 2>&1; then
        echo "screenshots: the $name shot failed:" >&2
        tail -n 5 "$work/$name.trace" >&2
        exit 1
    fi
    shown=$(sed -n 's/^[0-9]* scene //p' "$work/$name.trace" | tail -n 1)
    if [[ $shown != "$scene" ]]; then
        echo "screenshots: the $name shot shows $shown, not $scene" >&2
        exit 1
    fi
done

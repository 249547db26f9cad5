#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays a script on a copy of the asset pack in which every file of one kind is damaged one way,
# and checks that the game goes on: the run ends normally with nothing on standard error, each
# damaged file is reported in at most one log line (and some are), and, where the damage leaves
# every hit area in place, the same scenes follow as on the whole pack.
#   broken_pack.sh SIM PACK SCRIPT KIND DAMAGE
# KIND: image (*.png), particle (*.plist), font (fonts.conf); DAMAGE: missing, cut, garbage.
set -uo pipefail
sim=$1 pack=$2 script=$3 kind=$4 damage=$5

case $kind in
    image) pattern='*.png' ;;
    particle) pattern='*.plist' ;;
    font) pattern='fonts.conf' ;;
    *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pack"
cp -a "$pack/." "$work/pack/"

damaged=()
while IFS= read -r -d '' file; do
    name=$(basename "$file")
    damaged+=("$name")
    case $damage in
        missing) rm -f "$file" ;;
        cut) size=$(stat -c %s "$file"); head -c $((size / 2)) "$file" >"$work/cut" && mv "$work/cut" "$file" ;;
        # The first bytes kept (a PNG signature, an XML declaration), the rest noise.
        garbage) size=$(stat -c %s "$file")
                 { head -c 16 "$file"; head -c $((size > 16 ? size - 16 : 64)) /dev/urandom; } >"$work/junk"
                 mv "$work/junk" "$file" ;;
        *) echo "unknown damage $damage" >&2; exit 2 ;;
    esac
done < <(find "$work/pack" -maxdepth 1 -name "$pattern" -print0)
[ ${#damaged[@]} -gt 0 ] || { echo "no $kind files in $pack" >&2; exit 1; }

scenes() { sed -n 's/^[0-9]* scene //p' "$1"; }
failed=0
(cd "$(dirname "$script")" && "$sim" --assets "$pack" "$(basename "$script")" >"$work/whole.trace" 2>&1) ||
    { echo "the script fails on the whole pack"; exit 1; }
status=0
(cd "$(dirname "$script")" && "$sim" --assets "$work/pack" "$(basename "$script")" \
    >"$work/broken.trace" 2>"$work/stderr") || status=$?
if [ $status -ne 0 ]; then echo "exit status $status on the broken pack"; failed=1; fi
if [ -s "$work/stderr" ]; then echo "standard error:"; head -n 20 "$work/stderr"; failed=1; fi

reported=0
for name in "${damaged[@]}"; do
    n=$(grep -F -c -- "$name" <(grep '^[0-9]* log ' "$work/broken.trace"))
    if [ "$n" -gt 1 ]; then
        echo "$name is reported $n times:"; grep -F -- "$name" "$work/broken.trace" | head -n 5
        failed=1
    fi
    [ "$n" -gt 0 ] && reported=$((reported + 1))
done
if [ $reported -eq 0 ]; then echo "no damaged $kind file is reported"; failed=1; fi
if [ "$kind" != image ] && ! diff <(scenes "$work/whole.trace") <(scenes "$work/broken.trace"); then
    echo "the scenes differ from the whole pack's"; failed=1
fi
echo "$kind/$damage: ${#damaged[@]} files damaged, $reported reported, status $status"
exit $failed

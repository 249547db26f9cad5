#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one simulator script and compares what it prints with the expected files beside it.
#   run_script.sh SIM DIR/NAME.sim
# Header lines in the script: "# args: ..." adds command-line arguments, "# exit: N" is the
# expected exit status (default 0). NAME.trace is the expected standard output (none: empty) and
# NAME.err, when present, the expected standard error. The script runs from its own folder, so
# messages name it as NAME.sim.
set -uo pipefail
sim=$1
script=$2
dir=$(dirname "$script")
name=$(basename "$script" .sim)

read -r -a args <<<"$(sed -n 's/^# args: *//p' "$script" | head -n 1)"
want_status=$(sed -n 's/^# exit: *//p' "$script" | head -n 1)
want_status=${want_status:-0}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
(cd "$dir" && "$sim" "${args[@]}" "$name.sim" >"$work/stdout" 2>"$work/stderr") || status=$?

failed=0
if [ -f "$dir/$name.trace" ]; then cp "$dir/$name.trace" "$work/want.trace"; else : >"$work/want.trace"; fi
if ! diff -u --label "expected $name.trace" --label "printed" "$work/want.trace" "$work/stdout"; then
    failed=1
fi
if [ -f "$dir/$name.err" ] &&
    ! diff -u --label "expected $name.err" --label "printed" "$dir/$name.err" "$work/stderr"; then
    failed=1
fi
if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status; standard error:"
    cat "$work/stderr"
    failed=1
fi
exit $failed

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command line and checks its exit status and that its output holds a text.
#   run_cli.sh STATUS TEXT [--stdin FILE] -- COMMAND [ARGS...]
set -uo pipefail
want_status=$1
text=$2
shift 2
input=/dev/null
if [ "$1" = "--stdin" ]; then
    input=$2
    shift 2
fi
[ "$1" = "--" ] && shift

output=$("$@" <"$input" 2>&1)
status=$?
failed=0
if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status"
    failed=1
fi
if ! grep -qF -- "$text" <<<"$output"; then
    echo "output lacks: $text"
    failed=1
fi
[ $failed = 0 ] || printf '%s\n' "--- output of: $*" "$output"
exit $failed

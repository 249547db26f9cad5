#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project says its licence in its first lines, in the comment form of
# its language. --check lists the files that do not (exit 1 when any); --add writes the line into
# them (after a #! line, an XML declaration or an HTML doctype, which must stay first).
# Usage: tools/spdx.sh --check | --add
set -euo pipefail
cd "$(dirname "$0")/.."

line='SPDX-License-Identifier: MIT'
mode=${1:-}
if [[ $# -ne 1 || ( $mode != --check && $mode != --add ) ]]; then
    echo "usage: tools/spdx.sh --check | --add" >&2
    exit 2
fi

# The comment that carries the line in each kind of file; nothing for files that are data.
comment_for() {
    case $1 in
        *.cpp | *.h | *.c | *.java | *.js | *.mjs) echo "// $line" ;;
        *.css) echo "/* $line */" ;;
        *.html | *.xml | *.xml.in | *.conf) echo "<!-- $line -->" ;;
        *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.desktop) echo "# $line" ;;
        play | test | .ci/run) echo "# $line" ;;
        *) ;;
    esac
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached)
else
    mapfile -t files < <(find . -path ./build -prune -o -type f -print | sed 's|^\./||')
fi

missing=()
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    comment=$(comment_for "$file")
    [[ -n $comment ]] || continue
    head -n 3 "$file" | grep -qF "$line" && continue
    missing+=("$file")
    [[ $mode == --add ]] || continue
    first=$(head -n 1 "$file")
    if [[ $first == '#!'* || $first == '<?xml'* || $first == '<!DOCTYPE'* || $first == '<!doctype'* ]]; then
        { echo "$first"; echo "$comment"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { echo "$comment"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
done

if [[ $mode == --check && ${#missing[@]} -gt 0 ]]; then
    echo "these files do not say their licence (tools/spdx.sh --add writes it):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
[[ $mode == --add ]] && echo "spdx: wrote the line into ${#missing[@]} files"
exit 0

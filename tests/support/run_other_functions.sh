#!/usr/bin/env bash
# run_other_functions.sh <test binary> <function...>
# Runs every test function of the binary except those named, so a program
# split into several ctest entries still runs a function added later.
set -euo pipefail
binary="$1"
shift
declare -A skip=()
for f in "$@"; do skip["$f"]=1; done
rest=()
while IFS= read -r line; do
    name="${line%()}"
    [[ -n "$name" && -z "${skip[$name]:-}" ]] && rest+=("$name")
done < <("$binary" -functions)
for f in "$@"; do
    # A group naming a function the binary lacks would silently run nothing.
    if ! "$binary" -functions | grep -qx "$f()"; then
        echo "no test function $f in $binary" >&2
        exit 1
    fi
done
[ ${#rest[@]} -eq 0 ] && exit 0
exec "$binary" "${rest[@]}"

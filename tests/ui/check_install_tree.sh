#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks it holds every
# needed file (scripts/check-package), and starts the installed program from
# a folder without a tuning file, so it must run on what it installed.
#   check_install_tree.sh <build dir> <source dir>
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
"$source_dir/scripts/check-package" "$work/prefix"

program="$work/prefix/bin/orvanta-pelorin-dezivid"
# Installed binaries use the system's libraries only, never the build tree's.
if readelf -d "$program" | grep -qE 'RPATH|RUNPATH'; then
    echo "installed program keeps a run path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')" >&2
    exit 1
fi
mkdir -p "$work/empty" "$work/config"
cd "$work/empty"
"$program" --help | grep -q -- '--simulate'
# Still running after a few seconds on its simulated bus: timeout's 124.
status=0
XDG_CONFIG_HOME="$work/config" HOME="$work" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$program" --simulate >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    echo "installed program ended early with status $status:" >&2
    cat "$work/run.log" >&2
    exit 1
fi
echo "install tree: complete and runs"

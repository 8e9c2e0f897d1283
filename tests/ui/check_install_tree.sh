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
# It comes up on its simulated bus: the engine has opened the simulator's
# pty (two descriptors on the pty's slave: the simulator's own and the
# engine's). Then it is ended; a crash before that shows as an early end.
XDG_CONFIG_HOME="$work/config" HOME="$work" QT_QPA_PLATFORM=offscreen \
    "$program" --simulate </dev/null >"$work/run.log" 2>&1 &
pid=$!
opened=no
for _ in $(seq 1 1200); do
    kill -0 "$pid" 2>/dev/null || break
    if [ "$(find "/proc/$pid/fd" -lname '/dev/pts/*' 2>/dev/null | wc -l)" -ge 2 ]; then
        opened=yes
        break
    fi
    sleep 0.1  # the poll's step; the loop ends on the event
done
status=0
kill "$pid" 2>/dev/null || true
wait "$pid" || status=$?
# SIGTERM ends it as a logout would: saved and quit (0), or, before its
# handler is in place, by the signal itself (143).
if [ "$opened" != yes ] || { [ "$status" -ne 0 ] && [ "$status" -ne 143 ]; }; then
    echo "installed program did not come up on its simulated bus (status $status):" >&2
    cat "$work/run.log" >&2
    exit 1
fi
echo "install tree: complete and runs"

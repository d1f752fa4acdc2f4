#!/usr/bin/env bash
# Start-up to the first painted window, in instructions (callgrind), beside a
# bare Qt main window built the same way. Goal: at most 1.5.
#
#   bench/startup_ratio.sh [build directory]   (a Release build is meaningful)
set -euo pipefail
build=${1:-build/release}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
# A start in state and settings directories of its own: no recovery question
# from an earlier crash stops the probe, no remembered setting changes what
# is measured, and the user's own files stay untouched.
XDG_STATE_HOME=$(mktemp -d)
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_STATE_HOME XDG_CONFIG_HOME
trap 'rm -rf "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"' EXIT
cmake --build "$build" --target tabulo_startup_probe tabulo_bare_window >/dev/null

instructions() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    awk '/^summary:/ { print $2 }' "$out"
    rm -f "$out"
}

editor=$(instructions "$build/bench/tabulo_startup_probe")
bare=$(instructions "$build/bench/tabulo_bare_window")
awk -v e="$editor" -v b="$bare" 'BEGIN {
    printf "start-up to first paint: editor %d, bare window %d instructions, ratio %.2f (goal <= 1.5)\n", e, b, e / b
}'

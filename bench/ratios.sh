#!/usr/bin/env bash
# Every performance figure, counted in instructions under callgrind, so that
# it is the same on every run whatever the processor's speed or the machine's
# load. Prints one line per figure, "name ratio goal" (a figure without a
# yardstick is a number of instructions and so is its goal; one whose
# yardstick is "heap-bytes" is a number of bytes in use that the figure
# measures and prints itself, run outside callgrind), and exits
# non-zero when a figure misses its goal. Builds nothing: build first, e.g.
#
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release
#   bench/ratios.sh build/release
set -euo pipefail
build=${1:?usage: bench/ratios.sh BUILD_DIRECTORY}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# State and settings directories of the run's own: no recovery question from
# an earlier crash, no remembered setting changes what is measured, and the
# user's own files stay untouched.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/state" "$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config"

# Instructions of a whole program run, or of what its figure counts.
count() {
    local out="$scratch/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$scratch/valgrind.log" || {
        cat "$scratch/valgrind.log" >&2
        echo "ratios.sh: $* failed" >&2
        exit 2
    }
    awk '/^summary:/ { print $2 }' "$out"
}
count_figure() {
    count --collect-atstart=no --toggle-collect=tabulo_measured "$1" "$2"
}

missed=0
report() {  # name value goal [absolute]
    local line
    line=$(awk -v n="$1" -v v="$2" -v g="$3" -v a="${4:-}" 'BEGIN {
        if (a != "") printf "%s %d %d", n, v, g; else printf "%s %.3f %g", n, v, g
        exit !(v <= g)
    }') || missed=1
    echo "$line"
}

for program in "$build/bench/tabulo_figures" "$build/bench/tabulo_qt_figures"; do
    [ -x "$program" ] || continue
    declare -A counted=()
    while read -r name yardstick goal; do
        [ "$goal" = 0 ] && continue
        if [ "$yardstick" = heap-bytes ]; then
            bytes=$("$program" "$name" 2>"$scratch/figure.log") || {
                cat "$scratch/figure.log" >&2
                echo "ratios.sh: $program $name failed" >&2
                exit 2
            }
            report "$name" "$bytes" "$goal" absolute
            continue
        fi
        [ -n "${counted[$name]:-}" ] || counted[$name]=$(count_figure "$program" "$name")
        if [ "$yardstick" = - ]; then
            report "$name" "${counted[$name]}" "$goal" absolute
        else
            [ -n "${counted[$yardstick]:-}" ] || counted[$yardstick]=$(count_figure "$program" "$yardstick")
            report "$name" "$(awk -v a="${counted[$name]}" -v b="${counted[$yardstick]}" 'BEGIN { print a / b }')" "$goal"
        fi
    done < <("$program" --list)
    unset counted
done

# Start-up to the first painted window, beside a bare Qt main window built
# the same way: whole runs.
if [ -x "$build/bench/tabulo_startup_probe" ]; then
    editor=$(count "$build/bench/tabulo_startup_probe")
    bare=$(count "$build/bench/tabulo_bare_window")
    report start-up "$(awk -v a="$editor" -v b="$bare" 'BEGIN { print a / b }')" 1.2
fi
exit "$missed"

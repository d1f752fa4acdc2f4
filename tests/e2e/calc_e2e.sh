#!/usr/bin/env bash
# The real editor on a real X server: 42 typed into the operand box, Ctrl
# pressed there and "+" clicked puts a figure into the result box; F3 then
# changes it again ("0"). Screenshots of both are kept.
#
#   calc_e2e.sh <tabulo binary> [directory for the screenshots]
set -euo pipefail

binary=$1
out=${2:-$(mktemp -d)}

if [ -z "${TABULO_E2E_ON_X:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" env TABULO_E2E_ON_X=1 "$0" "$binary" "$out"
fi

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

export QT_QPA_PLATFORM=xcb
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

mkdir -p "$out"
log="$out/tabulo-calc-e2e.log"
"$binary" >"$log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name '^Tabulo$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the editor ended before its window appeared: $(cat "$log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no window named Tabulo appeared"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
bottom=$((Y + HEIGHT))

# The tool band hangs from the inner area's bottom edge, 15 twips a pixel.
click() {  # left and top offset from the bottom, in pixels
    xdotool mousemove --sync $((X + $1)) $((bottom - $2)) click 1
    sleep 0.3
}
result_box() {  # the result box's inside, cropped out of a fresh screenshot
    import -window root "$1"
    convert "$1" -crop "120x20+$((X + 420))+$((bottom - 28))" +repage "$1.box.png"
    convert "$1.box.png" -format '%#' info:
}

empty=$(result_box "$out/calc-start.png")
click 364 33                     # Combo1
xdotool type --delay 50 42
xdotool key ctrl
click 252 13                     # Command6(0), "+"
added=$(result_box "$out/calc-added.png")
[ "$added" != "$empty" ] || fail "the result box did not change after +; see $out/calc-added.png"

xdotool key F3
sleep 0.3
cleared=$(result_box "$out/calc-cleared.png")
[ "$cleared" != "$added" ] || fail "the result box did not change after F3; see $out/calc-cleared.png"

xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the editor"
wait "$pid" || fail "the editor ended with status $?: $(cat "$log")"
echo "result box changed by + and by F3; screenshots in $out"

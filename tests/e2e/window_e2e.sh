#!/usr/bin/env bash
# The real editor on a real X server: its window comes up, is painted (the
# orange of the window and the white of the worksheet are on the screen),
# a screenshot is kept, and Ctrl+Q ends it.
#
#   window_e2e.sh <tabulo binary> [directory for the screenshot]
set -euo pipefail

binary=$1
out=${2:-$(mktemp -d)}

if [ -z "${TABULO_E2E_ON_X:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env TABULO_E2E_ON_X=1 "$0" "$binary" "$out"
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
# Qt's own allocations at exit are not the program's; leaks of the program
# are the Qt tests' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

mkdir -p "$out"
log="$out/tabulo-e2e.log"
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

# Give it a moment to paint, then photograph the screen.
sleep 1
shot="$out/tabulo-window.png"
import -window root "$shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 200 ] || fail "window too small: ${WIDTH}x${HEIGHT}"
crop="${WIDTH}x${HEIGHT}+${X}+${Y}"
share() {  # fraction of the window's pixels in this colour
    convert "$shot" -crop "$crop" +repage -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:mean]' info:
}
orange=$(share 'rgb(255,128,0)')
white=$(share 'rgb(255,255,255)')
awk -v o="$orange" -v w="$white" 'BEGIN { exit !(o > 0.02 && w > 0.2) }' ||
    fail "the window does not look painted (orange $orange, white $white); see $shot"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the editor"
wait "$pid" || fail "the editor ended with status $?: $(cat "$log")"
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}; orange $orange, white $white; screenshot $shot"

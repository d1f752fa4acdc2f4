#!/usr/bin/env bash
# The real editor on a real X server: Ctrl+D with the one cell selected at
# start is refused with a real message box titled "エラー"; Enter closes it,
# the editor goes on and Ctrl+Q ends it.
#
#   editing_e2e.sh <tabulo binary> [directory for the screenshot]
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
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

mkdir -p "$out"
log="$out/tabulo-editing-e2e.log"
"$binary" >"$log" 2>&1 &
pid=$!

wait_for_window() {  # name pattern -> window id
    local found=""
    for _ in $(seq 1 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the editor ended: $(cat "$log")"
        sleep 0.1
    done
    [ -n "$found" ] || fail "no window named $1 appeared"
    echo "$found"
}

window=$(wait_for_window '^Tabulo$')
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+d

box=$(wait_for_window '^エラー')
sleep 0.5
shot="$out/tabulo-delete-refused.png"
import -window root "$shot"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name '^エラー' 2>/dev/null || true)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^エラー' 2>/dev/null || true)" ] || fail "Enter did not close the box"
kill -0 "$pid" 2>/dev/null || fail "the editor ended with the box: $(cat "$log")"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the editor"
wait "$pid" || fail "the editor ended with status $?: $(cat "$log")"
echo "Ctrl+D refused with a box titled エラー; screenshot $shot"

#!/usr/bin/env bash
# Typing on the real editor: "abcde" and Enter on the worksheet go through
# the in-cell editor into the first cells, two half-width characters a cell,
# and the clipboard export (Ctrl+S) shows them as the first line's start.
#
#   text_e2e.sh <tabulo binary> [directory for the log and screenshot]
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
# No input method: the keys reach the program as they are typed.
unset QT_IM_MODULE XMODIFIERS

mkdir -p "$out"
log="$out/tabulo-text-e2e.log"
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
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3

# The first key opens the editor over the current cell and becomes its
# first character; the rest go to the editor.
xdotool type --delay 80 abcde
sleep 0.3
xdotool key --clearmodifiers Return
sleep 0.5
shot="$out/tabulo-text.png"
import -window root "$shot"

# The editor keeps the focus; Ctrl+S is not one of its own keys and
# reaches the menu.
xdotool key --clearmodifiers ctrl+s

first=""
for _ in $(seq 1 50); do
    first=$(xclip -o -selection clipboard 2>/dev/null | head -n 1 || true)
    [ -n "$first" ] && break
    sleep 0.1
done
[ -n "$first" ] || fail "nothing arrived on the clipboard after Ctrl+S; see $shot and $log"
case "$first" in
    "abcde "*) ;;
    *) fail "the first exported line is '${first:0:20}', not the cells ab, cd, e; see $shot" ;;
esac

xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the editor"
wait "$pid" || fail "the editor ended with status $?: $(cat "$log")"
echo "first exported line starts '${first:0:12}'; screenshot $shot"

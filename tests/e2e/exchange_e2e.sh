#!/usr/bin/env bash
# The real editor and the real X clipboard, both ways: a text put on the
# clipboard by another program comes in with Ctrl+R, and Ctrl+S puts the
# worksheet text back, which another program reads while the editor runs.
#
#   exchange_e2e.sh <tabulo binary> [directory for the log]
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
export LC_ALL=C.UTF-8
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

mkdir -p "$out"
log="$out/tabulo-exchange-e2e.log"

# xclip keeps serving the clipboard in the background until another owner
# takes it over.
printf 'ab┌─\nｱｲ│' | xclip -selection clipboard -i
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
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

xdotool key --clearmodifiers ctrl+r
sleep 0.3
# Ctrl+S takes the clipboard over, so xclip's copy no longer answers: what is
# read afterwards comes from the editor.
text=""
for _ in $(seq 1 30); do
    xdotool key --clearmodifiers ctrl+s
    sleep 0.2
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$(printf '%s\n' "$text" | wc -l)" -gt 2 ] && break
done

# A single cell is selected, so the whole data area comes out: 79 rows of
# 79 cells; the first two rows hold the imported cells, blanks after them.
rows=$(printf '%s\n' "$text" | wc -l)
[ "$rows" -eq 79 ] || fail "expected 79 rows on the clipboard, got $rows: $(printf '%s' "$text" | head -c 300)"
first=$(printf '%s\n' "$text" | sed -n 1p)
second=$(printf '%s\n' "$text" | sed -n 2p)
[ "$first" = "ab┌─$(printf '%*s' 152 '')" ] || fail "first row is '$first'"
[ "$second" = "ｱｲ│$(printf '%*s' 154 '')" ] || fail "second row is '$second'"
third=$(printf '%s\n' "$text" | sed -n 3p)
[ "$third" = "$(printf '%*s' 158 '')" ] || fail "third row is not blank: '$third'"

xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the editor"
wait "$pid" || fail "the editor ended with status $?: $(cat "$log")"
echo "clipboard in and out: $rows rows; first row '${first%%  *}'"

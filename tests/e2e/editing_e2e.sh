#!/usr/bin/env bash
# The real editor on a real X server: Ctrl+D with the one cell selected at
# start is refused with a real message box titled "エラー"; Enter closes it,
# the editor goes on and Ctrl+Q ends it.
#
#   editing_e2e.sh <tabulo binary> [directory for the screenshot]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
e2e_start_editor tabulo-editing-e2e.log

wait_for_window() {  # name pattern -> window id
    local found=""
    for _ in $(seq 1 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.1
    done
    [ -n "$found" ] || e2e_fail "no window named $1 appeared"
    echo "$found"
}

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
[ -z "$(xdotool search --onlyvisible --name '^エラー' 2>/dev/null || true)" ] || e2e_fail "Enter did not close the box"
kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended with the box: $(cat "$log")"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
e2e_quit_editor
echo "Ctrl+D refused with a box titled エラー; screenshot $shot"

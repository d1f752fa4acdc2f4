#!/usr/bin/env bash
# Typing on the real editor right after start, with no click first: "abcde"
# opens the in-cell editor over the first data cell, in sight inside the
# grid; Enter places the text into the first cells, two half-width
# characters a cell, and the clipboard export (Ctrl+S) shows them as the
# first line's start.
#
#   text_e2e.sh <tabulo binary> [directory for the log and screenshot]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
# No input method: the keys reach the program as they are typed.
unset QT_IM_MODULE XMODIFIERS

e2e_start_editor tabulo-text-e2e.log
e2e_focus "$window" || true

before="$out/tabulo-text-before.png"
e2e_window_painted "$window" "$before"

# The first key opens the editor over the current cell and becomes its
# first character; the rest go to the editor.
xdotool type --delay 80 abcde

# What the typing changed on the screen is the open editor: it must stand
# near the window's top-left corner, over cell (1, 1) below the menu bar
# and the header row, not far down the worksheet or outside the grid.
# Photographed until the screen has changed, for at most 20 s: the keys
# are painted as the editor gets to them.
eval "$(xdotool getwindowgeometry --shell "$window")"
typing="$out/tabulo-text-typing.png"
for _ in $(seq 1 40); do
    import -window root "$typing"
    changed=$(convert "$before" "$typing" -compose difference -composite -threshold 1% -format '%@' info:)
    [[ "$changed" =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] && break
    sleep 0.5
done
[[ "$changed" =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] ||
    e2e_fail "typing changed nothing on the screen ('$changed'); see $typing"
changed_left=$((BASH_REMATCH[3] - X))
changed_top=$((BASH_REMATCH[4] - Y))
changed_right=$((changed_left + BASH_REMATCH[1]))
changed_bottom=$((changed_top + BASH_REMATCH[2]))
if [ "$changed_left" -lt 0 ] || [ "$changed_top" -lt 0 ] || [ "$changed_right" -gt 200 ] ||
    [ "$changed_bottom" -gt 120 ]; then
    e2e_fail "the editor appeared at $changed_left,$changed_top-$changed_right,$changed_bottom in the window, not over cell (1, 1); see $typing"
fi
xdotool key --clearmodifiers Return
# The cells placed are a change, which the caption marks.
e2e_caption_becomes "*Tabulo"
shot="$out/tabulo-text.png"
import -window root "$shot"

# The editor keeps the focus; Ctrl+S is not one of its own keys and
# reaches the menu.
first=$(e2e_exported_text | sed -n 1p)
[ -n "$first" ] || e2e_fail "nothing arrived on the clipboard after Ctrl+S; see $shot and $log"
case "$first" in
    "abcde "*) ;;
    *) e2e_fail "the first exported line is '${first:0:20}', not the cells ab, cd, e; see $shot" ;;
esac

e2e_quit_editor
echo "editor at $changed_left,$changed_top-$changed_right,$changed_bottom; first exported line starts '${first:0:12}'; screenshot $shot"

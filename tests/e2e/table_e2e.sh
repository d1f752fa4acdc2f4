#!/usr/bin/env bash
# The table and worksheet-size dialogs on a real X server: each opens from
# its menu beside the worksheet in its own colour, the table dialog draws a
# table, and a size of 11 x 11 leaves far less of the white worksheet on the
# screen. Screenshots are kept.
#
#   table_e2e.sh <tabulo binary> [directory for the screenshots]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
e2e_start_editor tabulo-table-e2e.log
main=$window

find_window() {  # waits for a visible window with this exact name
    local found=""
    for _ in $(seq 1 100); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.1
    done
    echo "$found"
}
share() {  # fraction of a window's pixels in a colour: share <shot> <window> <colour>
    eval "$(xdotool getwindowgeometry --shell "$2")"
    convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:mean]' info:
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

sleep 1
focus "$main"
import -window root "$out/before.png"
white_before=$(share "$out/before.png" "$main" 'rgb(255,255,255)')

# The table dialog: 2 rows of 1 line, 2 columns of 2 cells.
xdotool key --clearmodifiers alt+t
table=$(find_window '表作成')
[ -n "$table" ] || e2e_fail "the table dialog did not appear"
focus "$table"
xdotool type --delay 50 2
xdotool key Tab
xdotool type --delay 50 1
xdotool key Tab
xdotool type --delay 50 2
xdotool key Tab
xdotool type --delay 50 2
sleep 0.5
import -window root "$out/table-dialog.png"
green=$(share "$out/table-dialog.png" "$table" 'rgb(192,255,192)')
awk -v g="$green" 'BEGIN { exit !(g > 0.3) }' || e2e_fail "the table dialog is not green ($green)"
xdotool key Tab space
for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name '^表作成$' 2>/dev/null || true)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^表作成$' 2>/dev/null || true)" ] || e2e_fail "OK did not close the table dialog"
sleep 0.5
import -window root "$out/table-drawn.png"

# The size dialog from the display menu: 11 x 11.
focus "$main"
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key w
size=$(find_window 'ﾜｰｸｼｰﾄｻｲｽﾞの変更')
[ -n "$size" ] || e2e_fail "the size dialog did not appear"
focus "$size"
xdotool type --delay 50 11
xdotool key Tab
xdotool type --delay 50 11
sleep 0.5
import -window root "$out/size-dialog.png"
yellow=$(share "$out/size-dialog.png" "$size" 'rgb(255,255,0)')
awk -v y="$yellow" 'BEGIN { exit !(y > 0.3) }' || e2e_fail "the size dialog is not yellow ($yellow)"
xdotool key Tab space
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^ﾜｰｸｼｰﾄｻｲｽﾞの変更$' 2>/dev/null || true)" ] ||
    e2e_fail "OK did not close the size dialog"
import -window root "$out/after.png"
white_after=$(share "$out/after.png" "$main" 'rgb(255,255,255)')
awk -v b="$white_before" -v a="$white_after" 'BEGIN { exit !(a < b / 2) }' ||
    e2e_fail "the worksheet did not shrink on the screen (white $white_before -> $white_after)"

focus "$main"
e2e_quit_editor
echo "table dialog green $green, size dialog yellow $yellow, white $white_before -> $white_after; screenshots in $out"

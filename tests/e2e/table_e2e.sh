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

# fill_in <window id> <value>...: types the values into the dialog's boxes,
# Tab between them.
fill_in() {
    e2e_focus "$1"
    xdotool type --delay 50 "$2"
    shift 2
    for value in "$@"; do
        xdotool key Tab
        xdotool type --delay 50 "$value"
    done
}

e2e_focus "$main"
e2e_window_painted "$main" "$out/before.png"
white_before=$(e2e_colour_share "$out/before.png" "$main" 'rgb(255,255,255)')

# The table dialog: 2 rows of 1 line, 2 columns of 2 cells.
xdotool key --clearmodifiers alt+t
table=$(e2e_find_window '^表作成$')
[ -n "$table" ] || e2e_fail "the table dialog did not appear"
fill_in "$table" 2 1 2 2
green=$(e2e_window_shows "$table" 'rgb(192,255,192)' 0.3 "$out/table-dialog.png")
awk -v g="$green" 'BEGIN { exit !(g > 0.3) }' || e2e_fail "the table dialog is not green ($green)"
xdotool key Tab space
e2e_window_closes '^表作成$' "OK did not close the table dialog"
# The table is a change to the sheet, which the caption marks.
e2e_caption_becomes "*Tabulo"
import -window root "$out/table-drawn.png"

# The size dialog from the display menu: 11 x 11.
e2e_focus "$main"
e2e_menu alt+d w
size=$(e2e_find_window '^ﾜｰｸｼｰﾄｻｲｽﾞの変更$')
[ -n "$size" ] || e2e_fail "the size dialog did not appear"
fill_in "$size" 11 11
yellow=$(e2e_window_shows "$size" 'rgb(255,255,0)' 0.3 "$out/size-dialog.png")
awk -v y="$yellow" 'BEGIN { exit !(y > 0.3) }' || e2e_fail "the size dialog is not yellow ($yellow)"
xdotool key Tab space
e2e_window_closes '^ﾜｰｸｼｰﾄｻｲｽﾞの変更$' "OK did not close the size dialog"
# Photographed until the smaller worksheet is painted, for at most 20 s.
for _ in $(seq 1 40); do
    import -window root "$out/after.png"
    white_after=$(e2e_colour_share "$out/after.png" "$main" 'rgb(255,255,255)')
    awk -v b="$white_before" -v a="$white_after" 'BEGIN { exit !(a < b / 2) }' && break
    sleep 0.5
done
awk -v b="$white_before" -v a="$white_after" 'BEGIN { exit !(a < b / 2) }' ||
    e2e_fail "the worksheet did not shrink on the screen (white $white_before -> $white_after)"

e2e_focus "$main"
e2e_quit_editor
echo "table dialog green $green, size dialog yellow $yellow, white $white_before -> $white_after; screenshots in $out"

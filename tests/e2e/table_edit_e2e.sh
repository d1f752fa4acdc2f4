#!/usr/bin/env bash
# A ruled table edited as a table on a real X server: a 3 x 3 table pasted
# from spreadsheet cells, a row inserted below the middle one and the middle
# column widened through 表編集, the export read back; then 表をコピー puts
# the cells on the clipboard as text and as HTML, both read back with xclip.
#
#   table_edit_e2e.sh <tabulo binary> [directory for the log]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8

printf 'a\tb\tc\nd\t5\tf\ng\th\ti\n' | xclip -selection clipboard -i
e2e_start_editor tabulo-table-edit-e2e.log
e2e_focus "$window"

xdotool key --clearmodifiers ctrl+shift+v
e2e_caption_becomes "*Tabulo"
# The paste leaves the current cell on the table's last cell, (7, 7); the
# middle cell is (4, 4).
xdotool key Up Up Up Left Left Left
e2e_menu alt+k b  # 表編集 (&K) > 行を下に挿入 (&B): the current cell goes into the new row
e2e_menu alt+k w  # 列幅を広げる (&W)
e2e_window_painted "$window" "$out/table-edit.png"
# 表をコピー first: the export leaves the current cell outside the table.
xdotool key --clearmodifiers ctrl+shift+c
html=""
for _ in $(seq 1 50); do
    html=$(timeout 5 xclip -o -selection clipboard -t text/html 2>/dev/null || true)
    [ -n "$html" ] && break
    sleep 0.1
done
plain=$(timeout 5 xclip -o -selection clipboard -t text/plain 2>/dev/null || true)
expected_plain=$(printf 'a\tb\tc\nd\t5\tf\n\t\t\ng\th\ti')
[ "$plain" = "$expected_plain" ] || e2e_fail "the copied text reads
$plain"
expected_html='<table>
<tr><td>a</td><td>b</td><td>c</td></tr>
<tr><td>d</td><td>5</td><td>f</td></tr>
<tr><td></td><td></td><td></td></tr>
<tr><td>g</td><td>h</td><td>i</td></tr>
</table>'
[ "$html" = "$expected_html" ] || e2e_fail "the copied HTML reads
$html"

# A line of our own in the clipboard, so that the export's wait for a whole
# sheet cannot take the four copied rows for it.
printf 'x' | xclip -selection clipboard -i
e2e_focus "$window"
text=$(e2e_exported_text)

# The middle column two cells wide, its number on the right; the new row
# empty between the second and the last.
expected='┌－┬－－┬－┐
｜a ｜b   ｜c ｜
├－┼－－┼－┤
｜d ｜   5｜f ｜
├－┼－－┼－┤
｜  ｜    ｜  ｜
├－┼－－┼－┤
｜g ｜h   ｜i ｜
└－┴－－┴－┘'
got=$(printf '%s\n' "$text" | sed -n 1,9p | sed 's/ *$//')
[ "$got" = "$expected" ] || e2e_fail "the edited table reads
$got"
printf '%s\n' "$text" | sed -n '10,$p' | grep -q '[^ ]' && e2e_fail "rows below the table are not blank"

e2e_quit_editor
printf 'edited as a table:\n%s\ncopied as text and as HTML\n' "$got"

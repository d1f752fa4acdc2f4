#!/usr/bin/env bash
# Spreadsheet cells as another program puts them on the X clipboard
# (tab-separated, CR LF line ends, a quoted cell with a tab in it, a short
# last row) become a ruled table with Ctrl+Shift+V; the export shows it.
#
#   paste_table_e2e.sh <tabulo binary> [directory for the log]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8

printf '品名\t数量\t備考\r\nりんご\t12\t"赤\tと青"\r\nみかん\t5\r\n' | xclip -selection clipboard -i
e2e_start_editor tabulo-paste-table-e2e.log
e2e_focus "$window"

# The selection is the first data cell at start, where the table goes.
xdotool key --clearmodifiers ctrl+shift+v
# The table is a change, which the caption marks; only then may Ctrl+S take
# the clipboard over from xclip.
e2e_caption_becomes "*Tabulo"
text=$(e2e_exported_text)

# Columns as wide as their widest cell: 3, 2 and 4 cells, so the table is
# 13 cells (26 half-width columns) wide; the rest of each row is blank.
rest=$(printf '%*s' 132 '')
expected="┌－－－┬－－┬－－－－┐$rest
｜品名  ｜数量｜備考    ｜$rest
├－－－┼－－┼－－－－┤$rest
｜りんご｜  12｜赤  と青｜$rest
├－－－┼－－┼－－－－┤$rest
｜みかん｜   5｜        ｜$rest
└－－－┴－－┴－－－－┘$rest
$(printf '%*s' 158 '')"
got=$(printf '%s\n' "$text" | sed -n 1,8p)
[ "$got" = "$expected" ] || e2e_fail "the table reads
$(printf '%s\n' "$got" | sed 's/ *$//')"

e2e_quit_editor
printf 'pasted as a table:\n%s\n' "$(printf '%s\n' "$got" | sed 's/ *$//')"

#!/usr/bin/env bash
# The real editor and the real X clipboard, both ways: a text put on the
# clipboard by another program comes in with Ctrl+R, and Ctrl+S puts the
# worksheet text back, which another program reads while the editor runs.
#
#   exchange_e2e.sh <tabulo binary> [directory for the log]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8

# xclip keeps serving the clipboard in the background until another owner
# takes it over.
printf 'ab┌─\nｱｲ│' | xclip -selection clipboard -i
e2e_start_editor tabulo-exchange-e2e.log
e2e_focus "$window"

xdotool key --clearmodifiers ctrl+r
# The cells that came in are a change, which the caption marks.
e2e_caption_becomes "*Tabulo"
# Ctrl+S takes the clipboard over, so xclip's copy no longer answers: what is
# read afterwards comes from the editor.
text=$(e2e_exported_text)

# A single cell is selected, so the whole data area comes out: 79 rows of
# 79 cells; the first two rows hold the imported cells, blanks after them.
rows=$(printf '%s\n' "$text" | wc -l)
[ "$rows" -eq 79 ] || e2e_fail "expected 79 rows on the clipboard, got $rows: $(printf '%s' "$text" | head -c 300)"
first=$(printf '%s\n' "$text" | sed -n 1p)
second=$(printf '%s\n' "$text" | sed -n 2p)
[ "$first" = "ab┌─$(printf '%*s' 152 '')" ] || e2e_fail "first row is '$first'"
[ "$second" = "ｱｲ│$(printf '%*s' 154 '')" ] || e2e_fail "second row is '$second'"
third=$(printf '%s\n' "$text" | sed -n 3p)
[ "$third" = "$(printf '%*s' 158 '')" ] || e2e_fail "third row is not blank: '$third'"

e2e_quit_editor
echo "clipboard in and out: $rows rows; first row '${first%%  *}'"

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

e2e_focus "$window"
xdotool key --clearmodifiers ctrl+d

box=$(e2e_find_window '^エラー')
[ -n "$box" ] || e2e_fail "no window named エラー appeared"
# The screenshot is kept once the box is painted in the grey of a dialog.
shot="$out/tabulo-delete-refused.png"
grey=$(e2e_window_shows "$box" 'rgb(239,239,239)' 0.5 "$shot")
awk -v g="$grey" 'BEGIN { exit !(g > 0.5) }' || e2e_fail "the box is not painted grey ($grey); see $shot"
e2e_focus "$box"
xdotool key --clearmodifiers Return
e2e_window_closes '^エラー' "Enter did not close the box"
kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended with the box: $(cat "$log")"

e2e_focus "$window"
e2e_quit_editor
echo "Ctrl+D refused with a box titled エラー; screenshot $shot"

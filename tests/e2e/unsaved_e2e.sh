#!/usr/bin/env bash
# Unsaved work on the real editor. After a change Ctrl+Q asks first, and
# キャンセル keeps the editor running with the cell (the clipboard export
# shows it). Then the editor is killed; started again it offers the work it
# lost, and restoring (the default button) brings the cell back.
#
#   unsaved_e2e.sh <tabulo binary> [directory for the logs and screenshots]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8
# No input method: the keys reach the program as they are typed.
unset QT_IM_MODULE XMODIFIERS

copies() { find "$XDG_STATE_HOME/tabulo" -name '*.recovery' 2>/dev/null | wc -l; }

# answer_question <screenshot file> <key> <what failed if none came>: waits
# for the question 確認, keeps a screenshot of it once it is painted in the
# grey of a dialog and answers it by the key.
answer_question() {
    local question grey
    question=$(e2e_find_window '^確認$')
    [ -n "$question" ] || e2e_fail "$3"
    grey=$(e2e_window_shows "$question" 'rgb(239,239,239)' 0.5 "$out/$1")
    awk -v g="$grey" 'BEGIN { exit !(g > 0.5) }' || e2e_fail "the question is not painted grey ($grey); see $out/$1"
    e2e_focus "$question"
    xdotool key --clearmodifiers "$2"
    e2e_window_closes '^確認$' "the question did not close"
}

e2e_start_editor unsaved-e2e.log
e2e_focus "$window"
[ "$(copies)" -eq 0 ] || e2e_fail "a recovery copy before any change"

# "abcd" into the first two cells through the in-cell editor.
xdotool type --delay 80 abcd
xdotool key --clearmodifiers Return
e2e_caption_becomes "*Tabulo"

xdotool key --clearmodifiers ctrl+q
answer_question unsaved-question.png Escape "Ctrl+Q after a change ended without a question"

# Ctrl+S is taken after the answer has been dealt with, and an editor that
# the answer ended would not be there to take it: still running once the
# sheet has been exported, it goes on.
if ! kill -0 "$pid" 2>/dev/null || ! e2e_focus "$window"; then
    e2e_fail "キャンセル ended the editor: $(cat "$log")"
fi
first=$(e2e_exported_text | sed -n 1p)
kill -0 "$pid" 2>/dev/null || e2e_fail "キャンセル ended the editor: $(cat "$log")"
case "$first" in
    "abcd "*) ;;
    *) e2e_fail "after キャンセル the first exported line is '${first:0:20}', not the cells ab, cd" ;;
esac

# The copy is written within seconds of the change; then the editor dies
# without any chance to clean up.
for _ in $(seq 1 150); do
    [ "$(copies)" -gt 0 ] && break
    sleep 0.1
done
[ "$(copies)" -eq 1 ] || e2e_fail "no recovery copy in $XDG_STATE_HOME/tabulo"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

e2e_start_editor unsaved-e2e-restart.log
answer_question unsaved-offer.png Return "the lost work was not offered"
e2e_caption_becomes "*Tabulo"

e2e_focus "$window"
restored=$(e2e_exported_text | sed -n 1p)
case "$restored" in
    "abcd "*) ;;
    *) e2e_fail "after restoring the first exported line is '${restored:0:20}', not the cells ab, cd" ;;
esac

e2e_focus "$window"
e2e_quit_editor
[ "$(copies)" -eq 0 ] || e2e_fail "a clean quit left a recovery copy"
echo "キャンセル kept '${first:0:4}'; after kill -9 the restored sheet exports '${restored:0:4}'; screenshots in $out"

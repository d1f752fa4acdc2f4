#!/usr/bin/env bash
# Saving over another file through the real save chooser. The editor opens
# mine.txt; saved as other.txt, which exists, it asks "確認" first: いいえ
# keeps other.txt as it was and leaves the name selected, so the name typed
# next replaces it; saved as mine.txt, the caption's own file, it asks
# nothing; はい then replaces other.txt.
#
#   overwrite_e2e.sh <tabulo binary> [directory for the log]
set -euo pipefail

# The click positions below are measured at this font size.
e2e_xvfb_args="-screen 0 1024x768x24 -dpi 96"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8
# No input method: the keys reach the program as they are typed.
unset QT_IM_MODULE XMODIFIERS

work="$e2e_run_dir/work"
mkdir -p "$work"
printf '┌─┐\r\n│表│\r\n└─┘\r\n' >"$work/mine.txt"
printf '\x91\xbc\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\r\n' >"$work/other.txt"  # "他のファイル" in code page 932
cp "$work/other.txt" "$work/other.orig"

e2e_start_editor overwrite-e2e.log "$work/mine.txt"
e2e_caption_becomes "mine.txt - Tabulo"

# ﾌｧｲﾙ(&F): "s" moves from the first item, also "&S", to 保存 (&S). The
# chooser opens in the file's folder.
open_save_chooser() {
    e2e_focus "$window"
    xdotool key --clearmodifiers alt+f s Return
    chooser=$(e2e_find_window '^ﾌｧｲﾙに保存$')
    [ -n "$chooser" ] || e2e_fail "no ﾌｧｲﾙに保存 chooser appeared"
    eval "$(xdotool getwindowgeometry --shell "$chooser")"
}
# Text4 at 2040, 0 (1935 × 405 twips), OK at 0, 1560 (975 × 375).
type_name() {
    xdotool mousemove --sync $((X + 200)) $((Y + 13)) click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
}
press_ok() {
    xdotool mousemove --sync $((X + 32)) $((Y + 116)) click 1
}
# answer_question <key> <what failed if none came>
answer_question() {
    local question
    question=$(e2e_find_window '^確認$')
    [ -n "$question" ] || e2e_fail "$2"
    e2e_focus "$question"
    xdotool key --clearmodifiers "$1"
    e2e_window_closes '^確認$' "the question did not close"
}

open_save_chooser
type_name other.txt
press_ok
answer_question n "saving over other.txt asked nothing"
[ -n "$(xdotool search --onlyvisible --name '^ﾌｧｲﾙに保存$' 2>/dev/null || true)" ] ||
    e2e_fail "いいえ closed the chooser"

# The name is selected: what is typed now replaces it. mine.txt is the
# caption's file, so OK saves at once (the whole sheet, 79 lines).
e2e_focus "$chooser"
xdotool type --delay 30 mine.txt
press_ok
e2e_window_closes '^ﾌｧｲﾙに保存$' "saving over the caption's own file did not end (a question, or a wrong name)"
[ -z "$(xdotool search --onlyvisible --name '^確認$' 2>/dev/null || true)" ] ||
    e2e_fail "saving over the caption's own file asked"
lines=$(tr -cd '\r' <"$work/mine.txt" | wc -c)
[ "$lines" -eq 79 ] || e2e_fail "mine.txt has $lines lines after the save, not the sheet's 79"
# Everything of the いいえ has happened by now: the editor handles one event
# after the other.
cmp "$work/other.txt" "$work/other.orig" || e2e_fail "いいえ changed other.txt"

open_save_chooser
type_name other.txt
press_ok
answer_question y "saving over other.txt asked nothing the second time"
e2e_caption_becomes "other.txt - Tabulo"
cmp "$work/other.txt" "$work/mine.txt" || e2e_fail "はい did not write the sheet into other.txt"

e2e_focus "$window"
e2e_quit_editor
echo "いいえ kept other.txt ($(wc -c <"$work/other.orig") bytes); mine.txt saved without a question; はい replaced other.txt ($(wc -c <"$work/other.txt") bytes)"

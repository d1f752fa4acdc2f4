#!/usr/bin/env bash
# The command line and the remembered settings on the real editor, and the
# window's icon.
# --version and --help answer without a display, and a start without one
# says so in one line with status 1. `tabulo FILE` shows the file's cells
# (a file named like one of Qt's options too). Settings changed from the
# menus are back after a restart, and --reset-settings starts without them.
#
#   start_e2e.sh <tabulo binary> [directory for the logs and screenshots]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
binary=$(realpath "$binary")  # the last start runs from another directory
export LC_ALL=C.UTF-8
# No input method: the keys reach the program as they are typed.
unset QT_IM_MODULE XMODIFIERS

# Without any display.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$@"; }
version=$(headless --version) || e2e_fail "--version ended with status $?"
[ "$version" = "Tabulo 2.01" ] || e2e_fail "--version printed '$version'"
headless --help | grep -q -- '--reset-settings' || e2e_fail "--help does not list --reset-settings"
status=0
headless >"$out/start-no-display.out" 2>"$out/start-no-display.err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "without a display the status is $status, not 1: $(cat "$out/start-no-display.err")"
[ "$(wc -l <"$out/start-no-display.err")" -eq 1 ] && grep -q 'ディスプレイ' "$out/start-no-display.err" ||
    e2e_fail "without a display it printed: $(cat "$out/start-no-display.err")"

# A display that is named but does not exist: the same line first, then
# Qt's own account of which display failed.
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:32767 "$binary" >"$out/start-bad-display.out" \
    2>"$out/start-bad-display.err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "with a missing display the status is $status, not 1: $(cat "$out/start-bad-display.err")"
head -n 1 "$out/start-bad-display.err" | grep -q 'ディスプレイ' && grep -q ':32767' "$out/start-bad-display.err" ||
    e2e_fail "with a missing display it printed: $(cat "$out/start-bad-display.err")"

first_line() { e2e_exported_text | sed -n 1p | sed 's/ *$//'; }

# A file named on the command line, from another directory.
files="$e2e_run_dir/files"
mkdir -p "$files"
printf '見積書\r\n品名と数量を書きます。\r\n┌──┐\r\n' >"$files/見積.txt"
e2e_start_editor start-file.log "$files/見積.txt"
e2e_caption_becomes "見積.txt - Tabulo"
# The icon comes once the window has been painted, in every size.
for _ in $(seq 1 50); do
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (64 x 64)' && break
    sleep 0.1
done
icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (22 x 22) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] ||
    e2e_fail "the window's icons are '$icons'"
e2e_focus "$window"
[ "$(first_line)" = "見積書" ] || e2e_fail "tabulo 見積.txt shows '$(first_line)' in its first line"
import -window root "$out/start-file.png"

# 表示/設定(&D) > 線種選択(&L) > 太線 (&B); 枠線表示 (&F); 線をつなぐ (&J).
menu() { e2e_menu alt+d "$@"; }
menu l b
menu f
menu j
e2e_quit_editor
conf="$XDG_CONFIG_HOME/tabulo/tabulo.conf"
[ -f "$conf" ] || e2e_fail "no settings file at $conf"
for expected in 'lineKind=1' 'gridLines=true' 'joinLines=true'; do
    grep -q "^$expected\$" "$conf" || e2e_fail "the settings file lacks $expected: $(cat "$conf")"
done

# Three strokes right on row 25, then a stroke down through the middle of
# them: a thick line, and with joining on the crossing becomes ╋.
draw_cross() {
    xdotool key ctrl+Home
    for _ in $(seq 1 24); do xdotool key Down; done
    xdotool key Right Right
    xdotool key alt+Right alt+Right alt+Right
    xdotool key ctrl+Home
    for _ in $(seq 1 24); do xdotool key Down; done
    xdotool key Right Right Right Up
    xdotool key alt+Down alt+Down alt+Down
}
row_25() { e2e_exported_text | sed -n 25p | sed 's/ *$//'; }

e2e_start_editor start-settings.log
e2e_focus "$window"
draw_cross
remembered=$(row_25)
import -window root "$out/start-remembered.png"
case "$remembered" in
    *━*╋*) ;;
    *) e2e_fail "after a restart row 25 is '$remembered', not a thick line joined with the stroke across it" ;;
esac
e2e_quit_editor

e2e_start_editor start-reset.log --reset-settings
e2e_focus "$window"
draw_cross
reset=$(row_25)
case "$reset" in
    *━* | *╋*) e2e_fail "with --reset-settings row 25 is '$reset', drawn with the remembered settings" ;;
    *─*) ;;
    *) e2e_fail "with --reset-settings row 25 is '$reset', without a thin line" ;;
esac
e2e_quit_editor

# A file called like one of Qt's own options is a file.
printf 'REV\r\n' >"$files/-reverse"
cd "$files"
e2e_start_editor start-reverse.log -reverse
e2e_caption_becomes "-reverse - Tabulo"
e2e_focus "$window"
[ "$(first_line)" = "REV" ] || e2e_fail "tabulo -reverse shows '$(first_line)' in its first line"
e2e_quit_editor
echo "version '$version'; no display: $(cat "$out/start-no-display.err")"
echo "remembered: '$remembered'; reset: '$reset'"

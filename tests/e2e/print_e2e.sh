#!/usr/bin/env bash
# A picture of the sheet through the File menu on a real X server: a table
# pasted from spreadsheet cells, then 画像として保存 at 2x on a white ground
# through Qt's save dialog, all by keyboard; the PNG is checked for its size
# and its ink, and kept as the README's picture. Then 画像としてｺﾋﾟｰ, read
# back as image/png with xclip.
#
#   print_e2e.sh <tabulo binary> [directory for the log]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8

printf '品名\t数量\t金額\nりんご\t3\t360\nみかん\t10\t500\n' | xclip -selection clipboard -i
e2e_start_editor tabulo-print-e2e.log --reset-settings
e2e_focus "$window"

xdotool key --clearmodifiers ctrl+shift+v
e2e_caption_becomes "*Tabulo"
e2e_window_painted "$window" "$out/print-sheet.png"

picture="$e2e_run_dir/estimate.png"
e2e_menu alt+f i  # ﾌｧｲﾙ > 画像として保存 (&I)
options=$(e2e_find_window '^画像の設定$')
[ -n "$options" ] || e2e_fail "画像として保存 showed no 画像の設定"
e2e_focus "$options"
xdotool key --clearmodifiers alt+2 Return
chooser=$(e2e_find_window '^画像として保存$')
[ -n "$chooser" ] || e2e_fail "no save dialog appeared"
e2e_focus "$chooser"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$picture"
xdotool key Return
for _ in $(seq 1 100); do
    [ -s "$picture" ] && break
    sleep 0.1
done
[ -s "$picture" ] || e2e_fail "no picture was written to $picture"
cp "$picture" "$out/print-image.png"

# The pasted table is 11 columns of 18 pixels by 7 rows of 15 (96 dpi, each
# cell with the line after it), twice that at 2x.
size=$(identify -format '%wx%h' "$picture")
[ "$size" = "396x210" ] || e2e_fail "the picture is $size"
ink=$(convert "$picture" -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:)
awk -v ink="$ink" 'BEGIN { exit !(ink > 0.05 && ink < 0.5) }' || e2e_fail "the picture holds $ink ink"

# 画像としてｺﾋﾟｰ: the options come up as just chosen (2x), and another
# program reads the PNG from the X clipboard while the editor runs.
e2e_focus "$window"
e2e_menu alt+f g
options=$(e2e_find_window '^画像の設定$')
[ -n "$options" ] || e2e_fail "画像としてｺﾋﾟｰ showed no 画像の設定"
e2e_focus "$options"
xdotool key --clearmodifiers Return
copied="$e2e_run_dir/copied.png"
for _ in $(seq 1 100); do
    timeout 5 xclip -o -selection clipboard -t image/png >"$copied" 2>/dev/null || true
    [ "$(head -c 4 "$copied" | od -An -c | tr -d ' ')" = "211PNG" ] && break
    sleep 0.1
done
copied_size=$(identify -format '%wx%h' "$copied" 2>/dev/null || true)
[ "$copied_size" = "$size" ] || e2e_fail "the clipboard's picture is '$copied_size'"

e2e_focus "$window"
e2e_quit_editor
printf 'saved a picture of the table: %s, %s of it ink; copied the same size\n' "$size" "$ink"

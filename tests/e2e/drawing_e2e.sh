#!/usr/bin/env bash
# Drawing in the real editor on a real X server: a thin frame dragged with
# the mouse after choosing "枠" from the menu bar, and a line drawn with
# Alt and the numeric keypad (Num Lock on). The screenshot must show both,
# each as unbroken lines: neighbouring box-drawing cells join without a gap.
# Then the arrow keys draw with Alt as the keypad does, read from the export.
# Last, in a second run with "線をつなぐ" turned on from the menu, a frame
# and two keypad lines through it; the exported text shows where they join.
#
#   drawing_e2e.sh <tabulo binary> [directory for the screenshots]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8

# The keypad draws with Num Lock on; the fresh X server starts with it off.
# It is turned on before the editor starts: Num Lock pressed on the
# worksheet is a key like any other and opens the in-cell editor, which
# would then take the keypad's digits as text.
for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool key Num_Lock

e2e_start_editor drawing-e2e.log
e2e_focus "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The worksheet's data cells are the large white area above the tool band
# (which takes the lowest 134 pixels of the window).
before="$out/drawing-before.png"
e2e_window_painted "$window" "$before"
area=$(convert "$before" -crop "${WIDTH}x$((HEIGHT - 140))+${X}+${Y}" +repage -fill black +opaque white \
    -format '%@' info:)
read -r aw ah ax ay < <(echo "$area" | tr 'x+' '  ')
[ "$aw" -gt 250 ] && [ "$ah" -gt 150 ] || e2e_fail "no worksheet area found ($area); see $before"
gx=$((X + ax))
gy=$((Y + ay))

# 表示/設定(&D) > 設定 (&P) > 枠 (&F)
e2e_menu alt+d p f

# Drag over about 9 columns and 4 rows; with the mouse mode on (as at
# start) the release draws the frame and leaves the current cell on its
# bottom-right corner. The press and the release go where the pointer is
# when the server gets them, so each move is waited for (--sync).
fx=$((gx + 45))
fy=$((gy + 40))
tx=$((fx + 150))
ty=$((fy + 60))
xdotool mousemove --sync "$fx" "$fy" mousedown 1
xdotool mousemove --sync $(((fx + tx) / 2)) $(((fy + ty) / 2))
xdotool mousemove --sync "$tx" "$ty"
xdotool mouseup 1

# Three rows down, then six cells of line to the left with Alt+keypad 4.
xdotool key Down Down Down
for _ in 1 2 3 4 5 6; do
    xdotool key alt+KP_4
done
# The current cell's dark outline is moved off the line before the picture.
xdotool key Down Down Down Down Down Down

# The dark pixels of the data area, 1 per dark pixel, one row per line.
bits="$out/drawing-bits.txt"
to_bits() {
    convert "$shot" -crop "${aw}x${ah}+${gx}+${gy}" +repage -colorspace Gray -threshold 50% -compress none pbm:- |
        awk 'NR == 1 { next } NR == 2 { w = $1; next } { for (i = 1; i <= NF; ++i) printf "%s%s", $i, (++n % w ? "" : "\n") }' \
            >"$bits"
}

# In the pixel rows [from, to): the row (or column) with the most dark
# pixels, as "count first last"; the line is whole when last - first + 1
# equals count.
densest() {  # densest rows|columns from to
    awk -v dir="$1" -v from="$2" -v to="$3" '
        NR - 1 >= from && NR - 1 < to {
            for (i = 1; i <= length($0); ++i) if (substr($0, i, 1) == "1") {
                k = (dir == "rows") ? NR - 1 : i - 1
                ++count[k]
                p = (dir == "rows") ? i - 1 : NR - 1
                if (!(k in first) || p < first[k]) first[k] = p
                if (!(k in last) || p > last[k]) last[k] = p
            }
        }
        END {
            best = -1
            for (k in count) if (best < 0 || count[k] > count[best]) best = k
            if (best < 0) print 0, 0, -1; else print count[best], first[best], last[best]
        }' "$bits"
}

# The frame lies between the press and a little below the release; the
# keypad line three rows (about 42 pixels) below the frame's bottom.
frameTop=$((fy - gy - 20))
frameBottom=$((ty - gy + 10))
lineTop=$((frameBottom + 15))
lineBottom=$((frameBottom + 60))

# The keys are taken in order but painted as the editor gets to them:
# photographed until the keypad line, the last stroke, is on the screen and
# the picture has stopped changing (the outline has moved off), for at most
# 20 s.
shot="$out/drawing-after.png"
previous=""
for _ in $(seq 1 40); do
    import -window root "$shot"
    now=$(convert "$shot" -format '%#' info:)
    to_bits
    read -r count _ _ < <(densest rows "$lineTop" "$lineBottom")
    [ "$now" = "$previous" ] && [ "$count" -ge 80 ] && break
    previous=$now
    sleep 0.5
done

# Without a keypad: three strokes of Alt+Right from a cell of an empty row
# give the same exported sheet as three of Alt+keypad 6 from there, the
# keypad's line erased again in between with Ctrl+Alt+Right. The export
# leaves the current cell on the sheet's last cell, so each round walks
# back to row 26, column 3 first.
to_row_26_column_3() {
    xdotool key ctrl+Home
    for _ in $(seq 1 25); do xdotool key Down; done
    xdotool key Right Right
}
row_26() { printf '%s\n' "$1" | sed -n 26p; }
blank_cells=$(printf '%*s' 148 '')  # columns 6 to 79

to_row_26_column_3
xdotool key alt+KP_6 alt+KP_6 alt+KP_6
by_keypad=$(e2e_exported_text)
[ "$(row_26 "$by_keypad")" = "    ───$blank_cells" ] ||
    e2e_fail "Alt+keypad 6 drew '$(row_26 "$by_keypad")' into row 26"

to_row_26_column_3
xdotool key ctrl+alt+Right ctrl+alt+Right ctrl+alt+Right
erased=$(e2e_exported_text)
[ "$(row_26 "$erased")" = "$(printf '%*s' 158 '')" ] || e2e_fail "Ctrl+Alt+Right left '$(row_26 "$erased")' in row 26"

to_row_26_column_3
xdotool key alt+Right alt+Right alt+Right
by_arrow=$(e2e_exported_text)
[ "$by_arrow" = "$by_keypad" ] ||
    e2e_fail "Alt+Right differs from Alt+keypad 6: row 26 is '$(row_26 "$by_arrow")'; $(diff <(echo "$by_keypad") <(echo "$by_arrow") | head -5)"
echo "Alt+Right x3 exports as Alt+keypad 6 x3: '$(row_26 "$by_arrow" | sed 's/ *$//')'"

e2e_quit_editor

whole() {  # whole <what> <minimum length> <count first last>
    local what=$1 minimum=$2 count=$3 first=$4 last=$5
    [ "$count" -ge "$minimum" ] || e2e_fail "$what: only $count dark pixels in a line (at least $minimum expected); see $shot"
    [ $((last - first + 1)) -eq "$count" ] ||
        e2e_fail "$what has gaps: $count dark pixels from $first to $last; see $shot"
    echo "$what: $count pixels unbroken from $first to $last"
}

# shellcheck disable=SC2046
whole "frame, horizontal edge" 120 $(densest rows "$frameTop" "$frameBottom")
# shellcheck disable=SC2046
whole "frame, vertical edge" 40 $(densest columns "$frameTop" "$frameBottom")
# shellcheck disable=SC2046
whole "keypad line" 80 $(densest rows "$lineTop" "$lineBottom")
echo "screenshots $before $shot"

# Lines that join. The frame is selected with the keyboard this time, so
# that its cells, and the exported text, do not depend on pixels.
export LC_ALL=C.UTF-8
e2e_start_editor drawing-join-e2e.log
e2e_focus "$window"

e2e_menu alt+d j    # 表示/設定(&D) > 線をつなぐ (&J)
e2e_menu alt+d p f  # 設定 (&P) > 枠 (&F)

# From cell (1, 1): rows 2 to 6 and columns 2 to 8, confirmed with Ctrl+F;
# the current cell ends on (6, 8).
xdotool key Down Right
for _ in 1 2 3 4 5 6; do xdotool key shift+Right; done
for _ in 1 2 3 4; do xdotool key shift+Down; done
xdotool key --clearmodifiers ctrl+f
# Across row 4 from column 9 to column 1, then down column 5 from row 1 to
# row 7, crossing the frame's edges and the first line.
xdotool key Up Up Right
for _ in $(seq 1 9); do xdotool key alt+KP_4; done
xdotool key Up Up Up Right Right Right Right
for _ in $(seq 1 7); do xdotool key alt+KP_2; done

exported=$(e2e_exported_text)
e2e_focus "$window"
e2e_quit_editor

expected='        │
  ┌──┼──┐
  ｜    │    ｜
─┼──┼──┼─
  ｜    │    ｜
  └──┼──┘
        │'
drawn=$(printf '%s\n' "$exported" | sed -n 1,7p | sed 's/ *$//')
[ "$drawn" = "$expected" ] || e2e_fail "the joined drawing reads
$drawn
instead of
$expected"
rows=$(printf '%s\n' "$exported" | wc -l)
[ "$rows" -eq 79 ] || e2e_fail "expected 79 exported rows, got $rows"
printf '%s\n' "$exported" | sed -n '8,$p' | grep -q '[^ ]' && e2e_fail "rows below the drawing are not blank"
echo "joined lines exported as expected:"
printf '%s\n' "$drawn"

# A stroke from a frame's left edge to its right edge meets both edges as
# T's: the same frame, then Alt+Right along row 4 from column 2 to column 8.
# Without the settings the run before left, so that the menu turns joining on.
e2e_start_editor drawing-stroke-e2e.log --reset-settings
e2e_focus "$window"
e2e_menu alt+d j    # 線をつなぐ (&J)
e2e_menu alt+d p f  # 設定 (&P) > 枠 (&F)
xdotool key Down Right
for _ in 1 2 3 4 5 6; do xdotool key shift+Right; done
for _ in 1 2 3 4; do xdotool key shift+Down; done
xdotool key --clearmodifiers ctrl+f
# From (6, 8) to the left edge at (4, 2), then six steps right.
xdotool key Up Up Left Left Left Left Left Left
for _ in 1 2 3 4 5 6; do xdotool key alt+Right; done

exported=$(e2e_exported_text)
e2e_focus "$window"
e2e_quit_editor

expected='
  ┌─────┐
  ｜          ｜
  ├─────┤
  ｜          ｜
  └─────┘'
drawn=$(printf '%s\n' "$exported" | sed -n 1,6p | sed 's/ *$//')
[ "$drawn" = "$expected" ] || e2e_fail "the stroke across the frame reads
$drawn
instead of
$expected"
echo "a stroke from edge to edge meets both as T's:"
printf '%s\n' "$drawn"

#!/usr/bin/env bash
# The real editor on a real X server: 42 typed into the operand box, Ctrl
# pressed there and "+" clicked puts a figure into the result box; F3 then
# changes it again ("0"). Screenshots of both are kept.
#
#   calc_e2e.sh <tabulo binary> [directory for the screenshots]
set -euo pipefail

# The click positions below are measured at this font size.
e2e_xvfb_args="-screen 0 1024x768x24 -dpi 96"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
e2e_start_editor tabulo-calc-e2e.log
e2e_window_painted "$window" "$out/calc-painted.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
bottom=$((Y + HEIGHT))

# The tool band hangs from the inner area's bottom edge, 15 twips a pixel.
# The editor takes the clicks and the keys in the order they come, so the
# box clicked has the focus for the keys after it without a pause.
click() {  # left and top offset from the bottom, in pixels
    xdotool mousemove --sync $((X + $1)) $((bottom - $2)) click 1
}
result_box() {  # the result box's inside, cropped out of a fresh screenshot
    import -window root "$1"
    convert "$1" -crop "120x20+$((X + 420))+$((bottom - 28))" +repage "$1.box.png"
    convert "$1.box.png" -format '%#' info:
}
# result_box_changes <screenshot file> <before>: the result box once it
# differs from before, looking for at most 10 s; before again if it never
# did.
result_box_changes() {
    local now
    for _ in $(seq 1 50); do
        now=$(result_box "$1")
        [ "$now" != "$2" ] && break
        sleep 0.2
    done
    echo "$now"
}

empty=$(result_box "$out/calc-start.png")
click 364 33                     # Combo1
xdotool type --delay 50 42
xdotool key ctrl
click 252 13                     # Command6(0), "+"
added=$(result_box_changes "$out/calc-added.png" "$empty")
[ "$added" != "$empty" ] || e2e_fail "the result box did not change after +; see $out/calc-added.png"

xdotool key F3
cleared=$(result_box_changes "$out/calc-cleared.png" "$added")
[ "$cleared" != "$added" ] || e2e_fail "the result box did not change after F3; see $out/calc-cleared.png"

e2e_quit_editor
echo "result box changed by + and by F3; screenshots in $out"

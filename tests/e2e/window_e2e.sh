#!/usr/bin/env bash
# The real editor on a real X server: its window comes up, is painted (the
# orange of the window and the white of the worksheet are on the screen),
# a screenshot is kept, and Ctrl+Q ends it.
#
#   window_e2e.sh <tabulo binary> [directory for the screenshot]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
e2e_start_editor tabulo-e2e.log

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 200 ] || e2e_fail "window too small: ${WIDTH}x${HEIGHT}"
crop="${WIDTH}x${HEIGHT}+${X}+${Y}"
share() {  # fraction of the window's pixels in this colour
    convert "$shot" -crop "$crop" +repage -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:mean]' info:
}
painted() { awk -v o="$orange" -v w="$white" 'BEGIN { exit !(o > 0.02 && w > 0.2) }'; }

# The window is mapped before its first paint has ended, and a loaded machine
# can take seconds for that: photograph the screen until it shows the
# painted window, for at most 20 s.
shot="$out/tabulo-window.png"
for _ in $(seq 1 40); do
    import -window root "$shot"
    orange=$(share 'rgb(255,128,0)')
    white=$(share 'rgb(255,255,255)')
    painted && break
    sleep 0.5
done
painted || e2e_fail "the window does not look painted (orange $orange, white $white); see $shot"

e2e_focus "$window"
e2e_quit_editor
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}; orange $orange, white $white; screenshot $shot"

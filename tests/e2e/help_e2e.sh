#!/usr/bin/env bash
# F1 in the real editor opens its help window: found by its caption, beside
# the main window, showing the page (the pale yellow of its section
# headings is on the screen); F1 again keeps it one window, and Escape
# closes it. A screenshot is kept.
#
#   help_e2e.sh <tabulo binary> [directory for the screenshot]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
# The page is found beside the program, not in the start directory.
binary=$(readlink -f "$binary")
out=$(cd "$out" && pwd)
cd "$out"
e2e_start_editor tabulo-help-e2e.log
e2e_focus "$window"

# The key may come before the window is ready for it: pressed again until
# the help window is there.
caption='^Tabulo ﾍﾙﾌﾟ$'
help=""
for _ in $(seq 1 20); do
    xdotool key --clearmodifiers F1
    help=$(e2e_find_window "$caption" 10)
    [ -n "$help" ] && break
done
[ -n "$help" ] || e2e_fail "F1 did not open a window named 'Tabulo ﾍﾙﾌﾟ'"

# Photographed until the page is painted, for at most 20 s.
eval "$(xdotool getwindowgeometry --shell "$help")"
shot="$out/help-window.png"
heading=0
for _ in $(seq 1 40); do
    import -window root "$shot"
    heading=$(convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -fill black +opaque 'rgb(255,255,128)' \
        -fill white -opaque 'rgb(255,255,128)' -format '%[fx:mean]' info:)
    awk -v h="$heading" 'BEGIN { exit !(h > 0.005) }' && break
    sleep 0.5
done
awk -v h="$heading" 'BEGIN { exit !(h > 0.005) }' || e2e_fail "the help page does not look painted; see $shot"

# The second F1 brings the help window forward, which takes the focus from
# the main window: then the key has been handled, and a second window, had
# it opened one, would be on the screen.
e2e_focus "$window"
xdotool key --clearmodifiers F1
for _ in $(seq 1 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$window" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$window" ] ||
    e2e_fail "the second F1 left the focus on the main window"
count=$(xdotool search --onlyvisible --name "$caption" | wc -l)
[ "$count" -eq 1 ] || e2e_fail "$count help windows after the second F1"

e2e_focus "$help"
xdotool key --clearmodifiers Escape
e2e_window_closes "$caption" "Escape did not close the help window"

e2e_focus "$window"
e2e_quit_editor
echo "help window ${WIDTH}x${HEIGHT} at ${X},${Y}; heading colour $heading; screenshot $shot"

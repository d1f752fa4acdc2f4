#!/usr/bin/env bash
# Japanese typed through a real input method, IBus with Mozc in Hiragana, on
# the real editor, each read back through the clipboard export: compositions
# begun on the worksheet (with no click first, after a click, and in the
# reduced view), one typed into an editor that is already open, one in the
# character-input dialog, and "~" that becomes "〜" and is saved as code
# page 932 81 60.
#
# Mozc's server will not run as root, so when the test runs as root the
# daemons and the editor run as nobody, each with a home, configuration,
# cache and runtime directory of this run's own and a session bus of its
# own inside an X server of its own. Skipped (status 77) when the input
# method's packages are not there.
#
#   input_method_e2e.sh <tabulo binary> [directory for the logs and screenshots]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}

tabulo_binary=$(readlink -f "$1")
out=$(readlink -f "${2:-$(mktemp -d)}")
mkdir -p "$out"
system_python=/usr/bin/python3
for tool in Xvfb dbus-daemon ibus-daemon ibus xdotool xclip import setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || skip "ibus-mozc is not installed"
"$system_python" -c 'import gi; gi.require_version("IBus", "1.0")' 2>/dev/null ||
    skip "IBus's Python binding is not installed"

run_dir=$(mktemp -d /tmp/tabulo-im.XXXXXX)
chmod 755 "$run_dir"
mkdir -p "$run_dir"/{home,config/mozc,cache,runtime,state,files}
chmod 700 "$run_dir/runtime"
cat >"$run_dir/config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
EOF
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    # nobody may not be able to reach the build directory.
    mkdir "$run_dir/bin"
    cp "$tabulo_binary" "$run_dir/bin/tabulo"
    tabulo_binary="$run_dir/bin/tabulo"
    chown -R 65534:65534 "$run_dir"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# Every process this run starts carries the marker in its environment, so
# the ones the daemons start on their own are found and ended as well.
marker="TABULO_IM_RUN=$run_dir"
started=()
end_all() {
    local p
    for p in "${started[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    for p in $(grep -lz "^$marker\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        kill "$p" 2>/dev/null || true
    done
    sleep 0.2
    for p in $(grep -lz "^$marker\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        kill -9 "$p" 2>/dev/null || true
    done
    wait "${started[@]}" 2>/dev/null || true
    rm -rf "$run_dir"
}
trap end_all EXIT

# The X server picks a free display itself, and does not reset when its
# last client goes (see e2e_setup).
env "$marker" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$run_dir/display" \
    >"$out/im-xvfb.log" 2>&1 &
started+=($!)
for _ in $(seq 1 100); do
    [ -s "$run_dir/display" ] && break
    sleep 0.05
done
[ -s "$run_dir/display" ] || e2e_fail "the X server did not start: $(cat "$out/im-xvfb.log")"
export DISPLAY=":$(head -n 1 "$run_dir/display")"

user_env=(env -i "$marker" "DISPLAY=$DISPLAY" "PATH=/usr/bin:/bin" "LANG=C.UTF-8"
    "HOME=$run_dir/home" "XDG_CONFIG_HOME=$run_dir/config" "XDG_CACHE_HOME=$run_dir/cache"
    "XDG_RUNTIME_DIR=$run_dir/runtime" "XDG_STATE_HOME=$run_dir/state"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=$run_dir/runtime/bus")
as_nobody() { "${as_user[@]}" "${user_env[@]}" "$@"; }

as_nobody dbus-daemon --session --nofork --address="unix:path=$run_dir/runtime/bus" >"$out/im-dbus.log" 2>&1 &
started+=($!)
for _ in $(seq 1 100); do
    [ -S "$run_dir/runtime/bus" ] && break
    sleep 0.05
done
as_nobody ibus-daemon --single --panel=disable --emoji-extension=disable >"$out/im-ibus.log" 2>&1 &
started+=($!)

# Right after start the daemon may refuse an engine, or take it and say it
# did not: what counts is the engine it then reports.
use_engine() {
    local engine=""
    for _ in $(seq 1 100); do
        as_nobody ibus engine "$1" >/dev/null 2>&1 || true
        engine=$(as_nobody ibus engine 2>/dev/null || true)
        [ "$engine" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "IBus did not take the engine $1 ('$engine'): $(cat "$out/im-ibus.log")"
}
use_engine mozc-jp

# The editor runs as the same user with the same directories, through a
# command that keeps its process id, so e2e_common's helpers apply.
binary="$run_dir/tabulo"
cat >"$binary" <<EOF
#!/bin/sh
cd "$run_dir/files"
exec ${as_user[*]} ${user_env[*]} QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus XMODIFIERS=@im=ibus \
    ASAN_OPTIONS=detect_leaks=0 "$tabulo_binary"
EOF
chmod 755 "$binary"

# Keys reach IBus only once the editor's input context has the focus;
# before that they go straight to the worksheet.
wait_for_input_context() {
    as_nobody "$system_python" - <<'EOF' || e2e_fail "IBus never had the editor's input context"
import time
import gi
gi.require_version("IBus", "1.0")
from gi.repository import IBus
bus = IBus.Bus()
for _ in range(200):
    if bus.is_connected() and bus.current_input_context():
        raise SystemExit(0)
    time.sleep(0.05)
raise SystemExit(1)
EOF
}

# Mozc's first candidate window may never show; a composition thrown away in
# the character-input dialog (Escape cancels it, then closes the dialog)
# brings it up for the cases that follow.
warm_up() {
    xdotool key --clearmodifiers ctrl+a
    local dialog
    dialog=$(e2e_find_window '^文字入力$')
    [ -n "$dialog" ] || e2e_fail "Ctrl+A opened no 文字入力 dialog"
    wait_for_input_context
    xdotool type --delay 120 ka
    xdotool key --delay 300 space Escape Escape Escape
    for _ in $(seq 1 50); do
        [ -z "$(xdotool search --onlyvisible --name '^文字入力$' 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    e2e_fail "Escape did not close the 文字入力 dialog"
}

# A word in romaji, converted with Space and committed with Return; the
# second Return places the editor's text into the cells.
compose() {
    xdotool type --delay 120 "$1"
    sleep 0.3
    xdotool key --delay 300 space Return
    sleep 0.3
}

# The worksheet's data cells are the large white area above the tool band;
# rows are 15 pixels high at this X server's resolution.
click_row() {
    xdotool mousemove --sync $((cells_x + 8)) $((cells_y + ($1 - 1) * 15 + 7)) click 1
    sleep 0.3
}

e2e_start_editor im-e2e.log
e2e_focus "$window"
wait_for_input_context
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
start="$out/im-start.png"
import -window root "$start"
area=$(convert "$start" -crop "${WIDTH}x$((HEIGHT - 140))+${X}+${Y}" +repage -fill black +opaque white \
    -format '%@' info:)
read -r _ _ ax ay < <(echo "$area" | tr 'x+' '  ')
cells_x=$((X + ax))
cells_y=$((Y + ay))

warm_up
e2e_focus "$window"

# Straight from the worksheet, with no click: the current cell is the first
# one, and the composition's first key must not be committed on its own.
xdotool type --delay 120 nihongo
sleep 0.3
import -window root "$out/im-grid-preedit.png"
xdotool key --delay 300 space
sleep 0.3
import -window root "$out/im-grid-candidates.png"
xdotool key --delay 300 Return Return
sleep 0.3
# Into the editor that the first word left open, beside it.
compose aoi
xdotool key Return
# Straight from the worksheet again, further down.
click_row 3
compose aoi
xdotool key Return
# "~" in Hiragana is the wave dash.
click_row 5
xdotool type --delay 120 '~'
xdotool key --delay 300 Return Return
sleep 0.3
# The character-input dialog, placing at the cell selected below.
click_row 7
xdotool key --clearmodifiers ctrl+a
[ -n "$(e2e_find_window '^文字入力$')" ] || e2e_fail "Ctrl+A opened no 文字入力 dialog"
wait_for_input_context
compose nihongo
import -window root "$out/im-dialog.png"
# Enter in Text1 is editing; OK is clicked, at 727, 735 twips.
dialog=$(e2e_find_window '^文字入力$')
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $((X + 48)) $((Y + 49)) click 1
sleep 0.5
e2e_focus "$window"
import -window root "$out/im-placed.png"

exported=$(e2e_exported_text)
expect_line() {  # line number, expected start, what typed it
    local line
    line=$(echo "$exported" | sed -n "$1p")
    case "$line" in
        "$2"*) ;;
        *) e2e_fail "$3 gave '${line%% *}' in line $1, not '$2'; see $out/im-placed.png" ;;
    esac
}
expect_line 1 "日本語青い" "nihongo from the worksheet, then aoi in the open editor,"
expect_line 3 "青い" "aoi from the worksheet"
expect_line 5 "〜" "~ in Hiragana"
expect_line 7 "日本語" "nihongo in the 文字入力 dialog"

# Saved in code page 932; the file's name is typed without the input method.
use_engine xkb:us::eng
# ﾌｧｲﾙ(&F): "s" moves from the first item, also "&S", to 保存 (&S).
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key s
sleep 0.3
xdotool key Return
chooser=$(e2e_find_window '^ﾌｧｲﾙに保存$')
[ -n "$chooser" ] || e2e_fail "no ﾌｧｲﾙに保存 chooser appeared"
eval "$(xdotool getwindowgeometry --shell "$chooser")"
# Text4 at 2040, 0 (1935 × 405 twips), OK at 0, 1560 (975 × 375).
xdotool mousemove --sync $((X + 200)) $((Y + 13)) click 1
xdotool key --clearmodifiers End $(printf 'BackSpace %.0s' $(seq 1 10))
xdotool type --delay 50 im.txt
xdotool mousemove --sync $((X + 32)) $((Y + 116)) click 1
saved="$run_dir/files/im.txt"
for _ in $(seq 1 50); do
    [ -s "$saved" ] && break
    sleep 0.1
done
[ -s "$saved" ] || e2e_fail "nothing was saved as im.txt"
bytes=$(od -An -tx1 -v "$saved" | tr -d ' \n')
for wanted in "93fa967b8cea90c282a2:日本語青い" "8160:〜"; do
    [[ "$bytes" == *"${wanted%%:*}"* ]] || e2e_fail "the saved file lacks ${wanted#*:} as ${wanted%%:*}"
done

# The reduced view: the preedit and the candidates at the cell as well.
e2e_focus "$window"
use_engine mozc-jp
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key u
sleep 0.5
click_row 9
xdotool type --delay 120 sakura
sleep 0.5
import -window root "$out/im-reduced-preedit.png"
xdotool key --delay 300 space Return Return
sleep 0.5
import -window root "$out/im-reduced.png"
echo -n | xclip -selection clipboard
exported=$(e2e_exported_text)
placed='(^|'$'\n'')[ ]*桜'
[[ "$exported" =~ $placed ]] || e2e_fail "sakura in the reduced view gave no 桜; see $out/im-reduced.png"
e2e_quit_editor
echo "日本語, 青い, 〜 and the dialog's 日本語 typed through IBus and Mozc; saved 〜 as 81 60; screenshots in $out"

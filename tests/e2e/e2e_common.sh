# Sourced by the *_e2e.sh scripts, after their `set -euo pipefail`; not run
# on its own. Each script calls e2e_setup "$@" first, then its own steps
# between e2e_start_editor and e2e_quit_editor.
#
# Globals it sets: binary, out, log, pid, window.

# The X server's options; a script whose click positions depend on the font
# size sets its own (with -dpi) before calling e2e_setup.
e2e_xvfb_args=${e2e_xvfb_args:-"-screen 0 1024x768x24"}

e2e_fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# e2e_setup <tabulo binary> [output directory]
# Starts this run's own X server. The server picks a free display itself
# (-displayfd), so runs side by side never race for one. -noreset: by
# default the server resets when its last client goes, and an editor
# started again right after one was killed can meet the server mid-reset
# and fail to connect.
e2e_setup() {
    binary=$1
    out=${2:-$(mktemp -d)}
    mkdir -p "$out"

    e2e_run_dir=$(mktemp -d)
    trap e2e_end_run EXIT
    # shellcheck disable=SC2086 # the options are words on purpose
    Xvfb -displayfd 3 $e2e_xvfb_args -nolisten tcp -noreset 3>"$e2e_run_dir/display" >"$out/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$e2e_run_dir/display" ] && break
        sleep 0.05
    done
    [ -s "$e2e_run_dir/display" ] || e2e_fail "the X server did not start: $(cat "$out/xvfb.log")"
    DISPLAY=":$(head -n 1 "$e2e_run_dir/display")"
    export DISPLAY

    export QT_QPA_PLATFORM=xcb
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
        XDG_RUNTIME_DIR="$e2e_run_dir/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
    # Qt's own allocations at exit are not the program's; leaks of the
    # program are the Qt tests' business.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
    # Recovery copies of unsaved work go into a directory of this run's own,
    # never into the user's home, and no copy of an earlier run is offered.
    XDG_STATE_HOME="$e2e_run_dir/state"
    mkdir "$XDG_STATE_HOME"
    export XDG_STATE_HOME
    # Settings likewise: every run starts from the start values, and what
    # one script changes is not remembered into the next or the user's.
    XDG_CONFIG_HOME="$e2e_run_dir/config"
    mkdir "$XDG_CONFIG_HOME"
    export XDG_CONFIG_HOME
}

# On exit: the editor if still running, the X server, the run's directory.
e2e_end_run() {
    if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
    kill "$e2e_xvfb_pid" 2>/dev/null || true
    wait "$e2e_xvfb_pid" 2>/dev/null || true
    rm -rf "$e2e_run_dir"
}

# e2e_start_editor <log file name in $out> [arguments for the editor]
# Returns once the main window is visible; painting may still be under way.
# Its caption is "Tabulo", or names the file it opened ("a.txt - Tabulo").
e2e_start_editor() {
    log="$out/$1"
    shift
    "$binary" "$@" >"$log" 2>&1 &
    pid=$!

    window=$(e2e_find_window '^(.* - )?Tabulo$' 300)
    [ -n "$window" ] || e2e_fail "no window named Tabulo appeared"
}

# e2e_find_window <name pattern> [tries] -> the id of a visible window,
# looking every tenth of a second (100 times unless told); empty when none
# appeared.
e2e_find_window() {
    local found=""
    for _ in $(seq 1 "${2:-100}"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.1
    done
    echo "$found"
}

# e2e_colour_share <screenshot file> <window> <colour> -> the fraction of
# the window's pixels in the screenshot that are in this colour.
e2e_colour_share() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$2" | sed 's/^/local e2e_/')
    eval "$geometry"
    # shellcheck disable=SC2154 # set by the eval
    convert "$1" -crop "${e2e_WIDTH}x${e2e_HEIGHT}+${e2e_X}+${e2e_Y}" +repage -fill black +opaque "$3" \
        -fill white -opaque "$3" -format '%[fx:mean]' info:
}

# e2e_window_shows <window> <colour> <share> <screenshot file> -> the share
# it has: photographs the screen until more than this share of the window
# is in the colour, for at most 20 s, and leaves the last photograph in the
# file. A window is on the screen before it has been painted, and a loaded
# machine can take seconds for that; the caller checks the share.
e2e_window_shows() {
    local share=0
    for _ in $(seq 1 40); do
        import -window root "$4"
        share=$(e2e_colour_share "$4" "$1" "$2")
        awk -v s="$share" -v least="$3" 'BEGIN { exit !(s > least) }' && break
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.5
    done
    echo "$share"
}

# e2e_window_painted <window> <screenshot file>: waits until the screen
# shows the main window painted, the orange of its frame and the white of
# the worksheet, and leaves that screenshot in the file.
e2e_window_painted() {
    local orange white
    for _ in $(seq 1 40); do
        import -window root "$2"
        orange=$(e2e_colour_share "$2" "$1" 'rgb(255,128,0)')
        white=$(e2e_colour_share "$2" "$1" 'rgb(255,255,255)')
        awk -v o="$orange" -v w="$white" 'BEGIN { exit !(o > 0.02 && w > 0.2) }' && return 0
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.5
    done
    e2e_fail "the window does not look painted (orange $orange, white $white); see $2"
}

# e2e_window_closes <name pattern> <what failed>: waits until no visible
# window has a name like this; fails with the message if one stays.
e2e_window_closes() {
    for _ in $(seq 1 100); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    e2e_fail "$2"
}

# e2e_caption_becomes <caption>: waits until the main window's caption is
# exactly this; fails with the caption it has otherwise.
e2e_caption_becomes() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "the caption is '$(xdotool getwindowname "$window" 2>/dev/null || true)', not '$1'"
}

# e2e_menus_open -> how many of the editor's menus are open: one window a
# menu level, a submenu's beside its parent's, each named exactly "tabulo"
# (the main window is "Tabulo"). `xdotool search --name` cannot count them:
# it reads only WM_NAME, which Qt leaves empty on a menu, and it ignores
# case. Nor can the window's type: a menu shown again gets a new window
# typed only "normal".
e2e_menus_open() {
    local count=0 w
    for w in $(xdotool search --onlyvisible --class '^tabulo$' 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null || true)" = tabulo ] && count=$((count + 1))
    done
    echo "$count"
}

# e2e_menus_become <count>: waits until exactly this many menus are open, so
# that the next key goes to the menu it is meant for (or, at 0, to the
# worksheet after the chosen item has done its work); fails otherwise.
e2e_menus_become() {
    local open=""
    for _ in $(seq 1 100); do
        open=$(e2e_menus_open)
        [ "$open" -eq "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || e2e_fail "the editor ended: $(cat "$log")"
        sleep 0.1
    done
    e2e_fail "$open menus open, not $1"
}

# e2e_menu <key> <access key>...: opens a menu of the menu bar by its key
# (alt+d) and takes the access keys in turn; every one but the last opens a
# submenu, the last chooses an item, and the menus close.
e2e_menu() {
    xdotool key --clearmodifiers "$1"
    shift
    e2e_menus_become 1
    local level=1
    while [ $# -gt 1 ]; do
        xdotool key "$1"
        shift
        level=$((level + 1))
        e2e_menus_become $level
    done
    xdotool key "$1"
    e2e_menus_become 0
}

# e2e_focus <window>: returns once the window has the focus (--sync). Keys
# sent after it reach the editor behind the focus change and in the order
# sent, so a key needs no pause before it; only what the editor shows in
# answer to one has to be waited for.
e2e_focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null ||
        xdotool windowfocus "$1"
}

# Ctrl+Q goes to whichever window has the focus; the caller gives it to the
# main window first where a dialog may have had it. After changes the editor
# asks "確認" whether to save them: 破棄, by its access key D, ends it
# without saving.
e2e_quit_editor() {
    xdotool key --clearmodifiers ctrl+q
    local answered=""
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        if [ -z "$answered" ]; then
            question=$(xdotool search --onlyvisible --name '^確認$' 2>/dev/null | head -n 1 || true)
            if [ -n "$question" ]; then
                e2e_focus "$question"
                xdotool key --clearmodifiers d
                answered=yes
            fi
        fi
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && e2e_fail "Ctrl+Q did not end the editor"
    wait "$pid" || e2e_fail "the editor ended with status $?: $(cat "$log")"
}

# Ctrl+S, then the clipboard as another program reads it. The key may come
# before the window is ready for it, so it is pressed again until a whole
# sheet (more lines than a script puts there itself, at most the three rows
# of paste_table_e2e.sh) has arrived; empty when none did.
e2e_exported_text() {
    local text=""
    for _ in $(seq 1 30); do
        xdotool key --clearmodifiers ctrl+s
        sleep 0.2
        text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ "$(printf '%s\n' "$text" | wc -l)" -gt 3 ] && break
    done
    printf '%s\n' "$text"
}

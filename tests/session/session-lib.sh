# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the session launchers and by the scripts that drive the real program in
# them: a clean environment, bounded waits for the states a person would wait for
# (never a fixed sleep), servers stopped within a bound, and the form's places.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A command that fails unchecked under set -e names itself, rather than ending the script
# without a word.
set -E
trap 'status=$?; echo "FAIL: ${0##*/} stopped at line $LINENO (status $status): $BASH_COMMAND" >&2' ERR

# Nothing of the caller's desktop may leak in: display, buses, Qt and desktop settings.
clean_environment() {
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS \
        XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION SESSION_MANAGER
    local name
    while IFS= read -r name; do unset "$name"; done < <(compgen -e | grep '^QT_' || true)
}

# wait_until SECONDS COMMAND...: polls the command until it succeeds; fails after SECONDS.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.02
    done
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

succeeds_or_ended() {
    local pid=$1
    shift
    "$@" || process_ended "$pid"
}

# wait_for_server PID SECONDS COMMAND...: as wait_until, but gives up at once when the
# server PID has ended, as it does when it cannot start.
wait_for_server() {
    local pid=$1 seconds=$2
    shift 2
    wait_until "$seconds" succeeds_or_ended "$pid" "$@" && "$@"
}

# stop_server PID: asks it to go, and makes it if it lingers.
stop_server() {
    kill "$1" 2>/dev/null || return 0
    timeout 5 tail --pid="$1" -f /dev/null 2>/dev/null || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The rest needs an X display.

# Where the window manager put the frame: the client's origin less the frame extents.
outer_frame() {
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
             END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    [[ -n ${bottom:-} ]] || return 1
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

frame_known() {
    outer_frame "$1" >/dev/null 2>&1
}

frame_is() {
    [[ $(outer_frame "$1" 2>/dev/null) == "$2" ]]
}

is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# activate WINDOW: asks the window manager to focus it and waits until it has.
activate() {
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    wait_until 10 is_active "$1"
}

window_gone() {
    ! xdotool search --all --onlyvisible --pid "$1" --name "$2" >/dev/null 2>&1
}

# expect_exit_zero PID WHAT: the program ends, with status 0, after WHAT.
expect_exit_zero() {
    local status=0
    wait_until 20 process_ended "$1" || fail "fokus did not end after $2"
    wait "$1" || status=$?
    ((status == 0)) || fail "exit status $status after $2 (in the sanitizer build: see its report above)"
    echo "ok: $2 ends the program with status 0"
}

# The form, in the window $window, is designed at 96 DPI; a test that runs it at another
# resolution sets form_dpi, and the form's places below scale with it.
form_dpi=96

# scaled PIXELS: a length of the form as designed, at form_dpi.
scaled() {
    echo $((($1 * form_dpi + 48) / 96))
}

# The form's outer frame as designed, x y width height.
designed_frame="192 107 516 325"

# click_client X Y: a click at a point of the form as designed.
click_client() {
    xdotool mousemove --sync --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1
}

# The worked example (day 12, month 5, age 30) typed into the three boxes.
type_worked_example() {
    click_client 190 50
    xdotool type -- "-13"
    click_client 190 98
    xdotool type -- "37"
    click_client 190 146
    xdotool type -- "23"
}

# How wide the text drawn in each result line is: it grows when a result replaces
# the initial caption. The lines start at x 168, 32 pixels apart.
result_widths() {
    local top
    for top in 184 216 248; do
        import -window "$window" -crop "$(scaled 330)x$(scaled 20)+$(scaled 168)+$(scaled "$top")" +repage \
            -trim -format '%w ' info: 2>/dev/null
    done
}

# all_wider WIDTHS: every result line is now wider than WIDTHS, as result_widths gave them.
all_wider() {
    local -a now before
    read -r -a before <<<"$1"
    read -r -a now <<<"$(result_widths)"
    ((now[0] > before[0] && now[1] > before[1] && now[2] > before[2]))
}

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

# A process that has ended may stay a zombie for a while, which kill -0 still finds, when its
# parent was killed and the init that inherits it is slow to reap.
process_ended() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    [[ ${stat##*) } == Z* ]]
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

# A session keeps everything in a folder of its own, named after its owner, the script's
# process, whose start time it notes in the file "owner" inside. A test that CTest kills at
# its timeout goes with its whole process tree at once, past every trap; sweep-sessions then
# tells its folder, whose owner has ended, from those of sessions still running, and removes
# it. (Short names: the sockets inside must stay within 108 bytes.)

# owner_stamp PID: the process and its start time, "PID-TICKS"; fails when it has ended.
owner_stamp() {
    local stat
    process_ended "$1" && return 1
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    # The fields after the command name, which may hold blanks; the start time is the 22nd.
    read -r -a stat <<<"${stat##*) }"
    echo "$1-${stat[19]}"
}

# session_folder KIND [PARENT]: makes this script's session folder in PARENT (by default the
# temporary folder) and prints its path.
session_folder() {
    local folder
    folder=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/fokus-$1.$$.XXXXXX")
    owner_stamp $$ >"$folder/owner"
    echo "$folder"
}

# owner_ended FOLDER: the folder is a session's, and the session that made it runs no more.
# Killed before it noted its start, it is known by its process alone.
owner_ended() {
    [[ ${1##*/} =~ ^fokus-[a-z0-9-]+\.([0-9]+)\.[A-Za-z0-9]+$ ]] || return 1
    local pid=${BASH_REMATCH[1]} noted
    if read -r noted 2>/dev/null <"$1/owner"; then
        [[ $(owner_stamp "$pid" || true) != "$noted" ]]
    else
        process_ended "$pid"
    fi
}

# private_home FOLDER: everything started from here on keeps its files in FOLDER: HOME, and
# with it the XDG folders, and TMPDIR, which wine honours too.
private_home() {
    mkdir -p "$1/home" "$1/tmp"
    export HOME=$1/home TMPDIR=$1/tmp
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
}

# processes_in FOLDER: every process whose HOME, TMPDIR or wine prefix lies in the folder,
# a line each: what of a session left its process tree (wine's services, a daemon started on
# demand), or outlived a killed session. Read with builtins alone, so that no command of our
# own started meanwhile carries the folder in its environment.
processes_in() {
    local folder=$1 entry pid variables variable
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        ((pid != $$ && pid != BASHPID)) || continue
        mapfile -d '' variables 2>/dev/null <"$entry/environ" || continue
        for variable in "${variables[@]}"; do
            case $variable in
            HOME="$folder"/* | TMPDIR="$folder"/* | WINEPREFIX="$folder"/*)
                echo "$pid"
                break
                ;;
            esac
        done
    done
}

# stop_processes_in FOLDER: asks them to go, as stop_server does, which lets a session inside
# (wine-session's copy of the prefix lies outside the folder) clean up after itself; then
# makes those go that linger.
stop_processes_in() {
    local -a pids
    mapfile -t pids < <(processes_in "$1")
    ((${#pids[@]})) || return 0
    kill "${pids[@]}" 2>/dev/null || true
    wait_until 5 all_ended "${pids[@]}" && return
    kill -KILL "${pids[@]}" 2>/dev/null || true
    wait_until 10 all_ended "${pids[@]}" || echo "processes ${pids[*]} of $1 would not end" >&2
}

all_ended() {
    local pid
    for pid; do process_ended "$pid" || return 1; done
}

# session_bus COMMAND...: runs the command with a D-Bus session bus of its own, as
# dbus-run-session does, listening in XDG_RUNTIME_DIR: the system's configuration listens in
# /tmp, where D-Bus 1.16 makes its socket a file that a killed run would leave behind.
session_bus() {
    local config status=0
    # Called as "session_bus ... || exit", where set -e does not hold.
    [[ -n ${XDG_RUNTIME_DIR:-} ]] || { echo "session_bus: no runtime folder for the bus (XDG_RUNTIME_DIR)" >&2; return 1; }
    config=$(mktemp "$XDG_RUNTIME_DIR/session-bus.XXXXXX") || return
    cat >"$config" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$(dbus_escaped "$XDG_RUNTIME_DIR")</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-run-session --config-file="$config" -- "$@" || status=$?
    rm -f "$config"
    return "$status"
}

# dbus_escaped TEXT: TEXT as a value in a D-Bus address, every byte but the few it allows
# written as %XX; that leaves nothing XML would read as markup either.
dbus_escaped() {
    local LC_ALL=C text=$1 escaped="" byte i
    for ((i = 0; i < ${#text}; i++)); do
        byte=${text:i:1}
        case $byte in
        [-0-9A-Za-z_/.*]) escaped+=$byte ;;
        *) printf -v byte '%%%02X' "'$byte" && escaped+=$byte ;;
        esac
    done
    echo "$escaped"
}

# What every wine of the tests runs with: no download prompt for wine's Mono and Gecko, as
# nothing here needs .NET or a browser; and no winemenubuilder, which would put file types and
# menu entries into the desktop outside the prefix.
wine_environment() {
    export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# wine_commands FOLDER: wine's commands, as the tests name them, run from FOLDER, put first in
# PATH, without TMPDIR; their wine server keeps its socket in FOLDER/server, the prefix's file
# "wineserver" says so. Debian's wine keeps its server's socket in /run/user/UID/wine where
# that folder exists; elsewhere (as root, in a chroot, in CI) in a folder in TMPDIR, else /tmp,
# whose name it notes in that file. There Debian 13's wine 10 frees the TMPDIR string it has
# from the environment, and every wine start with TMPDIR set aborts ("free(): invalid
# pointer"). Without TMPDIR wine takes the noted name as relative to /tmp: so that the server's
# folder is the session's, removed with it and swept when the session is killed, the name
# leads from /tmp into FOLDER. Call it with WINEPREFIX set, before the first wine starts.
wine_commands() {
    local folder=$1 command real
    mkdir -p "$folder" "$WINEPREFIX"
    mkdir -m 700 "$folder/server"
    for command in wine wine64 wineboot wineserver winepath msiexec; do
        real=$(type -P "$command") || continue
        printf '#!/bin/sh\nunset TMPDIR\nexec %q "$@"\n' "$real" >"$folder/$command"
        chmod 755 "$folder/$command"
    done
    export PATH=$folder:$PATH
    # Written anew, not through a link that a copy of the prefix shares; without a newline,
    # which wine would take as part of the name; readable by us alone, or wine replaces it.
    rm -f "$WINEPREFIX/wineserver"
    (umask 277 && printf '%s' "$(realpath --relative-to=/tmp "$folder/server")" >"$WINEPREFIX/wineserver")
}

# unrandomised COMMAND...: runs the command, and all it starts, with the addresses of its
# memory not randomised, where the wine loader needs it: Debian 12's is linked at 0x7d000000
# (a fixed-address executable), just below the page Windows keeps its shared user data at
# (0x7ffe0000), and the kernel puts the loader's heap anywhere in the gigabyte above it: about
# one wine start in a few thousand finds the page taken and ends at once with status 1
# ("failed to map the shared user data", kept silent by WINEDEBUG=-all), failing whichever
# test it falls in. Unrandomised, the heap follows the loader. Debian 13's wine 10 loader is
# position-independent: it and its heap lie far above the page, randomised or not.
unrandomised() {
    if wine_loader_at_fixed_address; then
        setarch "$(uname -m)" --addr-no-randomize "$@"
    else
        "$@"
    fi
}

# wine_loader_at_fixed_address: the wine loader is an ELF executable of type EXEC (2), not a
# position-independent one (DYN, 3).
wine_loader_at_fixed_address() {
    local loader type
    for loader in "${WINELOADER:-}" /usr/lib/wine/wine64 /usr/lib/wine/wine; do
        [[ -n $loader && -f $loader ]] || continue
        type=$(od -An -tu2 -j16 -N2 "$loader" | tr -d ' ')
        [[ $type == 2 ]]
        return
    done
    # No loader where Debian puts it: as before, unrandomised.
    return 0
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
    wait_until 30 is_active "$1"
}

window_gone() {
    ! xdotool search --all --onlyvisible --pid "$1" --name "$2" >/dev/null 2>&1
}

# expect_exit_zero PID WHAT: the program ends, with status 0, after WHAT.
expect_exit_zero() {
    local status=0
    wait_until 30 process_ended "$1" || fail "fokus did not end after $2"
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

# pointer: where the X server has the pointer, "X Y" on the screen; nothing where xdotool
# cannot tell, as when the window under the pointer goes while it asks (a click that closed it).
pointer() {
    { xdotool getmouselocation --shell 2>/dev/null || true; } | sed -n 's/^[XY]=//p' | paste -sd ' '
}

pointer_at() {
    [[ $(pointer) == "$1" ]]
}

# pointer_known: sets pointer_x and pointer_y once xdotool tells them.
pointer_known() {
    read -r pointer_x pointer_y <<<"$(pointer)"
    [[ $pointer_x =~ ^[0-9]+$ && $pointer_y =~ ^[0-9]+$ ]]
}

# click_client X Y WHAT: a click at a point of the form as designed, on WHAT; it returns once
# the X server has handed the click to the program. A window manager that acts on a plain click
# into a window grabs the press, which freezes the pointer until the manager lets the press
# through (openbox and xfwm4 on every click, metacity on one into a window without the focus,
# icewm and fluxbox at times), while the keys typed next reach the program at once: on a busy
# machine they landed in the box focused before the click. A frozen pointer does not move for
# those who ask where it is: a move of one pixel, once seen, comes after the press and the
# release; it leaves the pointer off the point, so that a next click there moves it again.
# (xdotool's --sync gives up waiting for a move after a while, saying nothing.)
click_client() {
    xdotool mousemove --sync --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1
    wait_until 30 pointer_known || fail "xdotool tells no pointer position after the click on $3"
    xdotool mousemove_relative 1 0
    wait_until 30 pointer_at "$((pointer_x + 1)) $pointer_y" ||
        fail "the click on $3 never reached the program: 30 s on, the X server still held the pointer back"
}

# The worked example (day 12, month 5, age 30) typed into the three boxes.
type_worked_example() {
    click_client 190 50 "the first box"
    xdotool type -- "-13"
    click_client 190 98 "the second box"
    xdotool type -- "37"
    click_client 190 146 "the third box"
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

# Shared by the scripts that drive the real program in an x-session: bounded waits
# for the states a person would wait for, never a fixed sleep.

fail() {
    echo "FAIL: $*" >&2
    exit 1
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

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# expect_exit_zero PID WHAT: the program ends, with status 0, after WHAT.
expect_exit_zero() {
    local status=0
    wait_until 20 process_ended "$1" || fail "fokus did not end after $2"
    wait "$1" || status=$?
    ((status == 0)) || fail "exit status $status after $2 (in the sanitizer build: see its report above)"
    echo "ok: $2 ends the program with status 0"
}

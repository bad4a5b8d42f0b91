#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""fokus and the D-Bus session bus, on an X display, with dbus-x11 installed.

Run inside x-session, inside a11y-session:  session_bus_test.py FOKUS_EXECUTABLE
With no session bus to be found (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus),
as after startx or ssh -X, libdbus would autolaunch one: fokus must start no process
that outlives it and write nothing under HOME. With a bus, named by the variable or
found at $XDG_RUNTIME_DIR/bus, a screen reader on it must still reach fokus.
Prints a line for each case; a failure says which, in one line.
"""
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36
TIMEOUT = float(os.environ.get("FOKUS_ATSPI_TIMEOUT", "30"))


class Failure(Exception):
    pass


def become_subreaper():
    """Processes that fokus starts and that leave it behind become ours, not init's."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def children():
    """Our child processes: their command lines, or None for those that have ended."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8") as stat:
                state, parent = stat.read().rsplit(")", 1)[1].split()[:2]
            if int(parent) == os.getpid():
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
                found[int(entry)] = None if state == "Z" else command
        except (OSError, IndexError, ValueError):  # gone meanwhile
            continue
    return found


def end_children():
    """Asks our children still running to go, makes those that linger, and reaps all."""
    for pid, command in children().items():
        if command is not None:
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + TIMEOUT
            while children().get(pid) is not None and time.monotonic() < deadline:
                time.sleep(0.05)
            if children().get(pid) is not None:
                os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, dirs, files in os.walk(folder) for name in dirs + files)


def fokus_environment(home, runtime, bus_address=None):
    environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        environment.pop(name, None)
    if bus_address:
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    return environment


def wait_for(what, probe):
    """Polls probe() until it returns something, which it returns."""
    deadline = time.monotonic() + TIMEOUT
    while not (result := probe()):
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {TIMEOUT:.0f} s waiting for {what}")
        time.sleep(0.05)
    return result


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.split()


def leave_by_keyboard(program):
    """Выход, reached from the memo, which has the focus at start, by Tab Tab."""
    window = wait_for("a window titled Form1", lambda: next(iter(
        xdotool("search", "--onlyvisible", "--pid", str(program.pid), "--name", "^Form1$")), None))

    def active():
        xdotool("windowactivate", window)
        return xdotool("getactivewindow") == [window]

    wait_for("the window to become active", active)
    xdotool("key", "--delay", "50", "Tab", "Tab", "space")


def no_bus(fokus, scratch):
    home = os.path.join(scratch, "home")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    program = subprocess.Popen([fokus], env=fokus_environment(home, runtime))
    try:
        leave_by_keyboard(program)
        try:
            status = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure('fokus still runs after "Выход"') from None
        if status != 0:
            raise Failure(f'"Выход" ends fokus with status {status}')
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    # Started by fokus and left behind, a process is ours now, ended or not.
    left = [command or "(ended since)" for command in children().values()]
    end_children()
    written = files_under(home)
    if left or written:
        raise Failure("with no session bus, fokus " + " and ".join(
            ([f"left processes behind: {left}"] if left else [])
            + ([f"wrote under HOME: {written}"] if written else [])))
    print("ok: with no session bus, fokus starts none, leaves no process and writes nothing under HOME")


def reader_reaches(fokus, environment, how):
    import atspi  # only now: it joins the session bus it finds when first imported

    atspi.switch_accessibility_on()
    program = subprocess.Popen([fokus], env=environment)
    try:
        app = atspi.application_of(program.pid)
        form = atspi.top_level(app, atspi.pyatspi.ROLE_FRAME, "Form1")
        atspi.press(atspi.descendant(form, atspi.pyatspi.ROLE_PUSH_BUTTON, "Выход"))
        atspi.ended(program, '"Выход" pressed by a reader')
    except atspi.Failure as failure:
        raise Failure(f"with the session bus {how}: {failure}") from None
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print(f"ok: with the session bus {how}, a screen reader reaches fokus")


def with_bus(fokus, scratch):
    """A session bus of ours at $XDG_RUNTIME_DIR/bus, as systemd's user bus is, for the
    reader (this script) and for fokus, told its address or left to find it."""
    home = os.path.join(scratch, "bus-home")
    runtime = os.path.join(scratch, "bus-runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    address = f"unix:path={runtime}/bus"
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}", "--print-address"],
                              stdout=subprocess.PIPE, text=True)
    try:
        if not daemon.stdout.readline():
            raise Failure("our session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        reader_reaches(fokus, fokus_environment(home, runtime, address), "named by DBUS_SESSION_BUS_ADDRESS")
        reader_reaches(fokus, fokus_environment(home, runtime), "at $XDG_RUNTIME_DIR/bus")
    finally:
        daemon.terminate()
        daemon.wait(timeout=TIMEOUT)
        # What the bus started for the reader (the accessibility bus, its registry) goes
        # with it, or is made to.
        deadline = time.monotonic() + TIMEOUT
        while any(command is not None for command in children().values()) and time.monotonic() < deadline:
            time.sleep(0.05)
        end_children()


def run(fokus):
    if not any(os.access(os.path.join(folder, "dbus-launch"), os.X_OK)
               for folder in os.environ.get("PATH", "").split(os.pathsep)):
        raise Failure("dbus-launch is missing: without dbus-x11 no bus is autolaunched, and this proves nothing")
    become_subreaper()
    with tempfile.TemporaryDirectory(prefix="fokus-bus.") as scratch:
        no_bus(fokus, scratch)
        with_bus(fokus, scratch)


def main(fokus):
    try:
        run(fokus)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the AT-SPI tests share: switching accessibility on as a desktop does when a
screen reader runs, finding the program's objects, and bounded waits that keep the
event listeners fed. Standard library and Debian's python3-pyatspi only."""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Per wait: generous for two busy cores and the sanitizer build.
TIMEOUT = float(os.environ.get("FOKUS_ATSPI_TIMEOUT", "30"))


class Failure(Exception):
    pass


def pump():
    """Delivers the events that arrived to the registered listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something truthy; AT-SPI errors count as 'not yet'."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        pump()
        try:
            result = probe()
            if result:
                return result
        except GLib.Error as error:  # the object is gone, or not there yet
            last_error = error
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}"
                          + (f" (last error: {last_error.message})" if last_error else ""))
        time.sleep(0.02)


def fresh(accessible):
    """libatspi caches names and children; dropping them makes each poll ask the program."""
    accessible.clear_cache()
    return accessible


def switch_accessibility_on():
    """What a desktop does when a screen reader starts: programs started after it join."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, int(TIMEOUT * 1000), None)


def start(program, *arguments, **options):
    """Starts the program as a screen reader's desktop would; options go to Popen."""
    switch_accessibility_on()
    return subprocess.Popen([program, *arguments], **options)


def application_of(pid):
    def probe():
        for app in fresh(pyatspi.Registry.getDesktop(0)):
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_for(f"process {pid} on the accessibility bus", probe)


def top_level(app, role, name=None):
    def probe():
        for child in fresh(app):
            if child is not None and child.getRole() == role and (name is None or child.name == name):
                if child.getState().contains(pyatspi.STATE_SHOWING):
                    return child
        return None
    return wait_for(f"a showing {pyatspi.Atspi.Role(role).value_nick} {name or ''}".rstrip(), probe)


def descendant(root, role, name):
    found = pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)
    if found is None:
        raise Failure(f"no {pyatspi.Atspi.Role(role).value_nick} named {name!r} under {root.name!r}")
    return found


def press(button):
    """The button's own action, as a screen reader user presses it."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{button.name!r} has no Press action, only {names}")
    if not action.doAction(names.index("Press")):
        raise Failure(f"{button.name!r} refused its Press action")


def set_text(box, text):
    box.queryEditableText().setTextContents(text)
    wait_for(f"{box.name!r} to hold {text!r}", lambda: box.queryText().getText(0, -1) == text)


def main(run):
    """Runs a test with the command line's arguments; a failure is one line and status 1."""
    try:
        run(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


def ended(program, what):
    try:
        status = program.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"fokus still runs {TIMEOUT:.0f} s after {what}")
    if status != 0:
        raise Failure(f"{what} ends fokus with status {status}")

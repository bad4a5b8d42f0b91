#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real window on Wayland (headless weston), seen from outside.

Run inside w-session, inside a11y-session:  wayland_window_test.py FOKUS SCREENSHOT_DIR
The compositor places the window; what fokus decides is its size: 516 x 325 with the
decorations counted. The outer frame is measured on screenshots, as the area that
changed when the window appeared; every text of the form is read back over AT-SPI
(headless weston has no seat, so nothing can be typed or clicked there).
Where the error box goes is the compositor's choice too (weston's shell puts every
window at a random place); what fokus decides is that the box belongs to the form, as
the client's requests show (WAYLAND_DEBUG), so a desktop keeps it with the form.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import atspi
from atspi import Failure

OUTER = (516, 325)
PANEL = 32  # weston's desktop shell draws its panel, with a ticking clock, at the top
TEXTS = {
    pyatspi.ROLE_LABEL: ("Фокус. Угадывание дня рождения, номера месяца рождения и возраста.",
                         "Введите первый результат", "Введите второй результат", "Введите третий результат",
                         "День рождения", "Номер месяца рождения", "Ваш возраст"),
    pyatspi.ROLE_PUSH_BUTTON: ("Начало", "Выход"),
}
INSTRUCTIONS = ("От суммы дня \nрождения и номера \nмесяца отнимите ваш \nвозраст. От суммы дня \n"
                "рождения и возраста \nотнимите номер \nмесяца рождения. От \nсуммы вашего \n"
                "возраста и номера \nмесяца отнимите \nчисло, обозначающее \nдень рождения.")


def screenshot(directory):
    before = set(os.listdir(directory))
    subprocess.run(["timeout", "20", "weston-screenshooter"], cwd=directory, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    (name,) = set(os.listdir(directory)) - before
    return os.path.join(directory, name)


def identical(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return result.stderr.strip() == "0"


def blank(shot):
    result = subprocess.run(["convert", shot, "-format", "%[fx:maxima]", "info:-"],
                            capture_output=True, text=True, check=True)
    return float(result.stdout) == 0.0


def settled_screenshot(directory, what):
    """The shell draws late and fades windows in: shots until two in a row agree."""
    shots = [screenshot(directory)]

    def settled():
        shots.append(screenshot(directory))
        return identical(shots[-2], shots[-1]) and not blank(shots[-1])
    atspi.wait_for(f"the screen to settle ({what})", settled)
    return shots[-1]


def changed_area(before, after):
    """x, y, width, height of what differs between two shots, below the panel."""
    result = subprocess.run(["convert", before, after, "-compose", "difference", "-composite",
                             "-fill", "black", "-draw", f"rectangle 0,0 100000,{PANEL - 1}",
                             "-threshold", "0", "-trim", "info:-"],
                            capture_output=True, text=True, check=True).stdout
    match = re.search(r" (\d+)x(\d+) \d+x\d+\+(\d+)\+(\d+)", result)
    if not match:
        raise Failure(f"cannot read the changed area: {result!r}")
    width, height, x, y = map(int, match.groups())
    return x, y, width, height


# "[ 1234.567] {Default Queue}  -> xdg_toplevel@27.set_parent(xdg_toplevel@15)": libwayland
# 1.21 writes "@" before an object's id, 1.23 "#".
REQUEST = re.compile(r"^\[[ 0-9.]+\].* -> xdg_toplevel[@#](\d+)\.(set_title|set_parent)\((.*)\)$")


def toplevels(protocol_log):
    """The title of each xdg_toplevel the client made, and the parent it gave each."""
    titles, parents = {}, {}
    with open(protocol_log, errors="replace") as log:
        for line in log:
            match = REQUEST.match(line.rstrip("\n"))
            if not match:
                continue
            toplevel, request, argument = match.groups()
            if request == "set_title":
                titles[toplevel] = argument.strip('"')
            else:
                parent = re.fullmatch(r"xdg_toplevel[@#](\d+)", argument)
                parents[toplevel] = parent.group(1) if parent else None
    return titles, parents


def check_box_belongs_to_form(protocol_log, box_title, form_title):
    titles, parents = toplevels(protocol_log)
    boxes = [toplevel for toplevel, title in titles.items() if title == box_title]
    if not boxes:
        raise Failure(f"no window titled {box_title!r} among the client's windows {titles}")
    for box in boxes:
        parent = parents.get(box)
        if titles.get(parent) != form_title:
            raise Failure(f"the error box's parent is {titles.get(parent, parent)!r}, not {form_title!r}")


def show_other_output(protocol_log):
    """What the program wrote besides the protocol (a sanitizer's report, say) is shown."""
    with open(protocol_log, errors="replace") as log:
        for line in log:
            if not line.startswith("["):
                sys.stderr.write(line)


def run(fokus, shots):
    os.makedirs(shots, exist_ok=True)
    scratch = tempfile.mkdtemp()
    try:
        desktop = settled_screenshot(scratch, "the empty desktop")
        protocol_log = os.path.join(scratch, "protocol.log")
        with open(protocol_log, "w") as log:
            program = atspi.start(fokus, env=dict(os.environ, WAYLAND_DEBUG="client"), stderr=log)
        try:
            app = atspi.application_of(program.pid)
            form = atspi.top_level(app, pyatspi.ROLE_FRAME, "Form1")
            window = settled_screenshot(scratch, "the window")
            shutil.copy(window, os.path.join(shots, "wayland.png"))
            x, y, width, height = changed_area(desktop, window)
            if (width, height) != OUTER:
                raise Failure(f"the window's outer frame is {width}x{height} at {x},{y}, not {OUTER[0]}x{OUTER[1]}")
            print(f"ok: outer frame {width}x{height}, any decorations included (placed by weston at {x},{y})")

            for role, names in TEXTS.items():
                for name in names:
                    found = atspi.descendant(form, role, name)
                    if not found.getState().contains(pyatspi.STATE_SHOWING):
                        raise Failure(f"{name!r} is not showing")
            memo = atspi.descendant(form, pyatspi.ROLE_TEXT, "Инструкция")
            if memo.queryText().getText(0, -1) != INSTRUCTIONS:
                raise Failure(f"the instructions read {memo.queryText().getText(0, -1)!r}")
            print("ok: the title, the prompts, the result lines, the buttons and the 12 instruction lines are there")

            # An unreadable box: the error box, a child of the form, appears over it.
            atspi.set_text(atspi.descendant(form, pyatspi.ROLE_TEXT, "Введите первый результат"), "x")
            typed = settled_screenshot(scratch, "the typed text")
            atspi.press(atspi.descendant(form, pyatspi.ROLE_PUSH_BUTTON, "Начало"))
            alert = atspi.top_level(app, pyatspi.ROLE_ALERT, "fokus")
            with_box = settled_screenshot(scratch, "the error box")
            shutil.copy(with_box, os.path.join(shots, "wayland-error.png"))
            bx, by, bw, bh = changed_area(typed, with_box)
            check_box_belongs_to_form(protocol_log, "fokus", "Form1")
            print(f"ok: the error box appears, at {bx},{by} {bw}x{bh}, as a window of the form's")
            atspi.press(atspi.descendant(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        finally:
            program.kill()
            program.wait()
            show_other_output(protocol_log)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(atspi.main(run))

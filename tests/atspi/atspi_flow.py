#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The whole of fokus through AT-SPI, as a screen reader user drives it.

Run inside x-session or w-session, inside a11y-session:  atspi_flow.py FOKUS_EXECUTABLE
The form must be a frame titled Form1; the boxes are found by their prompts and filled,
"Начало" pressed by its action, and the guess read from the result lines and heard as a
notification appearing (Qt 6.4) or an announcement (Qt 6.8). An unreadable box brings an
alert whose text a reader speaks, and the form behind it takes no press; OK goes back to
the form, which says nothing new; "Выход" ends the program with status 0.
Prints a line for each step; a failure says which step, in one line.
"""
import sys

import pyatspi
from gi.repository import GLib

import atspi
from atspi import Failure

PROMPTS = ("Введите первый результат", "Введите второй результат", "Введите третий результат")
INITIAL = ("День рождения", "Номер месяца рождения", "Ваш возраст")
# Day 12, month 5, age 30; then day 5, month 6, age 7.
EXAMPLES = (
    (("-13", "37", "23"), ("День рожения -12", "Номер месяца рождения -5", "Ваш возраст -30")),
    (("4", "6", "8"), ("День рожения -5", "Номер месяца рождения -6", "Ваш возраст -7")),
)
MEMO_START = "От суммы дня \nрождения и номера \n"

heard = []


def on_showing(event):
    """A notification appearing: what Orca speaks wherever the focus is."""
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(event.source.name)
    except Exception:  # noqa: BLE001 - gone before it could be read: not a notification we wait for
        pass


def on_announcement(event):
    """An announcement, Qt 6.8's way of telling a reader something wherever the focus is."""
    if isinstance(event.any_data, str):
        heard.append(event.any_data)


def result_lines(labels):
    return tuple(atspi.fresh(label).name for label in labels)


def guess(boxes, start, labels, typed, expected):
    for box, text in zip(boxes, typed):
        atspi.set_text(box, text)
    press_count = len(heard)
    atspi.press(start)
    atspi.wait_for(f"result lines {expected}", lambda: result_lines(labels) == expected)
    spoken = ", ".join(expected)
    atspi.wait_for(f"an announcement {spoken!r}", lambda: len(heard) > press_count)
    if heard[press_count:] != [spoken]:
        raise Failure(f"after Начало a reader was told {heard[press_count:]}, not [{spoken!r}]")
    print(f"ok: {typed} shows and announces {spoken!r}")


def run(fokus):
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")
    program = atspi.start(fokus)
    try:
        app = atspi.application_of(program.pid)
        form = atspi.top_level(app, pyatspi.ROLE_FRAME, "Form1")
        memo = atspi.descendant(form, pyatspi.ROLE_TEXT, "Инструкция")
        if not memo.queryText().getText(0, -1).startswith(MEMO_START):
            raise Failure(f"the memo named Инструкция holds {memo.queryText().getText(0, 40)!r}...")
        boxes = [atspi.descendant(form, pyatspi.ROLE_TEXT, prompt) for prompt in PROMPTS]
        start = atspi.descendant(form, pyatspi.ROLE_PUSH_BUTTON, "Начало")
        leave = atspi.descendant(form, pyatspi.ROLE_PUSH_BUTTON, "Выход")
        labels = [atspi.descendant(form, pyatspi.ROLE_LABEL, name) for name in INITIAL]
        print("ok: a frame Form1 with the instructions, three boxes by their prompts, two buttons, three lines")

        guess(boxes, start, labels, *EXAMPLES[0])

        atspi.set_text(boxes[1], "x")
        atspi.press(start)
        alert = atspi.top_level(app, pyatspi.ROLE_ALERT)
        texts = [child.name for child in alert if child is not None and child.getRole() == pyatspi.ROLE_LABEL]
        expected = "'x' is not a valid integer value."
        if alert.name != "fokus" or texts != [expected]:
            raise Failure(f"alert {alert.name!r} says {texts}, not [{expected!r}]")
        if result_lines(labels) != EXAMPLES[0][1]:
            raise Failure(f"the result lines changed behind the alert: {result_lines(labels)}")
        print(f"ok: alert {alert.name!r} says {texts[0]!r}")

        # The form takes no input while the alert is up, a reader's action included.
        # The action holds the button down and releases it with the click, a moment
        # later: once it is up again, the click has come and gone.
        atspi.press(leave)
        atspi.wait_for('"Выход" to be released',
                       lambda: not atspi.fresh(leave).getState().contains(pyatspi.STATE_PRESSED))
        try:
            ok = atspi.descendant(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
        except (Failure, GLib.Error):
            ok = None
        if ok is None or program.poll() is not None:
            raise Failure('"Выход" pressed behind the alert closed it' + (
                f" and ended fokus ({program.poll()})" if program.poll() is not None else ""))
        print('ok: "Выход" pressed behind the alert does nothing')
        atspi.press(ok)
        atspi.wait_for("the alert to go",
                       lambda: all(c is None or c.getRole() != pyatspi.ROLE_ALERT for c in atspi.fresh(app)))
        if program.poll() is not None:
            raise Failure(f"fokus ended ({program.returncode}) when the alert was dismissed")
        print("ok: OK dismisses the alert and fokus goes on")

        # Events come in order: were anything announced for the unreadable box, it
        # would come before the next guess's announcement.
        guess(boxes, start, labels, *EXAMPLES[1])
        if len(heard) != 2:
            raise Failure(f"a reader was told {heard}: the unreadable box announced something")

        atspi.press(leave)
        atspi.ended(program, '"Выход"')
        print('ok: "Выход" ends fokus with status 0')
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(atspi.main(run))

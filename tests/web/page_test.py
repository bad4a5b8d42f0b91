# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as a person uses it, by keyboard and by mouse: its texts against the form
description, the focus, Начало with the worked example and with the error box, Выход, and
a pasted text of 2 MB. The console stays free of errors and warnings throughout.
"""

import os
import pathlib
import unittest
import xml.etree.ElementTree as ElementTree

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

SOURCE = pathlib.Path(os.environ["FOKUS_SOURCE_DIR"])
EXAMPLE = ("-13", "37", "23")
INITIAL_CAPTIONS = ["День рождения", "Номер месяца рождения", "Ваш возраст"]
EXAMPLE_CAPTIONS = ["День рожения -12", "Номер месяца рождения -5", "Ваш возраст -30"]
TAB_ORDER = ["Memo1", "Button1", "Button2", "Edit1", "Edit2", "Edit3"]


def form_description():
    """{widget: {property: text}} of resources/Unit1.ui, read here on its own."""
    widgets = {}
    for widget in ElementTree.parse(SOURCE / "resources" / "Unit1.ui").iter("widget"):
        properties = {}
        for prop in widget.findall("property"):
            for kind in ("string", "cstring"):
                if prop.find(kind) is not None:
                    properties[prop.get("name")] = prop.find(kind).text or ""
        widgets[widget.get("name")] = properties
    return widgets


def desktop_box_limits():
    """What the error box keeps of a long message, as the desktop's does: its first 48 and last
    80 characters (UTF-16 units)."""
    return 48, 80


class Page(browser.PageTest):
    def setUp(self):
        self.session.open(self.server.url)

    # What the page shows and what it tells a screen reader.

    def assert_accessible(self, selector, role, name=None):
        self.assertTrue(self.session.accessible_is(selector, role, name), f"{selector} is not {role} {name!r}")

    def text(self, element_id):
        return self.driver.execute_script("return document.getElementById(arguments[0]).textContent", element_id)

    def captions(self):
        return self.driver.execute_script("return [...Guess.children].map((line) => line.textContent)")

    def test_texts_are_the_forms(self):
        form = form_description()
        self.assertEqual(self.driver.title, form["TForm1"]["windowTitle"])
        for element_id in ("StaticText1", "Button1", "Button2"):
            with self.subTest(element_id):
                self.assertEqual(self.text(element_id), form[element_id]["text"])
        self.assertEqual(self.captions(), INITIAL_CAPTIONS)
        # Every line of the memo character for character, trailing blanks too.
        self.assertEqual(self.element_value("Memo1"), form["Memo1"]["plainText"])
        self.assert_accessible("#Memo1", "textbox", form["Memo1"]["accessibleName"])
        # Each prompt is the label of the box the form makes it the buddy of.
        for prompt in ("StaticText2", "StaticText3", "StaticText4"):
            with self.subTest(prompt):
                box = form[prompt]["buddy"]
                label = self.driver.execute_script("return document.getElementById(arguments[0]).control.id", prompt)
                self.assertEqual(label, box)
                self.assertEqual(self.text(prompt), form[prompt]["text"])
                self.assert_accessible(f"#{box}", "textbox", form[prompt]["text"])
        self.assert_accessible("#Guess", "status")

    def element_value(self, element_id):
        return self.driver.execute_script("return document.getElementById(arguments[0]).value", element_id)

    # The keyboard.

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def test_focus_order(self):
        self.assertEqual(self.session.focused_id(), "Memo1")
        seen = []
        for _ in TAB_ORDER[1:]:
            self.press(Keys.TAB)
            seen.append(self.session.focused_id())
        self.assertEqual(seen, TAB_ORDER[1:])
        back = []
        for _ in TAB_ORDER[1:]:
            self.shift_tab()
            back.append(self.session.focused_id())
        self.assertEqual(back, TAB_ORDER[-2::-1])
        # Past Edit3 the browser's own order goes on: out of the page, not round to the memo.
        self.element("Edit3").click()
        self.driver.execute_script(
            "window.tabTaken = null; addEventListener('keydown', (event) => { tabTaken = event.defaultPrevented; },"
            " {once: true});")
        self.press(Keys.TAB)
        # The page leaves Tab to the browser.
        self.assertIs(self.driver.execute_script("return window.tabTaken"), False)
        if self.session.tab_leaves_the_page:
            self.assertNotIn(self.session.focused_id(), TAB_ORDER)
        else:
            self.session.cannot("Tab out of the page", "the browser's window has no control of its own to go to")

    def element(self, element_id):
        return self.session.element(element_id)

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def test_tab_into_a_box_selects_its_text(self):
        self.type_boxes(("-2147483648", "$7FFFFFFF", "  12 "))
        self.driver.execute_script("Button2.focus()")
        for box, forward in (("Edit1", True), ("Edit2", True), ("Edit3", True), ("Edit2", False), ("Edit1", False)):
            with self.subTest(box=box, forward=forward):
                self.press(Keys.TAB) if forward else self.shift_tab()
                selection = self.driver.execute_script(
                    "const box = document.activeElement;"
                    "return [box.id, box.selectionStart, box.selectionEnd, box.value.length]")
                self.assertEqual(selection[0], box)
                self.assertEqual(selection[1:3], [0, selection[3]])

    def type_boxes(self, typed):
        for box, text in zip(("Edit1", "Edit2", "Edit3"), typed):
            self.element(box).clear()
            if text:
                self.session.type(box, text)

    def count_guess_changes(self):
        self.driver.execute_script(
            "window.changes = 0; new MutationObserver((records) => { changes += records.length; })"
            ".observe(Guess, {subtree: true, childList: true, characterData: true});")

    def type_example_by_keyboard(self):
        self.press(Keys.TAB, Keys.TAB, Keys.TAB)  # memo, Начало, Выход, Edit1
        self.press(EXAMPLE[0], Keys.TAB, EXAMPLE[1], Keys.TAB, EXAMPLE[2])

    def test_worked_example_by_keyboard(self):
        for key in (Keys.ENTER, Keys.SPACE):
            with self.subTest(key=repr(key)):
                self.session.open(self.server.url)
                self.type_example_by_keyboard()
                for _ in range(4):  # from Edit3 back over Edit2, Edit1 and Выход
                    self.shift_tab()
                self.assertEqual(self.session.focused_id(), "Button1")
                self.press(key)
                self.session.wait_for("return Label1.textContent !== arguments[0]", "День рождения")
                self.assertEqual(self.captions(), EXAMPLE_CAPTIONS)

    def test_worked_example_by_mouse(self):
        for box, text in zip(("Edit1", "Edit2", "Edit3"), EXAMPLE):
            self.element(box).click()
            self.press(text)
        self.element("Button1").click()
        self.session.wait_for("return Label1.textContent !== arguments[0]", "День рождения")
        self.assertEqual(self.captions(), EXAMPLE_CAPTIONS)

    def test_enter_in_a_box_presses_nothing(self):
        self.type_example_by_keyboard()
        self.count_guess_changes()
        for box in ("Edit3", "Edit2", "Edit1"):
            self.element(box).click()
            self.press(Keys.ENTER)
        # Then Начало: had Enter pressed it, the lines would have changed more than once.
        self.element("Button1").click()
        self.session.wait_for("return window.changes > 0")
        self.assertEqual(self.driver.execute_script("return window.changes"), 1)
        self.assertEqual(self.captions(), EXAMPLE_CAPTIONS)

    def test_result_lines_change_once_per_press(self):
        self.count_guess_changes()
        self.type_boxes(EXAMPLE)
        self.element("Button1").click()
        self.session.wait_for("return window.changes > 0")
        self.element("Button2").click()
        self.session.wait_for("return window.changes > 1")
        self.assertEqual(self.driver.execute_script("return window.changes"), 2)

    # The error box.

    def open_error_box(self, typed):
        self.type_boxes(typed)
        self.element("Button1").click()
        self.session.wait_for("return ErrorBox.open")

    def wait_closed(self):
        """Until the box is closed and has given the focus back to Начало (on its close event,
        which comes a moment after the box is gone)."""
        try:
            self.session.wait_for("return !ErrorBox.open && document.activeElement === Button1")
        except TimeoutException:
            pass  # said below, more plainly
        self.assertFalse(self.driver.execute_script("return ErrorBox.open"))
        self.assertEqual(self.session.focused_id(), "Button1")

    def test_error_box(self):
        closings = {
            "Enter": lambda: self.press(Keys.ENTER),
            "Escape": lambda: self.press(Keys.ESCAPE),
            "Space": lambda: self.press(Keys.SPACE),
            "click on OK": lambda: self.element("ErrorOk").click(),
        }
        cases = (
            (("", "", ""), "'' is not a valid integer value."),
            (("12", "1e3", "x"), "'1e3' is not a valid integer value."),
            (("12 ", "", ""), "'12 ' is not a valid integer value."),
            (("1", "2", "--3"), "'--3' is not a valid integer value."),
        )
        for (typed, message), (closing, close) in zip(cases, closings.items()):
            with self.subTest(typed=typed, closing=closing):
                # The lines keep what the last Начало that worked showed.
                self.type_boxes(EXAMPLE)
                self.element("Button1").click()
                self.session.wait_for("return Label1.textContent === arguments[0]", EXAMPLE_CAPTIONS[0])
                before = self.captions()
                self.open_error_box(typed)
                self.assert_accessible("#ErrorBox", "alertdialog", "Fokus")
                self.assertTrue(self.driver.execute_script("return ErrorBox.matches(':modal')"))
                self.assertEqual(self.text("ErrorText"), message)
                self.assertEqual(self.session.focused_id(), "ErrorOk")
                close()
                self.wait_closed()
                self.assertEqual(self.captions(), before)
                self.assertEqual([self.element_value(box) for box in ("Edit1", "Edit2", "Edit3")], list(typed))

    def test_two_megabytes_typed(self):
        head, tail = desktop_box_limits()
        typed = "1" * (2 * 1024 * 1024 - 1) + "x"
        self.element("Edit1").click()
        # As a paste would: one insertion, not two million key presses.
        self.session.insert_text(typed)
        held = self.driver.execute_script("return Edit1.value")
        if self.session.longest_input:
            # The engine's own limit, which no page can raise: the box keeps the start of it.
            self.session.cannot("a box holding 2 MB", f"it keeps {self.session.longest_input} characters")
            typed = typed[: self.session.longest_input]
        self.assertEqual(len(held), len(typed))
        self.assertEqual(held, typed)
        self.element("Button1").click()
        self.session.wait_for("return ErrorBox.open")
        message = f"'{typed}' is not a valid integer value"
        self.assertEqual(self.text("ErrorText"), message[:head] + " \u2026 " + message[-tail:] + ".")
        # The page still answers: the box closes, and a box takes what is typed.
        self.press(Keys.ESCAPE)
        self.wait_closed()
        self.element("Edit2").send_keys("5")
        self.assertEqual(self.element_value("Edit2"), "5")

    def test_long_message_keeps_surrogate_pairs_whole(self):
        head, tail = desktop_box_limits()
        # A pair straddles each cut: the head ends before it, the tail starts with it.
        # (The message starts with a quote mark and ends with 30 characters after the text.)
        typed = "a" * (head - 2) + "\U0001F600" + "b" * 300 + "\U0001F600" + "c" * (tail - 31)
        self.open_error_box((typed, "", ""))
        shown = self.text("ErrorText")
        self.assertEqual(shown, "'" + "a" * (head - 2) + " \u2026 \U0001F600" + "c" * (tail - 31)
                         + "' is not a valid integer value.")

    # Выход.

    def test_exit_restores_the_start_state(self):
        initial = self.captions()
        self.type_boxes(EXAMPLE)
        self.element("Button1").click()
        self.session.wait_for("return Label1.textContent === arguments[0]", EXAMPLE_CAPTIONS[0])
        self.element("Button2").click()
        self.assertEqual([self.element_value(box) for box in ("Edit1", "Edit2", "Edit3")], ["", "", ""])
        self.assertEqual(self.captions(), initial)
        # A tab the person opened stays open, in its start state, and says nothing in the console.
        self.assertEqual(len(self.driver.window_handles), 1)

    def test_exit_closes_a_window_a_script_opened(self):
        opener = self.driver.current_window_handle
        self.driver.execute_script("window.open(arguments[0], 'fokus', 'popup')", self.server.url)
        browser.wait_until(lambda: len(self.driver.window_handles) == 2)
        popup = next(handle for handle in self.driver.window_handles if handle != opener)
        self.driver.switch_to.window(popup)
        self.session.wait_for("return performance.getEntriesByName('fokus-ready').length > 0")
        self.element("Edit1").send_keys("7")
        self.element("Button2").click()
        browser.wait_until(lambda: self.driver.window_handles == [opener])
        self.driver.switch_to.window(opener)


if __name__ == "__main__":
    unittest.main()

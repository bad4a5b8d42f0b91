# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's layouts and colours: the form's arrangement from 516 CSS px wide, one column
on a phone (360 and 320 px) with targets and text a finger and a phone's keyboard can use,
every text at 4.5 : 1 or better in the light and the dark scheme, and axe-core's checks
for WCAG 2.2 A and AA and its best practices in each. Screenshots of each go to
FOKUS_SCREENSHOTS, when set.
"""

import os
import pathlib
import unittest

import browser

AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]
PAGE_ORDER = ["StaticText1", "Memo1", "Button1", "Button2", "StaticText2", "Edit1", "StaticText3", "Edit2",
              "StaticText4", "Edit3", "Label1", "Label2", "Label3"]
# (name, width, height, touch screen)
WIDE = (("desktop", 800, 600, False), ("narrowest form", 516, 400, False), ("tablet", 800, 1000, True))
NARROW = (("phone", *browser.PHONE, True), ("reflow", *browser.NARROWEST, True), ("narrow window", 400, 600, False))

RECTS = """return Object.fromEntries(arguments[0].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height}];
}));"""

# Every element that shows text, with its colour and the first opaque background behind it.
TEXT_COLOURS = """
const opaque = (element) => {
    for (let at = element; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (!/rgba\\(.*, 0\\)$/.test(colour) && colour !== 'transparent') return colour;
    }
    return getComputedStyle(document.documentElement).backgroundColor;
};
const shown = [...document.querySelectorAll('h1, h2, p, label, button, textarea, input')]
    .filter((element) => element.checkVisibility() && (element.value || element.textContent).trim() !== '');
return shown.map((element) => [element.id || element.tagName, getComputedStyle(element).color, opaque(element)]);
"""


def channels(colour):
    inside = colour[colour.index("(") + 1 : colour.index(")")].replace("/", ",")
    values = [float(part) for part in inside.replace(",", " ").split()]
    return values[:3]


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4

    red, green, blue = (linear(c) for c in channels(colour))
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class Layout(browser.PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.axe = pathlib.Path(os.environ["FOKUS_AXE"]).read_text(encoding="utf-8")
        cls.screenshots = os.environ.get("FOKUS_SCREENSHOTS")

    def show(self, width, height, touch, scheme="light"):
        """Shows the page so; returns whether the page sees the touch screen asked for."""
        self.session.view(width, height, touch)
        self.session.scheme(scheme)
        self.session.open(self.server.url)
        coarse = self.driver.execute_script("return matchMedia('(pointer: coarse)').matches")
        if touch and not coarse:
            self.session.cannot(f"a touch screen's targets at {width} px", "the engine emulates no coarse pointer here")
        return coarse == touch

    def rects(self, ids):
        return self.driver.execute_script(RECTS, ids)

    def save_screenshot(self, name):
        if self.screenshots:
            pathlib.Path(self.screenshots).mkdir(parents=True, exist_ok=True)
            self.driver.save_screenshot(str(pathlib.Path(self.screenshots) / f"{name.replace(' ', '-')}.png"))

    def assert_nothing_cut(self):
        viewport = self.driver.execute_script("return document.documentElement.clientWidth")
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), viewport)
        for element_id, rect in self.rects(PAGE_ORDER).items():
            with self.subTest(element=element_id):
                self.assertGreaterEqual(rect["left"], 0)
                self.assertLessEqual(rect["right"], viewport)
        # The memo shows all its lines, and no text runs past its element.
        overflow = self.driver.execute_script(
            "return arguments[0].map((id) => document.getElementById(id))"
            ".filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id)",
            PAGE_ORDER)
        self.assertEqual(overflow, [])

    def test_the_forms_arrangement_from_516_px(self):
        for name, width, height, touch in WIDE:
            with self.subTest(name):
                touch = self.show(width, height, touch) and touch
                self.show_example_guess()
                self.save_screenshot(name)
                r = self.rects(PAGE_ORDER)
                # The memo on the left, Начало and Выход below it.
                self.assertLess(r["Memo1"]["right"], r["Edit1"]["left"])
                self.assertGreaterEqual(r["Button1"]["top"], r["Memo1"]["bottom"])
                self.assertGreaterEqual(r["Button2"]["top"], r["Button1"]["bottom"])
                self.assertLess(r["Button1"]["right"], r["Edit1"]["left"])
                # The boxes to its right, one below another, each prompt to the right of its
                # box on the same top line.
                for box, prompt in (("Edit1", "StaticText2"), ("Edit2", "StaticText3"), ("Edit3", "StaticText4")):
                    self.assertGreater(r[prompt]["left"], r[box]["right"])
                    self.assertAlmostEqual(r[prompt]["top"], r[box]["top"], delta=1)
                self.assertLessEqual(r["Edit1"]["bottom"], r["Edit2"]["top"])
                self.assertLessEqual(r["Edit2"]["bottom"], r["Edit3"]["top"])
                # The result lines below the boxes, one below another.
                self.assertLessEqual(r["Edit3"]["bottom"], r["Label1"]["top"])
                self.assertLessEqual(r["Label1"]["bottom"], r["Label2"]["top"])
                self.assertLessEqual(r["Label2"]["bottom"], r["Label3"]["top"])
                self.assertAlmostEqual(r["Label1"]["left"], r["Edit1"]["left"], delta=1)
                self.assert_nothing_cut()
                if touch:
                    self.assert_fit_for_fingers()

    def test_the_forms_colours_and_fonts(self):
        self.show(*browser.DESKTOP, False)
        style = self.driver.execute_script(
            "return Object.fromEntries(arguments[0].map((id) => { const s = getComputedStyle("
            "document.getElementById(id)); return [id, [s.color, s.fontFamily, s.fontSize]]; }))",
            ["StaticText1", "StaticText2", "Label1", "Memo1", "Edit1", "Button1"])
        navy = "rgb(0, 0, 128)"
        expected = {"StaticText1": (navy, "13px"), "StaticText2": (navy, "13px"), "Label1": (navy, "16px"),
                    "Memo1": (None, "11px"), "Edit1": (None, "11px"), "Button1": (None, "11px")}
        for element_id, (colour, size) in expected.items():
            with self.subTest(element_id):
                # WebKitGTK 2.54 writes the family's name unquoted.
                self.assertTrue(style[element_id][1].replace('"', "").startswith("MS Sans Serif,"), style[element_id][1])
                self.assertEqual(style[element_id][2], size)
                if colour:
                    self.assertEqual(style[element_id][0], colour)
        face = self.driver.execute_script("return getComputedStyle(document.body).backgroundColor")
        self.assertEqual(face, "rgb(240, 240, 240)")

    def assert_fit_for_fingers(self):
        targets = ["Button1", "Button2", "Edit1", "Edit2", "Edit3"]
        for element_id, rect in self.rects(targets).items():
            with self.subTest(target=element_id):
                self.assertGreaterEqual(rect["width"], 44)
                self.assertGreaterEqual(rect["height"], 44)
        sizes = self.driver.execute_script(
            "return ['Memo1', 'Edit1', 'Edit2', 'Edit3'].map((id) => "
            "parseFloat(getComputedStyle(document.getElementById(id)).fontSize))")
        self.assertGreaterEqual(min(sizes), 16)

    def test_one_column_on_a_phone(self):
        for name, width, height, touch in NARROW:
            with self.subTest(name):
                self.show(width, height, touch)
                self.show_example_guess()
                self.save_screenshot(name)
                r = self.rects(PAGE_ORDER)
                for above, below in zip(PAGE_ORDER, PAGE_ORDER[1:]):
                    self.assertLessEqual(r[above]["bottom"], r[below]["top"] + 0.5, f"{above} over {below}")
                self.assert_nothing_cut()
                self.assert_fit_for_fingers()
                self.open_error_box()
                ok = self.rects(["ErrorOk"])["ErrorOk"]
                self.assertGreaterEqual(min(ok["width"], ok["height"]), 44)
                box = self.rects(["ErrorBox"])["ErrorBox"]
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["right"], width)

    def open_error_box(self):
        self.session.element("Edit1").clear()
        self.session.element("Edit1").send_keys("--" + "9" * 200)
        self.session.element("Button1").click()
        self.session.wait_for("return ErrorBox.open")

    def test_a_phones_keyboard_types_every_form(self):
        self.show(*browser.PHONE, True)
        kinds = self.driver.execute_script(
            "return [...document.querySelectorAll('input')].map((box) => [box.type, box.inputMode, "
            "box.autocapitalize])")
        # A numeric keyboard has no '$' or 'x': the boxes ask for the full one.
        self.assertEqual(kinds, [["text", "", "none"]] * 3)
        typed = "-$x0X123456789abcdefABCDEF+ "
        self.session.element("Edit1").send_keys(typed)
        self.assertEqual(self.driver.execute_script("return Edit1.value"), typed)

    def test_contrast_in_both_schemes(self):
        for scheme in ("light", "dark"):
            for name, width, height, touch in (("desktop", *browser.DESKTOP, False), ("phone", *browser.PHONE, True)):
                with self.subTest(scheme=scheme, layout=name):
                    self.show(width, height, touch, scheme)
                    self.show_example_guess()
                    self.check_contrast()
                    self.open_error_box()
                    self.save_screenshot(f"{name}-{scheme}-error-box")
                    self.check_contrast()

    def check_contrast(self):
        for element, colour, background in self.driver.execute_script(TEXT_COLOURS):
            with self.subTest(element=element):
                self.assertGreaterEqual(contrast(colour, background), 4.5, f"{colour} on {background}")

    def run_axe(self):
        self.driver.execute_script(self.axe)
        results = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})"
            ".then((r) => done(r.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target.join(' '))])),"
            " (e) => done([['axe failed', String(e), []]]));",
            AXE_TAGS)
        return results

    def test_axe_finds_nothing(self):
        for scheme in ("light", "dark"):
            for name, width, height, touch in (("desktop", *browser.DESKTOP, False), ("phone", *browser.PHONE, True)):
                with self.subTest(scheme=scheme, layout=name):
                    self.show(width, height, touch, scheme)
                    self.assertEqual(self.run_axe(), [])
                    self.show_example_guess()
                    self.assertEqual(self.run_axe(), [])
                    self.open_error_box()
                    self.assertEqual(self.run_axe(), [])


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page at the reader's own font size: with the browser's default font set to twice
its 16 px, as a reader with low vision sets it, every text and the whole form are twice
as large, and in a window 320 px wide the one column holds everything, nothing runs past
the window or its element, and no control is covered by another or out of reach.
"""

import unittest

import browser
from layout_test import PAGE_ORDER, RECTS

DEFAULT = 16
DOUBLED = 2 * DEFAULT
CONTROLS = ["Memo1", "Button1", "Button2", "Edit1", "Edit2", "Edit3"]
# Wide enough for the form at twice its size, in the browser's 16 px and 32 px.
WIDE = (1400, 1000)

SIZES = """return Object.fromEntries(arguments[0].map((id) =>
    [id, parseFloat(getComputedStyle(document.getElementById(id)).fontSize)]));"""

# The controls that some other element covers at their centre, once scrolled into view.
COVERED = """return arguments[0].filter((id) => {
    const control = document.getElementById(id);
    control.scrollIntoView({block: 'center', inline: 'center'});
    const r = control.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !control.checkVisibility() || !(hit === control || control.contains(hit));
});"""

OVERFLOWING = """return arguments[0].map((id) => document.getElementById(id))
    .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id);"""


class FontSize(browser.PageTest):
    def show(self, size, width, height, touch):
        """The page with the browser's default font at size px, as its settings set it."""
        self.session.view(width, height, touch)
        self.session.open(self.server.url)
        self.session.cdp("Page.setFontSizes", {"fontSizes": {"standard": size, "fixed": size * 13 // 16}})
        self.session.open(self.server.url)
        # The browser's own measure of an em, whatever the page makes of it.
        self.assertTrue(self.driver.execute_script(
            "return matchMedia(`(width: ${innerWidth / arguments[0]}em)`).matches", size))

    def rects(self, ids):
        return self.driver.execute_script(RECTS, ids)

    def test_the_form_grows_with_the_default_font(self):
        measured = {}
        for size in (DEFAULT, DOUBLED):
            self.show(size, *WIDE, False)
            self.show_example_guess()
            measured[size] = (self.driver.execute_script(SIZES, PAGE_ORDER), self.rects(PAGE_ORDER + ["TForm1"]))
        (sizes, rects), (doubled_sizes, doubled_rects) = measured[DEFAULT], measured[DOUBLED]
        for element_id in PAGE_ORDER:
            with self.subTest(element=element_id):
                self.assertEqual(doubled_sizes[element_id], 2 * sizes[element_id])
        # The form's proportions kept: every control twice as large and twice as far from the
        # form's corner, to the pixel that text metrics round to.
        corner, doubled_corner = rects["TForm1"], doubled_rects["TForm1"]
        for element_id in ["TForm1"] + CONTROLS:
            with self.subTest(element=element_id):
                self.assertAlmostEqual(doubled_rects[element_id]["width"], 2 * rects[element_id]["width"], delta=2)
                self.assertAlmostEqual(doubled_rects[element_id]["height"], 2 * rects[element_id]["height"], delta=2)
                for edge in ("left", "top"):
                    self.assertAlmostEqual(doubled_rects[element_id][edge] - doubled_corner[edge],
                                           2 * (rects[element_id][edge] - corner[edge]), delta=2)

    def test_everything_in_reach_at_320_px(self):
        width, height = browser.NARROWEST
        for touch in (True, False):
            with self.subTest(touch=touch):
                self.show(DOUBLED, width, height, touch)
                self.show_example_guess()
                self.assertGreaterEqual(self.driver.execute_script(SIZES, ["Memo1"])["Memo1"], DOUBLED)
                viewport = self.driver.execute_script("return document.documentElement.clientWidth")
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                                     viewport)
                r = self.rects(PAGE_ORDER)
                for element_id, rect in r.items():
                    with self.subTest(element=element_id):
                        self.assertGreaterEqual(rect["left"], 0)
                        self.assertLessEqual(rect["right"], viewport)
                for above, below in zip(PAGE_ORDER, PAGE_ORDER[1:]):
                    self.assertLessEqual(r[above]["bottom"], r[below]["top"] + 0.5, f"{above} over {below}")
                self.assertEqual(self.driver.execute_script(OVERFLOWING, PAGE_ORDER), [])
                self.assertEqual(self.driver.execute_script(COVERED, CONTROLS), [])
                # The error box inside the window, its OK in reach.
                self.session.element("Edit1").clear()
                self.session.element("Edit1").send_keys("--" + "9" * 200)
                self.session.element("Button1").click()
                self.session.wait_for("return ErrorBox.open")
                box = self.rects(["ErrorBox"])["ErrorBox"]
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["right"], width)
                self.assertEqual(self.driver.execute_script(COVERED, ["ErrorOk"]), [])


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""That the engine's run can fail: each fault planted in a copy of the site, the test that
should catch it is run on that copy in the same engine, and must fail by an assertion (not
by a browser that did not start).
"""

import os
import pathlib
import shutil
import subprocess
import sys
import unittest

import browser

HERE = pathlib.Path(__file__).resolve().parent

# (fault, the file it is planted in, what is done to it, the test that must fail)
FAULTS = (
    ("an error in the console", "fokus.js",
     lambda script: script + "\nsetTimeout(() => { throw new Error('planted fault'); });\n",
     ("page_test.py", "Page.test_texts_are_the_forms")),
    ("a dialog that is not modal", "fokus.js", lambda script: script.replace("errorBox.showModal()", "errorBox.show()"),
     ("page_test.py", "Page.test_error_box")),
    ("a value stored", "fokus.js", lambda script: script + "\nlocalStorage.setItem('fokus', 'planted');\n",
     ("offline_test.py", "Offline.test_private_and_safe")),
    # Refused before any script of the page runs: in WebKit only the policy's report says so.
    ("a style the policy refuses", "index.html",
     lambda page: page.replace('<h1 id="StaticText1">', '<h1 id="StaticText1" style="color: red">'),
     ("page_test.py", "Page.test_texts_are_the_forms")),
)


class PlantedFaults(unittest.TestCase):
    def test_each_fault_fails_its_test(self):
        with browser.scratch() as folder:
            runs = []
            for number, (fault, name, plant, (script, test)) in enumerate(FAULTS):
                site = folder / f"site-{number}"
                shutil.copytree(browser.site_dir(), site)
                page = site / name
                original = page.read_text(encoding="utf-8")
                planted = plant(original)
                self.assertNotEqual(planted, original, f"{fault}: nothing to plant it in")
                page.write_text(planted, encoding="utf-8")
                env = dict(os.environ, FOKUS_SITE_DIR=str(site))
                runs.append((fault, test, subprocess.Popen(  # pylint: disable=consider-using-with
                    [sys.executable, str(HERE / script), test], env=env, stdout=subprocess.PIPE,
                    stderr=subprocess.STDOUT, text=True)))
            for fault, test, run in runs:
                output = run.communicate(timeout=240)[0]
                with self.subTest(fault=fault, test=test):
                    self.assertNotEqual(run.returncode, 0, output)
                    self.assertIn("FAIL:", output)
                    print(f"{browser.ENGINE}: {fault} fails {test}", flush=True)


if __name__ == "__main__":
    unittest.main()

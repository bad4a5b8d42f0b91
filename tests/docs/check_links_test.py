#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The link check against small made-up projects: each case a document whose links
either all hold or include one that points at nothing."""
import os
import subprocess
import sys
import tempfile
import unittest

import check_links

# Beside the document under test, in every case.
TREE = {
    "docs/guide.md": "# Guide\n\n## Set-up, step by step\n\n## Notes\n\n## Notes\n",
    "docs/picture.png": "",
    "docs/my file.md": "# Spaced\n",
    "scripts/run": "#!/bin/sh\n",
}

HOLDING = [
    ("a file", "[run](scripts/run)"),
    ("a folder", "[scripts](scripts/)"),
    ("an image", "![window](docs/picture.png)"),
    ("an image as HTML", '<img src="docs/picture.png" alt="window">'),
    ("a heading of its own", "# Get it\n\n[get](#get-it)"),
    ("a heading with code and punctuation", "## `scripts/test`: the stages, (all)\n\n[s](#scriptstest-the-stages-all)"),
    ("a heading in Cyrillic", "## Начало и Выход\n\n[b](#начало-и-выход)"),
    ("a heading with a link and emphasis", "## The [guide](docs/guide.md) *now*\n\n[g](#the-guide-now)"),
    ("a heading with a combining accent", "## Cafe\u0301\n\n[c](#cafe\u0301)"),
    ("a snake_case heading", "## fokus_tests_need\n\n[f](#fokus_tests_need)"),
    ("a heading of another file", "[g](docs/guide.md#set-up-step-by-step)"),
    ("a repeated heading", "[n](docs/guide.md#notes-1)"),
    ("a path with a blank, encoded", "[s](docs/my%20file.md#spaced)"),
    ("a link with a title", '[g](docs/guide.md "The guide")'),
    ("a link wrapped over two lines", "see [the\nguide](docs/guide.md) there"),
    ("a reference", "[the guide][g]\n\n[g]: docs/guide.md"),
    ("a web address", "[REUSE](https://reuse.software) and <https://example.invalid/x>"),
    ("code, which holds no links", "`[x](missing.md)`\n\n```\n[x](missing.md)\n```\n\n    [x](missing.md)"),
    ("a comment, which holds no links", "<!-- [x](missing.md) -->"),
]

BROKEN = [
    ("a missing file", "[x](docs/missing.md)", "docs/missing.md: no such file"),
    ("a missing image", "![w](docs/screenshot-web.png)", "no such file"),
    ("a missing image as HTML", '<img src="docs/screenshot-web.png">', "no such file"),
    ("a missing heading of its own", "# Get it\n\n[x](#getting-it)", "no heading"),
    ("a missing heading of another file", "[x](docs/guide.md#set-up)", "no heading"),
    ("a repeated heading counted once too often", "[x](docs/guide.md#notes-2)", "no heading"),
    ("a heading only in code", "```\n# Shell comment\n```\n\n[x](#shell-comment)", "no heading"),
    ("an anchor into a file with no headings", "[x](scripts/run#L2)", "has no headings"),
    ("a path out of the project", "[x](../elsewhere.md)", "outside the project"),
    ("an absolute path", "[x](/docs/guide.md)", "absolute path"),
    ("a reference to a missing file", "[x][g]\n\n[g]: docs/missing.md", "no such file"),
    ("a reference with no definition", "[x][nothing]", "no definition"),
    ("a missing file after a good link", "[g](docs/guide.md) then\n[x](missing.md)", "document.md:2:"),
]


class LinkCheckTest(unittest.TestCase):
    def faults(self, document):
        with tempfile.TemporaryDirectory() as root:
            for name, text in {**TREE, "document.md": document}.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w", encoding="utf-8") as file:
                    file.write(text)
            return check_links.Checker(root).check("document.md")

    def test_links_that_hold(self):
        for case, document in HOLDING:
            with self.subTest(case):
                self.assertEqual(self.faults(document), [])

    def test_links_that_point_at_nothing(self):
        for case, document, said in BROKEN:
            with self.subTest(case):
                faults = self.faults(document)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(said, faults[0])

    def test_the_command_fails_and_names_the_link(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as file:
                file.write("# Fokus\n\n[building](docs/building.md)\n")
            with open(os.path.join(root, "docs", "testing.md"), "w", encoding="utf-8") as file:
                file.write("# Testing\n\n[readme](../README.md#fokus)\n")
            run = subprocess.run([sys.executable, check_links.__file__, root],
                                 capture_output=True, text=True, check=False)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(run.stdout.splitlines()[0], "README.md:3: docs/building.md: no such file")
        self.assertIn("1 broken link(s) in 2 file(s)", run.stdout)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's own script, as the browser loaded it with the page, against the reference
model: every case differential_cases writes, through the guess() that Начало calls.
Usage: differential_test.py NODE [NODE-OPTION ...] CASES-PROGRAM
"""

import json
import subprocess
import sys
import unittest

import browser

# Cases sent to the page in one script call.
BATCH = 2000


def decoded(case):
    """The case in the page's terms, or None when a text is no valid UTF-8 (no box holds it)."""
    try:
        typed = [bytes(text).decode("utf-8") for text in case["typed"]]
    except UnicodeDecodeError:
        return None
    if "message" in case:
        return typed, {"message": bytes(case["message"]).decode("utf-8")}
    return typed, {"captions": [bytes(caption).decode("utf-8") for caption in case["captions"]]}


class PageAgreesWithModel(unittest.TestCase):
    def test_every_case(self):
        output = subprocess.run(sys.argv[1:], check=True, capture_output=True).stdout
        cases = [case for case in map(decoded, json.loads(output)) if case]
        self.assertGreater(len(cases), 10000)
        with browser.scratch() as folder, browser.served() as server, browser.browser(folder) as session:
            session.open(server.url)
            mismatches = []
            for start in range(0, len(cases), BATCH):
                batch = cases[start : start + BATCH]
                answers = session.driver.execute_async_script(
                    """const [typed, done] = arguments;
                    (async () => {
                        const answers = [];
                        for (const texts of typed) {
                            answers.push(await guess(texts));
                        }
                        done(answers);
                    })();""",
                    [typed for typed, _ in batch],
                )
                mismatches += [(typed, want, got) for (typed, want), got in zip(batch, answers) if got != want]
            for typed, want, got in mismatches[:10]:
                print(f"typed {typed!r}:\n  page:  {got!r}\n  model: {want!r}")
            print(f"compared {len(cases)} presses of Начало, {len(mismatches)} disagreements")
            self.assertEqual(len(mismatches), 0)
            self.assertEqual(session.console_problems(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

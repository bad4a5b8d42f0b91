# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the page's tests share: the site served on 127.0.0.1, and Debian's Chromium,
headless, driven through Debian's chromedriver. Everything the browser writes (its
profile, its caches, the temporary files of it and of its driver) stays in a folder of the
test's own, removed afterwards; HOME and the temporary folder are left as they were.
"""

import contextlib
import json
import os
import pathlib
import shutil
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "web"))
import serve  # noqa: E402  pylint: disable=wrong-import-position

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# On this closed network Chromium must not try to reach anything of its own.
FLAGS = (
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
)
WAIT = 10
# Desktop and phone sizes the tests use, in CSS pixels.
DESKTOP = (800, 600)
PHONE = (360, 640)
NARROWEST = (320, 640)


def site_dir():
    return pathlib.Path(os.environ["FOKUS_SITE_DIR"])


@contextlib.contextmanager
def scratch():
    """A folder of the test's own, removed afterwards."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="fokus-web-test."))
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


@contextlib.contextmanager
def served(site=None, port=0):
    server = serve.Server(site or site_dir(), port).start()
    try:
        yield server
    finally:
        server.stop()


class Host:
    """The site served on one port of 127.0.0.1 that stays the same when it is stopped and
    started again: the page's origin, for the offline tests."""

    def __init__(self, site=None):
        self.site = site or site_dir()
        self.port = 0
        self.server = None

    def start(self):
        self.server = serve.Server(self.site, self.port).start()
        self.port = self.server.server_address[1]
        return self

    def stop(self):
        if self.server:
            self.server.stop()
            self.server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"


class Browser:
    """One Chromium with a fresh profile in folder, driven through chromedriver; flags: more
    of Chromium's command line."""

    def __init__(self, folder, size=DESKTOP, flags=()):
        home = folder / "home"
        temporary = folder / "tmp"
        for path in (home, temporary):
            path.mkdir(parents=True, exist_ok=True)
        env = dict(os.environ, HOME=str(home), TMPDIR=str(temporary),
                   XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"))
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS + tuple(flags):
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={folder / 'profile'}")
        options.add_argument(f"--window-size={size[0]},{size[1]}")
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        service = Service(CHROMEDRIVER, env=env, log_path=str(folder / "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(60)
        self._console = []

    def close(self):
        self.driver.quit()

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def view(self, width, height, coarse=False):
        """Emulates a viewport of width x height CSS pixels; coarse: a touch screen."""
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": coarse})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": coarse})

    def scheme(self, scheme):
        self.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def open(self, url):
        """Loads the page and waits until Начало works."""
        self.driver.get(url)
        self.wait_for("return performance.getEntriesByName('fokus-ready').length > 0")

    def wait_for(self, script, *args, timeout=WAIT):
        return WebDriverWait(self.driver, timeout).until(lambda driver: driver.execute_script(script, *args))

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement && document.activeElement.id")

    def expected_console(self):
        """The console's messages since it was last read, which a test made on purpose: they
        are not counted as problems."""
        return self.driver.get_log("browser")

    def console_problems(self):
        """Every warning and error the console has shown since it was last read as expected."""
        self._console += self.driver.get_log("browser")
        return [entry for entry in self._console if entry["level"] in ("WARNING", "SEVERE")]

    def requests(self):
        """The URLs requested since the last call, from the DevTools network log."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


@contextlib.contextmanager
def browser(folder, size=DESKTOP, flags=()):
    session = Browser(folder, size, flags)
    try:
        yield session
    finally:
        session.close()


def wait_until(condition, timeout=WAIT, step=0.05):
    """For states outside the page (a file, a server): polls a condition, bounded."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError("the state waited for did not come")
        time.sleep(step)


class PageTest(unittest.TestCase):
    """Tests of one page each, in one browser for the class, whose console stays free of
    warnings and errors."""

    @classmethod
    def setUpClass(cls):
        cls.folder = cls.enterClassContext(scratch())
        cls.server = cls.enterClassContext(served())
        cls.session = cls.enterClassContext(browser(cls.folder))
        cls.driver = cls.session.driver

    def tearDown(self):
        self.assertEqual(self.session.console_problems(), [])

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the page's tests share: the site served on 127.0.0.1, and one browser engine,
FOKUS_BROWSER, driven as a person would use it:

- chromium: Debian's Chromium, headless, through Debian's chromedriver and Selenium;
- firefox: Debian's Firefox ESR, headless, through its own WebDriver BiDi server, which
  this file speaks over Debian's python3-websocket (Debian has no geckodriver);
- webkit: WebKitGTK's MiniBrowser under a private Xvfb, through Debian's WebKitWebDriver
  and Selenium.

Each engine's session has the same interface; the tests use the Selenium driver's own
calls, which the Firefox session answers too. What an engine cannot do here is said by
`Browser.cannot`, with the reason, and the tests check what they can instead.

Everything the browser writes (its profile, its caches, the temporary files of it and of
its driver) stays in a folder of the test's own, removed afterwards; HOME and the
temporary folder are left as they were.
"""

import base64
import contextlib
import functools
import json
import os
import pathlib
import re
import shutil
import subprocess
import sysconfig
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import JavascriptException, TimeoutException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.command import Command
from selenium.webdriver.support.ui import WebDriverWait

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "web"))
import serve  # noqa: E402  pylint: disable=wrong-import-position

ENGINE = os.environ.get("FOKUS_BROWSER", "chromium")
CHROMIUM = os.environ.get("FOKUS_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("FOKUS_CHROMEDRIVER", "/usr/bin/chromedriver")
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
# In the folder of the machine's own architecture, as Debian installs it.
MINIBROWSER = f"/usr/lib/{sysconfig.get_config_var('MULTIARCH')}/webkit2gtk-4.1/MiniBrowser"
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
# Starting a browser, under load.
START = 60
# Desktop and phone sizes the tests use, in CSS pixels.
DESKTOP = (800, 600)
PHONE = (360, 640)
NARROWEST = (320, 640)

# Put before the page's script by the test server: the page's own record of what a console
# would show, for an engine whose console no driver can read (WebKitGTK's automation).
PROBE = """{
const problems = (self.fokusTestProblems ??= []);
const note = (kind, text) => { problems.push(`${kind}: ${text}`); };
addEventListener('error', (event) => note('error', event.message || event.target?.src || event.target?.href
    || String(event.target)), true);
addEventListener('unhandledrejection', (event) => note('unhandled rejection', String(event.reason)));
document.addEventListener('securitypolicyviolation', (event) => note('Content Security Policy',
    `${event.violatedDirective} ${event.blockedURI}`));
for (const level of ['error', 'warn']) {
    const original = console[level];
    console[level] = (...parts) => { note(level, parts.join(' ')); original.apply(console, parts); };
}
}
"""
PROBLEMS = "const p = self.fokusTestProblems ?? []; return p.splice(0, p.length);"
# The policy's reports, as the test servers of this process received them.
REPORTS = []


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


class ProbingHandler(serve.Handler):
    """The site as serve.py serves it, with the page's problems recorded: the probe before
    the page's script, the page's policy once more as a report-only header whose reports
    come here, and a page that shows the site in a frame of a given size."""

    def end_headers(self):
        if self.path.split("?")[0].endswith("/") or self.path.split("?")[0].endswith(".html"):
            policy = self.server.policy
            if policy:
                self.send_header("Content-Security-Policy-Report-Only", policy + "; report-uri /fokus-test-report")
        super().end_headers()

    def do_GET(self):  # noqa: N802  (the base class's name)
        path = urllib.parse.urlsplit(self.path)
        if path.path == "/fokus-test-frame":
            query = urllib.parse.parse_qs(path.query)
            width, height = int(query["width"][0]), int(query["height"][0])
            body = (f'<!DOCTYPE html><meta charset="utf-8"><body style="margin:0">'
                    f'<iframe src="{query["src"][0]}" style="border:0;display:block;width:{width}px;'
                    f'height:{height}px"></iframe>').encode()
            self.send_body(body, "text/html; charset=utf-8")
            return
        if path.path == "/fokus.js" and self.server.probe:
            body = PROBE.encode() + (pathlib.Path(self.directory) / "fokus.js").read_bytes()
            self.send_body(body, "text/javascript; charset=utf-8")
            return
        super().do_GET()

    def send_body(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):  # noqa: N802
        length = int(self.headers.get("Content-Length") or 0)
        report = self.rfile.read(length).decode("utf-8", "replace")
        if self.path == "/fokus-test-report":
            REPORTS.append(report)
        self.send_response(204)
        self.end_headers()


class Server(serve.Server):
    """serve.Server, probing the page for engines whose console cannot be read."""

    def __init__(self, site, port=0):
        super().__init__(site, port)
        self.RequestHandlerClass = functools.partial(ProbingHandler, directory=str(site))
        self.probe = ENGINE == "webkit"
        policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"',
                           (pathlib.Path(site) / "index.html").read_text(encoding="utf-8"))
        self.policy = policy.group(1) if policy and ENGINE == "webkit" else None


@contextlib.contextmanager
def served(site=None, port=0):
    server = Server(site or site_dir(), port).start()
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
        self.server = Server(self.site, self.port).start()
        self.port = self.server.server_address[1]
        return self

    def stop(self):
        if self.server:
            self.server.stop()
            self.server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"


def private_environment(folder):
    home = folder / "home"
    temporary = folder / "tmp"
    for path in (home, temporary):
        path.mkdir(parents=True, exist_ok=True)
    return dict(os.environ, HOME=str(home), TMPDIR=str(temporary),
                XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
                XDG_DATA_HOME=str(home / ".local/share"), XDG_RUNTIME_DIR=str(temporary))


def has_astral(text):
    return any(ord(character) > 0xFFFF for character in text)


class Browser:
    """One browser with a fresh profile in folder; the interface every engine's session has."""

    engine = None
    # Whether Tab past the page's last control reaches the browser's own controls.
    tab_leaves_the_page = True
    longest_input = None
    # How the engine's run says that the policy refused something: each of these is said.
    refusals_said = ("Content.Security.Policy",)

    def __init__(self, folder, size=DESKTOP):
        self.folder = folder
        self.size = size
        self.driver = None
        self._console = []

    def close(self):
        self.driver.quit()

    def cannot(self, what, why):
        """Says what this engine does not do here, and why: the test checks what it can instead."""
        print(f"{self.engine}: {what} not checked: {why}", file=sys.stderr, flush=True)

    def view(self, width, height, coarse=False):
        """A viewport of width x height CSS pixels; coarse: a touch screen."""
        raise NotImplementedError

    def scheme(self, scheme):
        raise NotImplementedError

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

    def type(self, element_id, text):
        """Types text into the element, as a keyboard does."""
        self.element(element_id).send_keys(text)

    def insert_text(self, text):
        """Puts text in at the focus in one piece, as a paste or an input method does."""
        self.driver.execute_script("document.execCommand('insertText', false, arguments[0])", text)

    def accessible(self, selector):
        """The element's role and accessible name, as the browser gives them to a screen reader."""
        raise NotImplementedError

    def accessible_is(self, selector, role, name=None):
        """Whether the element has that role and (unless None) that accessible name."""
        found = self.accessible(selector)
        return found[0] == role and (name is None or found[1] == name)

    def read_console(self):
        """Console messages as {level, message}, since the last read."""
        raise NotImplementedError

    def expected_console(self):
        """The console's messages since it was last read, which a test made on purpose: they
        are not counted as problems."""
        return self.read_console()

    def console_problems(self):
        """Every warning and error the console has shown since it was last read as expected."""
        self._console += self.read_console()
        return [entry for entry in self._console if entry["level"] in ("WARNING", "SEVERE")]

    def requests(self):
        """The URLs requested since the last call."""
        raise NotImplementedError


class Chromium(Browser):
    engine = "chromium"

    def __init__(self, folder, size=DESKTOP, flags=()):
        super().__init__(folder, size)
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
        service = webdriver.chrome.service.Service(CHROMEDRIVER, env=private_environment(folder),
                                                   log_path=str(folder / "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(60)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def view(self, width, height, coarse=False):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": coarse})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": coarse})

    def scheme(self, scheme):
        self.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def type(self, element_id, text):
        # chromedriver before 155 types only characters of the Basic Multilingual Plane: the
        # others come as an input method commits them.
        element = self.element(element_id)
        for run in re.findall(r"[\U00010000-\U0010FFFF]+|[^\U00010000-\U0010FFFF]+", text):
            if has_astral(run):
                self.driver.execute_script("arguments[0].focus()", element)
                self.cdp("Input.insertText", {"text": run})
            else:
                element.send_keys(run)

    def insert_text(self, text):
        self.cdp("Input.insertText", {"text": text})

    def accessible(self, selector):
        root = self.cdp("DOM.getDocument")["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        ax = self.cdp("Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"][0]
        return ax["role"]["value"], ax.get("name", {}).get("value")

    def read_console(self):
        return self.driver.get_log("browser")

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


class BidiElement:
    """An element of the page, found by its id, as Selenium's WebElement offers it."""

    def __init__(self, driver, element_id):
        self.driver = driver
        self.id = element_id
        if not driver.execute_script("return document.getElementById(arguments[0]) !== null", element_id):
            raise WebDriverException(f"no element #{element_id}")

    def click(self):
        x, y = self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'nearest'});"
            "const r = e.getBoundingClientRect(); return [Math.floor(r.left + r.width / 2),"
            " Math.floor(r.top + r.height / 2)];", self.id)
        self.driver.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def send_keys(self, text):
        # As WebDriver's own: the focus to the element, the caret at the end, then the keys.
        # The caret is moved by the End key: a selection a script sets, Firefox gives back
        # when the box is next focused, where Tab would otherwise select the whole text.
        self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); if (document.activeElement !== e) e.focus();", self.id)
        self.driver.type_keys("\ue010" + text)

    def clear(self):
        self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); e.value = '';"
            "e.dispatchEvent(new Event('input', {bubbles: true})); e.dispatchEvent(new Event('change', {bubbles: true}));",
            self.id)


class BidiDriver:
    """The part of Selenium's WebDriver the tests use, over Firefox's WebDriver BiDi."""

    def __init__(self, session):
        self.session = session
        self.socket = None
        self.context = None
        self.events = []
        self._next = 0
        self.switch_to = self

    def connect(self, url):
        import websocket  # pylint: disable=import-outside-toplevel  (only Firefox's tests need it)

        # Firefox's remote agent refuses a handshake that names an origin.
        self.socket = websocket.create_connection(url + "/session", suppress_origin=True, timeout=START)
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded", "network.beforeRequestSent"]})
        self.context = self.window_handles[0]

    def send(self, method, params=None):
        self._next += 1
        self.socket.send(json.dumps({"id": self._next, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self._next:
                if message["type"] == "error":
                    raise WebDriverException(f"{method}: {message['error']}: {message['message']}")
                return message["result"]

    def taken(self, method):
        """The events of method since the last call."""
        self.send("session.status")
        taken = [event["params"] for event in self.events if event["method"] == method]
        self.events = [event for event in self.events if event["method"] != method]
        return taken

    def call(self, function, arguments, await_promise):
        result = self.send("script.callFunction", {
            "functionDeclaration": function, "target": {"context": self.context}, "awaitPromise": await_promise,
            "arguments": [{"type": "string", "value": json.dumps(list(arguments))}]})
        if result["type"] == "exception":
            raise JavascriptException(result["exceptionDetails"]["text"])
        return json.loads(result["result"]["value"])

    def execute_script(self, script, *arguments):
        return self.call("(given) => { const value = (function () {" + script + "\n}).apply(null, JSON.parse(given));"
                         " return JSON.stringify(value === undefined ? null : value); }", arguments, False)

    def execute_async_script(self, script, *arguments):
        return self.call("(given) => new Promise((resolve) => { const values = JSON.parse(given);"
                         " values.push((value) => resolve(JSON.stringify(value === undefined ? null : value)));"
                         " (function () {" + script + "\n}).apply(null, values); })", arguments, True)

    def set_script_timeout(self, _seconds):
        pass

    def get(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def find_element(self, by, value):
        assert by == By.ID
        return BidiElement(self, value)

    @property
    def title(self):
        return self.execute_script("return document.title")

    @property
    def window_handles(self):
        return [context["context"] for context in self.send("browsingContext.getTree", {"maxDepth": 0})["contexts"]]

    @property
    def current_window_handle(self):
        return self.context

    def window(self, handle):
        self.context = handle

    def get_cookies(self):
        return self.send("storage.getCookies", {"partition": {"type": "context", "context": self.context}})["cookies"]

    def save_screenshot(self, path):
        data = self.send("browsingContext.captureScreenshot", {"context": self.context})["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def perform(self, sources):
        self.send("input.performActions", {"context": self.context, "actions": sources})

    def type_keys(self, text):
        actions = []
        for character in text:
            actions += [{"type": "keyDown", "value": character}, {"type": "keyUp", "value": character}]
        self.perform([{"type": "key", "id": "keyboard", "actions": actions}])

    def execute(self, command, params=None):
        """What Selenium's ActionChains sends: W3C actions, whose form BiDi takes over."""
        assert command == Command.W3C_ACTIONS, command
        sources = [dict(source, actions=[{k: v for k, v in action.items() if k != "origin" or isinstance(v, str)}
                                          for action in source["actions"]]) for source in params["actions"]]
        self.perform(sources)
        return {"value": None}

    def quit(self):
        with contextlib.suppress(Exception):
            self.send("session.end")
        with contextlib.suppress(Exception):
            self.socket.close()


class Firefox(Browser):
    """Debian's Firefox ESR, whose scheme and pointer are preferences of its profile: one
    Firefox for each pair of them a test asks for, each with a profile of its own, started
    when first asked for and kept until the session closes."""

    engine = "firefox"

    def __init__(self, folder, size=DESKTOP):
        super().__init__(folder, size)
        self.wanted = ("light", False)
        self.running = {}
        self.use(size)

    def start(self, scheme, coarse):
        name = f"{scheme}-{'coarse' if coarse else 'fine'}"
        profile = self.folder / f"profile-{name}"
        profile.mkdir(exist_ok=True)
        # The scheme, 0 dark and 1 light; the pointer's abilities, 1 coarse, 2 fine, 4 hover.
        pointer = 1 if coarse else 6
        prefs = {
            "layout.css.prefers-color-scheme.content-override": 0 if scheme == "dark" else 1,
            "ui.primaryPointerCapabilities": pointer,
            "ui.allPointerCapabilities": pointer,
            # A test's script opens a window as a page's would after a click.
            "dom.disable_open_during_load": False,
            "browser.shell.checkDefaultBrowser": False,
        }
        (profile / "user.js").write_text("".join(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n"
                                                 for name, value in prefs.items()))
        log = self.folder / f"firefox-{name}.log"
        log.write_bytes(b"")
        env = dict(private_environment(self.folder), MOZ_CRASHREPORTER_DISABLE="1")
        with log.open("ab") as output:
            process = subprocess.Popen(  # pylint: disable=consider-using-with
                [FIREFOX, "--headless", "--no-remote", "--profile", str(profile), "--remote-debugging-port=0",
                 "data:text/html,"], stdout=output, stderr=subprocess.STDOUT, env=env)
        seen = {}

        def listening():
            if process.poll() is not None:
                raise RuntimeError(f"Firefox ended: {log.read_text(errors='replace')}")
            seen["url"] = re.search(r"WebDriver BiDi listening on (ws://\S+)", log.read_text(errors="replace"))
            return seen["url"]

        wait_until(listening, timeout=START)
        driver = BidiDriver(self)
        driver.connect(seen["url"].group(1))
        return process, driver

    @staticmethod
    def stop(process, driver):
        driver.quit()
        process.terminate()
        try:
            process.wait(timeout=START)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def close(self):
        for process, driver in self.running.values():
            self.stop(process, driver)
        self.running = {}

    def use(self, size, again=False):
        """The Firefox of the scheme and pointer wanted, its viewport at size."""
        if again and self.wanted in self.running:
            self.stop(*self.running.pop(self.wanted))
        if self.wanted not in self.running:
            self.running[self.wanted] = self.start(*self.wanted)
        self.driver = self.running[self.wanted][1]
        self.size = size
        self.driver.send("browsingContext.setViewport", {"context": self.driver.context,
                                                         "viewport": {"width": size[0], "height": size[1]},
                                                         "devicePixelRatio": 1})

    def view(self, width, height, coarse=False):
        self.wanted = (self.wanted[0], coarse)
        self.use((width, height))

    def scheme(self, scheme):
        self.wanted = (scheme, self.wanted[1])
        self.use(self.size)

    def open(self, url):
        super().open(url)
        # Where Tab took the keyboard out of the page into Firefox's own controls, it stays
        # there over a load, and neither a click into a headless window nor Shift+Tab gives
        # it back for good: that Firefox is started again, on the same profile.
        if not self.driver.execute_script("return document.hasFocus()"):
            self.use(self.size, again=True)
            super().open(url)

    def accessible_is(self, selector, role, name=None):
        # Firefox's driver finds nodes by role and name as its accessibility tree has them.
        element = self.driver.send("script.evaluate", {
            "expression": f"document.querySelector({json.dumps(selector)})",
            "target": {"context": self.driver.context}, "awaitPromise": False})["result"]["sharedId"]
        value = {"role": role}
        if name is not None:
            value["name"] = name
        found = self.driver.send("browsingContext.locateNodes", {
            "context": self.driver.context, "locator": {"type": "accessibility", "value": value}})["nodes"]
        return any(node.get("sharedId") == element for node in found)

    def read_console(self):
        levels = {"warn": "WARNING", "error": "SEVERE"}
        entries = [{"level": levels.get(entry["level"], entry["level"].upper()), "message": entry.get("text") or ""}
                   for entry in self.driver.taken("log.entryAdded")]
        return entries

    def requests(self):
        return [event["request"]["url"] for event in self.driver.taken("network.beforeRequestSent")]


class Xvfb:
    """A private X server, for WebKitGTK's MiniBrowser."""

    def __init__(self, folder):
        readable, writable = os.pipe()
        with (folder / "xvfb.log").open("wb") as log:
            self.process = subprocess.Popen(  # pylint: disable=consider-using-with
                ["Xvfb", "-displayfd", str(writable), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                pass_fds=(writable,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(writable)
        with os.fdopen(readable) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


class WebKit(Browser):
    """WebKitGTK's MiniBrowser. Its window is at least about 447 pixels wide: a narrower
    viewport is a frame of that width in a page of the test server's. Its scheme follows the
    GTK theme, so a change of scheme starts it again. It emulates no touch screen, and no
    driver reads its console: the test server records the page's problems instead."""

    engine = "webkit"
    # MiniBrowser's window has no control of its own that Tab reaches.
    tab_leaves_the_page = False
    # WebKit keeps no more than this many characters in a text box, whatever is pasted.
    longest_input = 524288
    # The page's own record, and the policy's report to the server.
    refusals_said = ("^Content Security Policy", "^policy report: .*csp-violation")
    NARROWEST_WINDOW = 460

    def __init__(self, folder, size=DESKTOP):
        super().__init__(folder, size)
        self.xvfb = Xvfb(folder)
        self.service = None
        self.dark = False
        self.running_dark = None
        self.frame = None
        self.start()
        self.view(*size)

    def start(self):
        from selenium.webdriver.webkitgtk.service import Service  # pylint: disable=import-outside-toplevel

        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        # Arguments replace the browser's default ones, of which this is the one it needs.
        options.add_argument("--automation")
        # As a browser lets a page open a window after a click: a test's script opens it.
        options.add_argument("--javascript-can-open-windows-automatically=true")
        env = dict(private_environment(self.folder), DISPLAY=self.xvfb.display,
                   GTK_THEME="Adwaita:dark" if self.dark else "Adwaita", WEBKIT_DISABLE_COMPOSITING_MODE="1")
        self.service = Service(executable_path=WEBKIT_DRIVER, env=env)
        self.service.start()
        self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
        self.driver.set_script_timeout(60)
        self.running_dark = self.dark

    def stop(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        self.service.stop()

    def close(self):
        self.stop()
        self.xvfb.stop()

    def view(self, width, height, coarse=False):
        self.size = (width, height)
        if width < self.NARROWEST_WINDOW:
            self.frame = (width, height)
            width, height = self.NARROWEST_WINDOW + 40, height + 40
        else:
            self.frame = None
        self.driver.switch_to.default_content()
        self.driver.set_window_size(width, height)

        # WebKitGTK may answer before the page has the window's new size (seen after a
        # restart, on a busy machine): the window is set by what the page has, until it fits.
        def fitted(driver):
            inner = driver.execute_script("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return True
            outer = driver.get_window_size()
            driver.set_window_size(
                max(1, outer["width"] + width - inner[0]), max(1, outer["height"] + height - inner[1])
            )
            return False

        try:
            WebDriverWait(self.driver, 3 * WAIT).until(fitted)
        except TimeoutException:
            inner = self.driver.execute_script("return [innerWidth, innerHeight]")
            raise AssertionError(f"WebKit's page never took {width}x{height}: it stays {inner[0]}x{inner[1]}") from None

    def scheme(self, scheme):
        self.dark = scheme == "dark"
        if self.dark != self.running_dark:
            self.stop()
            self.start()
            self.view(*self.size)

    def open(self, url):
        self.driver.switch_to.default_content()
        if self.frame:
            parts = urllib.parse.urlsplit(url)
            query = urllib.parse.urlencode({"width": self.frame[0], "height": self.frame[1], "src": url})
            self.driver.get(f"{parts.scheme}://{parts.netloc}/fokus-test-frame?{query}")
            self.driver.switch_to.frame(0)
        else:
            self.driver.get(url)
        self.wait_for("return performance.getEntriesByName('fokus-ready').length > 0")
        # Keys typed before the page has put the focus in the memo would land elsewhere.
        self.wait_for("return document.activeElement !== document.body")

    def type(self, element_id, text):
        # WebKitWebDriver drops every character outside the Basic Multilingual Plane that it
        # is told to type: those come as an input method commits them.
        element = self.element(element_id)
        for run in re.findall(r"[\U00010000-\U0010FFFF]+|[^\U00010000-\U0010FFFF]+", text):
            if has_astral(run):
                self.driver.execute_script("arguments[0].focus()", element)
                self.insert_text(run)
            else:
                element.send_keys(run)

    def accessible(self, selector):
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        return element.aria_role, element.accessible_name or None

    def read_console(self):
        # What the page recorded, and the policy's reports to the server.
        try:
            problems = self.driver.execute_script(PROBLEMS)
        except WebDriverException:
            problems = []
        problems += [f"policy report: {report}" for report in REPORTS]
        REPORTS.clear()
        return [{"level": "SEVERE", "message": problem} for problem in problems]

    def requests(self):
        # No driver sees WebKitGTK's network: what the page itself fetched, by its timing
        # entries, since its load.
        return self.driver.execute_script(
            "return [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)]")


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}


@contextlib.contextmanager
def browser(folder, size=DESKTOP, flags=()):
    # flags: more of Chromium's command line, which only Chromium has.
    session = ENGINES[ENGINE](folder, size, flags) if flags else ENGINES[ENGINE](folder, size)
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

    @property
    def driver(self):
        # Looked up each time: an engine started again has another.
        return self.session.driver

    def tearDown(self):
        self.assertEqual(self.session.console_problems(), [])

    def show_example_guess(self):
        """The worked example typed and guessed: 12, 5 and 30."""
        for box, text in zip(("Edit1", "Edit2", "Edit3"), ("-13", "37", "23")):
            self.session.element(box).send_keys(text)
        self.session.element("Button1").click()
        self.session.wait_for("return Label1.textContent.endsWith('-12')")

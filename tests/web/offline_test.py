# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page installed and offline, private and safe: its manifest and icons as Chromium
reads them; after one visit it opens and works with the server stopped; a new version's
files replace the old cache; its Content-Security-Policy holds; it asks nothing of
another origin and keeps nothing typed.
"""

import contextlib
import html.parser
import json
import re
import shutil
import struct
import unittest
import zlib

import browser

EXAMPLE = ("-13", "37", "23")
FIRST_CAPTION = "День рожения -12"


def png_size_and_corner(path):
    """A PNG's width and height, and its top left pixel's opacity (for the unfiltered RGBA
    pictures resources/icons/make-icons writes)."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    width, height = struct.unpack(">II", data[16:24])
    chunks, at = b"", 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        if data[at + 4 : at + 8] == b"IDAT":
            chunks += data[at + 8 : at + 8 + length]
        at += 12 + length
    pixels = zlib.decompress(chunks)
    return (width, height), pixels[4]


class PageMarkup(html.parser.HTMLParser):
    """The page's scripts, its event handler attributes and its policy, as written."""

    def __init__(self):
        super().__init__()
        self.scripts, self.handlers, self.policy = [], [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.handlers += [name for name in attrs if name.startswith("on")]
        if tag == "script":
            self.scripts.append(attrs.get("src"))
        if tag == "meta" and attrs.get("http-equiv", "").lower() == "content-security-policy":
            self.policy = attrs["content"]


class Offline(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(browser.scratch())

    def use_page(self, session):
        for box, text in zip(("Edit1", "Edit2", "Edit3"), EXAMPLE):
            session.element(box).clear()
            session.element(box).send_keys(text)
        session.element("Button1").click()
        session.wait_for("return Label1.textContent === arguments[0]", FIRST_CAPTION)

    def visit_until_kept(self, session, url):
        """The first visit, until the service worker has kept the site and controls the page."""
        session.open(url)
        session.wait_for("return navigator.serviceWorker.controller !== null")

    def cache_names(self, session):
        return session.driver.execute_async_script(
            "const done = arguments[0]; caches.keys().then(done, (e) => done(String(e)))")

    def test_installable(self):
        site = browser.site_dir()
        with browser.served() as server, browser.browser(self.folder) as session:
            self.visit_until_kept(session, server.url)
            if session.engine == "chromium":
                self.assertEqual(session.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
                manifest = session.cdp("Page.getAppManifest")
                self.assertEqual(manifest["errors"], [])
                parsed = json.loads(manifest["data"])
            else:
                session.cannot("the browser's own installability check", "only Chromium's driver reads it")
                parsed = session.driver.execute_async_script(
                    "const done = arguments[0]; fetch(document.querySelector('link[rel=manifest]').href)"
                    ".then((response) => response.json()).then(done, (e) => done(String(e)))")
            self.assertEqual(parsed["name"], "Fokus")
            self.assertEqual(parsed["short_name"], "Fokus")
            self.assertEqual(parsed["display"], "standalone")
            self.assertEqual(parsed["start_url"], "./")
            self.assertIn("theme_color", parsed)
            self.assertIn("background_color", parsed)
            icons = {(icon["sizes"], icon["purpose"]): icon["src"] for icon in parsed["icons"]}
            for size in (192, 512):
                for purpose in ("any", "maskable"):
                    with self.subTest(size=size, purpose=purpose):
                        dimensions, corner = png_size_and_corner(site / icons[(f"{size}x{size}", purpose)])
                        self.assertEqual(dimensions, (size, size))
                        # A maskable icon is opaque to its edges, where a launcher cuts its own shape.
                        self.assertEqual(corner, 255 if purpose == "maskable" else 0)
            self.assertEqual(session.console_problems(), [])

    def host(self, site=None):
        host = browser.Host(site).start()
        self.addCleanup(host.stop)
        return host

    def test_opens_and_works_with_the_server_stopped(self):
        host = self.host()
        with browser.browser(self.folder) as session:
            self.visit_until_kept(session, host.url)
            host.stop()
            # Nothing answers there now.
            self.assertTrue(session.driver.execute_async_script(
                "const done = arguments[1]; fetch(arguments[0] + 'no-such-file').then(() => done(false),"
                " () => done(true))", host.url))
            session.expected_console()  # the refused fetch just made
            session.open(host.url)
            self.use_page(session)
            session.element("Edit2").clear()
            session.element("Edit2").send_keys("x")
            session.element("Button1").click()
            session.wait_for("return ErrorBox.open")
            self.assertEqual(session.console_problems(), [])

    def test_a_new_version_replaces_the_old_cache(self):
        site = self.folder / "site"
        shutil.copytree(browser.site_dir(), site)
        host = self.host(site)
        with browser.browser(self.folder) as session:
            self.visit_until_kept(session, host.url)
            old = self.cache_names(session)
            self.assertEqual(len(old), 1)
            host.stop()
            # The next version: other styles, and so another service worker.
            worker = (site / "sw.js").read_text(encoding="utf-8")
            version = old[0].rsplit(" ", 1)[1]
            (site / "sw.js").write_text(worker.replace(version, version + "-next"), encoding="utf-8")
            with (site / "fokus.css").open("a", encoding="utf-8") as styles:
                styles.write("h1 { letter-spacing: 1px; }\n")
            # which the page asks for by another name, as a build names them.
            index = (site / "index.html").read_text(encoding="utf-8")
            (site / "index.html").write_text(re.sub(r'href="fokus\.css\?([^"]*)"', r'href="fokus.css?\1-next"', index),
                                             encoding="utf-8")
            host.start()
            session.open(host.url)
            browser.wait_until(lambda: self.cache_names(session) == [old[0] + "-next"])
            session.open(host.url)
            kept = session.driver.execute_async_script(
                "const [name, done] = arguments; caches.open(name).then((cache) => cache.match('fokus.css'))"
                ".then((file) => file.text()).then(done, (e) => done(String(e)))", old[0] + "-next")
            self.assertIn("letter-spacing: 1px", kept)
            spacing = session.driver.execute_script("return getComputedStyle(StaticText1).letterSpacing")
            self.assertEqual(spacing, "1px")
            self.assertEqual(session.console_problems(), [])

    def test_a_browser_without_webassembly_says_so(self):
        # As a browser in a locked-down mode runs scripts: without a JIT, and so without WebAssembly.
        if browser.ENGINE != "chromium":
            self.skipTest(f"{browser.ENGINE}: WebAssembly is turned off here only on Chromium's command line "
                          "(--js-flags=--jitless); the page's message is the same in every engine")
        host = self.host()
        with browser.browser(self.folder, flags=["--js-flags=--jitless"]) as session:
            session.driver.get(host.url)
            session.wait_for("return document.readyState === 'complete'")
            self.assertEqual(session.driver.execute_script("return typeof WebAssembly"), "undefined")
            session.element("Button1").click()
            session.wait_for("return ErrorBox.open")
            self.assertIn("runs no WebAssembly", session.driver.execute_script("return ErrorText.textContent"))
            self.assertEqual(session.driver.execute_script("return Label1.textContent"), "День рождения")
            self.assertEqual(session.console_problems(), [])

    def test_policy_as_written(self):
        markup = PageMarkup()
        markup.feed((browser.site_dir() / "index.html").read_text(encoding="utf-8"))
        self.assertEqual(markup.scripts, ["fokus.js"])
        self.assertEqual(markup.handlers, [])
        directives = dict((part.split()[0], part.split()[1:]) for part in markup.policy.split(";") if part.strip())
        self.assertEqual(directives["default-src"], ["'none'"])
        self.assertEqual(directives["script-src"], ["'self'", "'wasm-unsafe-eval'"])
        self.assertNotIn("'unsafe-inline'", markup.policy)
        self.assertNotIn("'unsafe-eval'", markup.policy)

    def test_private_and_safe(self):
        with browser.served() as server, browser.browser(self.folder) as session:
            session.requests()
            self.visit_until_kept(session, server.url)
            self.use_page(session)
            session.element("Edit3").send_keys("?")
            session.element("Button1").click()
            session.wait_for("return ErrorBox.open")
            session.element("ErrorOk").click()
            session.element("Button2").click()
            # Every request went to the site itself.
            for url in session.requests():
                if url.startswith(("http:", "https:", "ws:", "wss:")):
                    self.assertTrue(url.startswith(server.url), url)
            self.assertEqual(session.console_problems(), [])

            # The policy holds: a script put into the page does not run.
            ran = session.driver.execute_script(
                "const script = document.createElement('script'); script.textContent = 'window.ran = true';"
                "document.head.append(script); return window.ran === true")
            self.assertFalse(ran)
            # The refusal said in the console (and where the engine has them, by each of its
            # ways to say it), which some engines write a moment later.
            refused = []

            def unsaid():
                refused.extend(session.expected_console())
                return [way for way in session.refusals_said
                        if not any(re.search(way, entry["message"]) for entry in refused)]

            with contextlib.suppress(TimeoutError):
                browser.wait_until(lambda: not unsaid())
            self.assertEqual(unsaid(), [], refused)

            # Nothing typed is kept: no cookie, no storage, no database; only the site's cache.
            self.use_page(session)
            kept = session.driver.execute_async_script(
                "const done = arguments[0];"
                "Promise.all([indexedDB.databases(), caches.keys()]).then(([databases, names]) => done({"
                "cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,"
                "databases: databases.length, caches: names}));")
            self.assertEqual(session.driver.get_cookies(), [])
            self.assertEqual((kept["cookie"], kept["local"], kept["session"], kept["databases"]), ("", 0, 0, 0))
            self.assertEqual(len(kept["caches"]), 1)
            self.assertTrue(kept["caches"][0].startswith(f"fokus {server.url} "), kept["caches"])
            # Nor does the page give the boxes back when it is opened again.
            session.open(server.url)
            values = session.driver.execute_script("return [Edit1.value, Edit2.value, Edit3.value]")
            self.assertEqual(values, ["", "", ""])
            self.assertEqual(session.console_problems(), [])


if __name__ == "__main__":
    unittest.main()

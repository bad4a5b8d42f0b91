#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's measures, in Debian's headless Chromium, the site served on 127.0.0.1:

- the bytes a static host sends for a first visit, each response compressed by gzip -9: a
  fresh browser opens the page and stays until the service worker has kept the site;
- the time from navigation until Начало works (the page's mark 'fokus-ready', or its load
  event if later) against a floor page, the same HTML and CSS with no script and nothing
  fetched for one (its load event), in paired rounds in a seeded order, the browser's cache and service worker
  bypassed, so that each load is a first one;
- the time from a click on Начало until the error box is open, with 2 MB typed.
Writes a JSON summary for report.py.
"""

import argparse
import json
import pathlib
import random
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser  # noqa: E402  pylint: disable=wrong-import-position

READY = """return (() => {
    const [navigation] = performance.getEntriesByType('navigation');
    if (!navigation || navigation.loadEventEnd === 0) return null;
    const ready = performance.getEntriesByName('fokus-ready');
    if (arguments[0] && ready.length === 0) return null;
    return Math.max(navigation.loadEventEnd, ready.length ? ready[0].startTime : 0);
})()"""

ERROR_BOX = """const done = arguments[0];
new MutationObserver((records, observer) => {
    if (ErrorBox.open) { observer.disconnect(); done(performance.now() - window.clicked); }
}).observe(ErrorBox, {attributes: true});
Button1.addEventListener('click', () => { window.clicked = performance.now(); }, {capture: true, once: true});
Button1.click();"""


def gzip9(data):
    return len(subprocess.run(["gzip", "-9", "-n", "-c"], input=data, capture_output=True, check=True).stdout)


def first_visit(site, folder):
    with browser.served(site) as server, browser.browser(folder / "first") as session:
        session.open(server.url)
        session.wait_for("return navigator.serviceWorker.controller !== null")
        sent = [path for path, status in server.taken() if status == 200]
    files = []
    for path in sent:
        name = path.split("?")[0].lstrip("/") or "index.html"
        data = (site / name).read_bytes()
        files.append({"path": path, "bytes": len(data), "gzip9": gzip9(data)})
    return {"files": files, "gzip9_total": sum(f["gzip9"] for f in files)}


def navigation(site, folder, rounds, seed):
    floor = folder / "floor-site"
    shutil.copytree(site, floor)
    # The page without its script and any link that fetches a part of it early.
    lines = (floor / "index.html").read_text(encoding="utf-8").splitlines(keepends=True)
    floor_lines = [line for line in lines if not line.startswith(("<script", '<link rel="preload"'))]
    assert sum(line.startswith("<script") for line in lines) == 1
    (floor / "floor.html").write_text("".join(floor_lines), encoding="utf-8")
    order = random.Random(seed)
    times = {"fokus": [], "floor": []}
    ratios = []
    with browser.served(floor) as server, browser.browser(folder / "navigation") as session:
        session.cdp("Network.enable")
        session.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        session.cdp("Network.setBypassServiceWorker", {"bypass": True})
        session.open(server.url)  # the first start of the renderer, not measured
        for _ in range(rounds):
            pair = {}
            for kind in order.sample(["fokus", "floor"], 2):
                session.driver.get(server.url + ("" if kind == "fokus" else "floor.html"))
                pair[kind] = session.wait_for(READY, kind == "fokus")
            for kind, value in pair.items():
                times[kind].append(value)
            ratios.append(pair["fokus"] / pair["floor"])
    return {"rounds": rounds, "seed": seed, "fokus_ms": times["fokus"], "floor_ms": times["floor"], "ratios": ratios}


def error_box(site, folder, repetitions):
    typed = "1" * (2 * 1024 * 1024 - 1) + "x"
    took = []
    with browser.served(site) as server, browser.browser(folder / "error-box") as session:
        for _ in range(repetitions):
            session.open(server.url)
            session.element("Edit1").click()
            session.cdp("Input.insertText", {"text": typed})
            took.append(session.driver.execute_async_script(ERROR_BOX))
    return {"ms": took}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--json", type=pathlib.Path, required=True)
    args = parser.parse_args()
    with browser.scratch() as folder:
        summary = {
            "first_visit": first_visit(args.site, folder),
            "navigation": navigation(args.site, folder, args.rounds, args.seed),
            "error_box": error_box(args.site, folder, 5),
        }
    args.json.write_text(json.dumps(summary, indent=1), encoding="utf-8")
    nav = summary["navigation"]
    print(f"web: first visit {summary['first_visit']['gzip9_total']} bytes (gzip -9);"
          f" navigation until Начало works {statistics.median(nav['fokus_ms']):.1f} ms,"
          f" floor {statistics.median(nav['floor_ms']):.1f} ms, ratio {statistics.median(nav['ratios']):.3f};"
          f" error box with 2 MB typed {statistics.median(summary['error_box']['ms']):.0f} ms", file=sys.stderr)


if __name__ == "__main__":
    main()

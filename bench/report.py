#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the benchmark results as a Markdown table: fokus against its floor.

--parse takes Google Benchmark's JSON from bench_parse, run with repetitions: each
BM_Paired_* body times ours and its floor alternately, in an order drawn from the
printed seed, and reports their ratio as a counter, so every ratio is of runs that
ran side by side; the table shows the median over repetitions.
--startup takes the JSON summary of startup_bench.py, --web that of web_bench.py. Any may
be left out.
"""

import argparse
import collections
import json
import math
import statistics

# The table reports; only the targets the project keeps are judged (docs/benchmarks.md):
# the window mapped, peak memory, no configure after the map, and the web page's two.
# Every other row is a figure to watch, "—" in the target column.

# paired benchmark, what the row says
PARSE_ROWS = (
    ("BM_Paired_Decimal", "ParseResult, valid decimal (per text) vs from_chars"),
    ("BM_Paired_Hex", "ParseResult, valid hex (per text) vs from_chars"),
    ("BM_Paired_Invalid", "ParseResult, invalid: throw + catch (per text) vs from_chars"),
    ("BM_Paired_Captions", "GuessFromResults + GuessCaptions vs reserved strings"),
)

# metric, what the row says, unit, scale from the JSON's unit, target ratio (None: none)
STARTUP_ROWS = (
    ("map_ms", "start-up: exec to window mapped", "ms", 1.0, 1.25),
    ("paint_ms", "start-up: exec to first paint", "ms", 1.0, None),
    ("last_paint_ms", "start-up: exec to last paint before settling", "ms", 1.0, None),
    ("cpu_ms", "start-up: CPU time, user + system", "ms", 1.0, None),
    ("vmhwm_kib", "peak memory (VmHWM)", "MiB", 1 / 1024, 1.10),
    ("paints", "paints (XDamage reports) before settling", "", 1.0, None),
)


def median_interval(values):
    """About 95 % confidence for the median, from order statistics."""
    ordered = sorted(values)
    k = max(0, int(len(ordered) / 2 - 0.98 * math.sqrt(len(ordered))))
    return [ordered[k], ordered[-1 - k]]


def target_cell(ratio, target, interval=None):
    """Met or not only when the whole interval says so; otherwise the noise decides."""
    if target is None:
        return "—"
    if ratio is None:
        return f"≤ {target:g}"
    low, high = interval if interval else (ratio, ratio)
    verdict = "met" if high <= target else "NOT met" if low > target else "unclear: within noise"
    return f"≤ {target:g} ({verdict})"


def ratio_cell(ratio, interval):
    text = f"{ratio:.3f}×"
    if interval and interval[0] != interval[1]:
        text += f" ({interval[0]:.2f}–{interval[1]:.2f})"
    return text


def paired_runs(path):
    """Per paired benchmark, its repetitions' counters: ours_ns, floor_ns, ratio."""
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    runs = collections.defaultdict(list)
    for run in data["benchmarks"]:
        if run.get("run_type") == "iteration" and "ratio" in run:
            runs[run["name"].split("/")[0]].append(run)
    return runs, data.get("context", {}).get("fokus_bench_seed")


def paired_row(label, repetitions, unit_scale, unit):
    ratios = [run["ratio"] for run in repetitions]
    ratio = statistics.median(ratios)
    interval = median_interval(ratios)
    return (label, f"{statistics.median(r['ours_ns'] for r in repetitions) * unit_scale:.{2 if unit == 'ms' else 1}f} {unit}",
            f"{statistics.median(r['floor_ns'] for r in repetitions) * unit_scale:.{2 if unit == 'ms' else 1}f} {unit}",
            ratio_cell(ratio, interval), "—")


def parse_rows(path):
    runs, seed = paired_runs(path)
    rows = [paired_row(label, runs[name], 1.0, "ns") for name, label in PARSE_ROWS if runs.get(name)]
    return rows, max((len(r) for r in runs.values()), default=0), seed


def error_box_rows(path):
    """The box for a 10 MB text against the box for a one-character text, side by side."""
    runs, seed = paired_runs(path)
    if not runs.get("BM_ErrorBoxPaired"):
        return [], 0, seed
    return ([paired_row("error box appears: 10 MB typed vs 1 character", runs["BM_ErrorBoxPaired"], 1e-6, "ms")],
            len(runs["BM_ErrorBoxPaired"]), seed)


def startup_rows(path):
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    rows = []
    counts = data.get("instructions")
    if counts:
        ratio = counts["ratio_median"]
        rows.append(("start-up: instructions from exec until settled (valgrind)",
                     f"{counts['fokus_median'] / 1e6:.1f} M", f"{counts['floor_median'] / 1e6:.1f} M",
                     f"{ratio:.3f}×", "—"))
    for metric, label, unit, scale, target in STARTUP_ROWS:
        values = data["metrics"][metric]
        ratio = values["ratio_median"]
        unit_text = f" {unit}" if unit else ""
        interval = values.get("ratio_ci95")
        rows.append((label, f"{values['fokus_median'] * scale:.1f}{unit_text}",
                     f"{values['floor_median'] * scale:.1f}{unit_text}",
                     "—" if ratio is None else ratio_cell(ratio, interval), target_cell(ratio, target, interval)))
    configures = data["metrics"]["configures"]
    most = configures.get("fokus_max", configures["fokus_median"])
    rows.append(("configures after the map (most in a round)", f"{most:.0f}", f"{configures['floor_median']:.0f}", "—",
                 "0 (met)" if most == 0 else "0 (NOT met)"))
    return rows, data["rounds"], data.get("seed")


def variant_rows(path):
    """Builds of fokus made otherwise, each against the fokus of the same rounds: no target."""
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    counts = data.get("instructions")
    rows = []
    for name, variant in (data.get("variants") or {}).items():
        if variant.get("instructions") and counts:
            ours, theirs = variant["instructions"], counts["fokus_median"]
            rows.append((f"{name}: instructions (valgrind)", f"{ours / 1e6:.1f} M", f"{theirs / 1e6:.1f} M",
                         f"{ours / theirs:.3f}×", f"{(ours - theirs) / 1e6:+.1f} M"))
        for metric, label, unit, scale, _ in STARTUP_ROWS:
            values = variant["metrics"][metric]
            ratio = values["ratio_median"]
            unit_text = f" {unit}" if unit else ""
            difference = (values["fokus_median"] - values["floor_median"]) * scale
            rows.append((f"{name}: {label.removeprefix('start-up: ')}", f"{values['fokus_median'] * scale:.1f}{unit_text}",
                         f"{values['floor_median'] * scale:.1f}{unit_text}",
                         "—" if ratio is None else ratio_cell(ratio, values.get("ratio_ci95")),
                         f"{difference:+.1f}{unit_text}"))
    return rows


# The web page's goals: the first visit's bytes no more than before its loader was made lean
# (22.5 KiB), and Начало working against its floor page.
WEB_BYTES_GOAL = 22.5 * 1024
WEB_NAVIGATION_TARGET = 1.25


def web_rows(path):
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    total = data["first_visit"]["gzip9_total"]
    verdict = "met" if total <= WEB_BYTES_GOAL else "NOT met"
    rows = [("web: first visit, bytes sent (gzip -9)", f"{total / 1024:.1f} KiB", "—", "—",
             f"≤ {WEB_BYTES_GOAL / 1024:g} KiB ({verdict})")]
    navigation = data["navigation"]
    ratio = statistics.median(navigation["ratios"])
    interval = median_interval(navigation["ratios"])
    rows.append(("web: navigation until Начало works", f"{statistics.median(navigation['fokus_ms']):.1f} ms",
                 f"{statistics.median(navigation['floor_ms']):.1f} ms", ratio_cell(ratio, interval),
                 target_cell(ratio, WEB_NAVIGATION_TARGET, interval)))
    box = data["error_box"]["ms"]
    rows.append(("web: error box appears, 2 MB typed", f"{statistics.median(box):.0f} ms", "—", "—", "—"))
    return rows, navigation["rounds"], navigation["seed"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parse")
    parser.add_argument("--startup")
    parser.add_argument("--error-box")
    parser.add_argument("--web")
    arguments = parser.parse_args()

    rows = []
    notes = []
    if arguments.startup:
        startup, rounds, seed = startup_rows(arguments.startup)
        rows += startup
        notes.append(f"start-up floor: bench_reference_window (one QLabel, same outer size), {rounds} rounds each,"
                     f" the two of a round back to back in a seeded order (seed {seed})")
    if arguments.parse:
        parse, repetitions, seed = parse_rows(arguments.parse)
        rows += parse
        notes.append(f"parse: {repetitions} repetitions, each a ratio of ours and the floor timed alternately"
                     f" in one body (seed {seed})")
    if arguments.error_box:
        box, repetitions, seed = error_box_rows(arguments.error_box)
        rows += box
        notes.append(f"error box: offscreen, wall time from the click until the box is up, {repetitions}"
                     f" repetitions of the two boxes alternately (seed {seed})")
    if arguments.web:
        web, rounds, seed = web_rows(arguments.web)
        rows += web
        notes.append("web: Debian's Chromium, headless, the site on 127.0.0.1; first visit: every response until the"
                     " service worker has kept the site; navigation floor: the same HTML and CSS with no script,"
                     f" {rounds} rounds of the two pages in a seeded order, caches bypassed (seed {seed})")

    print("| measure | fokus | floor | ratio | target |")
    print("|---|---:|---:|---:|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    variants = variant_rows(arguments.startup) if arguments.startup else []
    if variants:
        print()
        print("| variant | variant | fokus | ratio | difference of medians |")
        print("|---|---:|---:|---:|---:|")
        for row in variants:
            print("| " + " | ".join(row) + " |")
    print()
    print("Ratios are medians of per-round ratios fokus/floor, with a 95 % interval for the median where"
          " there are rounds; " + "; ".join(notes) + ".")


if __name__ == "__main__":
    main()

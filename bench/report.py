#!/usr/bin/env python3
"""Prints the benchmark results as a Markdown table: fokus against its floor.

--parse takes Google Benchmark's JSON from bench_parse, run with repetitions
and random interleaving: repetition i of a benchmark and of its floor ran in
the same round, so each round gives one ratio, and the table shows the median.
--startup takes the JSON summary of startup_bench.py. Either may be left out.
"""

import argparse
import collections
import json
import math
import statistics

# benchmark, its floor, what the row says, target ratio (None: shown for information)
PARSE_ROWS = (
    ("BM_ParseResult_Decimal", "BM_FromChars_Decimal", "ParseResult, valid decimal (per text) vs from_chars", 1.5),
    ("BM_ParseResult_Hex", "BM_FromChars_Hex", "ParseResult, valid hex (per text) vs from_chars", None),
    ("BM_ParseResult_Invalid", "BM_FromChars_Invalid", "ParseResult, invalid: throw + catch (per text) vs from_chars",
     None),
    ("BM_GuessCaptions", "BM_CaptionsReserved", "GuessFromResults + GuessCaptions vs reserved strings", None),
)

# metric, what the row says, unit, scale from the JSON's unit, target ratio
STARTUP_ROWS = (
    ("map_ms", "start-up: exec to window mapped", "ms", 1.0, 1.05),
    ("paint_ms", "start-up: exec to first paint", "ms", 1.0, 1.05),
    ("last_paint_ms", "start-up: exec to last paint before settling", "ms", 1.0, None),
    ("cpu_ms", "start-up: CPU time, user + system", "ms", 1.0, None),
    ("vmhwm_kib", "peak memory (VmHWM)", "MiB", 1 / 1024, 1.05),
    ("paints", "paints (XDamage reports) before settling", "", 1.0, None),
    ("configures", "configures after the map", "", 1.0, None),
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


def parse_rows(path):
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    runs = collections.defaultdict(dict)  # name -> repetition -> (cpu time, texts per iteration)
    for run in data["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        # items_per_second counts texts, so the time per text follows from it.
        per_item = 1e9 / run["items_per_second"] if run.get("items_per_second") else run["cpu_time"]
        runs[run["name"]][run.get("repetition_index", 0)] = per_item
    rows = []
    for ours, floor, label, target in PARSE_ROWS:
        if ours not in runs or floor not in runs:
            continue
        common = sorted(set(runs[ours]) & set(runs[floor]))
        ratios = [runs[ours][i] / runs[floor][i] for i in common]
        ratio = statistics.median(ratios)
        interval = median_interval(ratios)
        rows.append((label, f"{statistics.median(runs[ours].values()):.1f} ns",
                     f"{statistics.median(runs[floor].values()):.1f} ns", ratio_cell(ratio, interval),
                     target_cell(ratio, target, interval)))
    return rows, len(next(iter(runs.values()))) if runs else 0


def error_box_rows(path):
    """The box for a 10 MB text against the box for a one-character text."""
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    runs = collections.defaultdict(dict)  # name -> repetition -> milliseconds
    for run in data["benchmarks"]:
        if run.get("run_type") == "iteration":
            runs[run["name"]][run.get("repetition_index", 0)] = run["real_time"]
    huge, short = "BM_ErrorBoxAppears/10000000/manual_time", "BM_ErrorBoxAppears/0/manual_time"
    if huge not in runs or short not in runs:
        return []
    common = sorted(set(runs[huge]) & set(runs[short]))
    ratios = [runs[huge][i] / runs[short][i] for i in common]
    return [("error box appears: 10 MB typed vs 1 character", f"{statistics.median(runs[huge].values()):.1f} ms",
             f"{statistics.median(runs[short].values()):.2f} ms",
             ratio_cell(statistics.median(ratios), median_interval(ratios)), "—")]


def startup_rows(path):
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    rows = []
    for metric, label, unit, scale, target in STARTUP_ROWS:
        values = data["metrics"][metric]
        ratio = values["ratio_median"]
        unit_text = f" {unit}" if unit else ""
        interval = values.get("ratio_ci95")
        rows.append((label, f"{values['fokus_median'] * scale:.1f}{unit_text}",
                     f"{values['floor_median'] * scale:.1f}{unit_text}",
                     "—" if ratio is None else ratio_cell(ratio, interval), target_cell(ratio, target, interval)))
    counts = data.get("instructions")
    if counts:
        rows.append(("start-up: instructions until settled (valgrind)", f"{counts['fokus_median'] / 1e6:.1f} M",
                     f"{counts['floor_median'] / 1e6:.1f} M", f"{counts['ratio_median']:.3f}×", "—"))
    return rows, data["rounds"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parse")
    parser.add_argument("--startup")
    parser.add_argument("--error-box")
    arguments = parser.parse_args()

    rows = []
    notes = []
    if arguments.startup:
        startup, rounds = startup_rows(arguments.startup)
        rows += startup
        notes.append(f"start-up floor: bench_reference_window (one QLabel, same outer size), {rounds} rounds each")
    if arguments.parse:
        parse, repetitions = parse_rows(arguments.parse)
        rows += parse
        notes.append(f"parse: {repetitions} interleaved repetitions, CPU time")
    if arguments.error_box:
        rows += error_box_rows(arguments.error_box)
        notes.append("error box: offscreen, wall time from the click until the box is up")

    print("| measure | fokus | floor | ratio | target |")
    print("|---|---:|---:|---:|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()
    print("Ratios are medians of per-round ratios fokus/floor, with a 95 % interval for the median where"
          " there are rounds; " + "; ".join(notes) + ".")


if __name__ == "__main__":
    main()

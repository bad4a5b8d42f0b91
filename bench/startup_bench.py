#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up of fokus against the one-label reference window, on a private X server.

Starts Xvfb (on a free display) and openbox, then runs the two programs in
alternating order under bench_startup_probe, many rounds each, and reports
the medians of the per-round ratios fokus/reference: a slow moment of a
shared machine hits both halves of a round alike.

--variant NAME=PATH adds a build of fokus made otherwise (a piece of ours put back to
the plain Qt call, say): it runs in the same rounds, in the same seeded order, and is
reported against fokus, round by round, and in instructions.

Writes a JSON summary (to --json, or standard output). Standard library only.
"""

import argparse
import json
import math
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The form's designed outer frame, title bar included.
OUTER_WIDTH = 516
OUTER_HEIGHT = 325

# What each round compares; "cpu_ms" is user + system time of the whole run.
METRICS = ("map_ms", "paint_ms", "last_paint_ms", "vmhwm_kib", "cpu_ms", "paints", "configures")


def log(message):
    print(message, file=sys.stderr, flush=True)


def start_xvfb(environment):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        raise RuntimeError("Xvfb did not report a display")
    return server, ":" + display


def wait_for_window_manager(environment, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=environment,
                               capture_output=True, text=True)
        if "window id" in check.stdout:
            return
        time.sleep(0.05)
    raise RuntimeError("openbox did not start")


def probe(arguments, environment, command):
    run = subprocess.run([arguments.probe, "--settle-ms", str(arguments.settle_ms), "--"] + command,
                         env=environment, capture_output=True, text=True, timeout=60)
    try:
        result = json.loads(run.stdout)
    except json.JSONDecodeError:
        raise RuntimeError(f"probe failed for {command[0]}: {run.stdout}{run.stderr}")
    if not result["ok"]:
        raise RuntimeError(f"{command[0]}: {result['error']}\n{run.stderr}")
    result["cpu_ms"] = result["cpu_user_ms"] + result["cpu_sys_ms"]
    return result


def instructions(arguments, environment, command):
    """Instructions from exec until settled, counted by valgrind: the same from run to run,
    where times vary by a tenth on a shared machine."""
    run = subprocess.run([arguments.probe, "--settle-ms", "400", "--timeout-ms", "180000", "--",
                          "valgrind", "--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=/dev/null"]
                         + command, env=environment, capture_output=True, text=True, timeout=240)
    # The program's own process is the one valgrind names the command of; a fork of it
    # (D-Bus autolaunch, say) reports its own count.
    started = re.search(r"^==(\d+)== Command: ", run.stderr, re.MULTILINE)
    counted = started and re.search(rf"^=={started.group(1)}== I\s+refs:\s+([\d,]+)", run.stderr, re.MULTILINE)
    if not counted:
        raise RuntimeError(f"valgrind run failed for {command[0]}: {run.stdout}{run.stderr[-2000:]}")
    return int(counted.group(1).replace(",", ""))


def outer_size(result):
    left, right, top, bottom = result["frame"]
    width, height = result["client"]
    return [width + left + right, height + top + bottom]


def median_interval(values):
    """About 95 % confidence for the median, from order statistics: no assumption about the spread."""
    ordered = sorted(values)
    n = len(ordered)
    k = max(0, int(n / 2 - 0.98 * math.sqrt(n)))
    return [ordered[k], ordered[n - 1 - k]] if n else [None, None]


def summarise(pairs):
    summary = {}
    for metric in METRICS:
        ours = [fokus[metric] for fokus, _ in pairs]
        floor = [reference[metric] for _, reference in pairs]
        ratios = [a / b for a, b in zip(ours, floor) if b]
        summary[metric] = {
            "fokus_median": statistics.median(ours),
            "fokus_max": max(ours),
            "floor_median": statistics.median(floor),
            "ratio_median": statistics.median(ratios) if ratios else None,
            "ratio_ci95": median_interval(ratios) if ratios else None,
            "ratio_min": min(ratios) if ratios else None,
            "ratio_max": max(ratios) if ratios else None,
        }
    return summary


def variant(text):
    name, separator, path = text.partition("=")
    if not separator or not name or not path:
        raise argparse.ArgumentTypeError(f"not NAME=PATH: {text}")
    return name, os.path.abspath(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True, help="bench_startup_probe")
    parser.add_argument("--fokus", required=True, help="the fokus executable")
    parser.add_argument("--reference", required=True, help="bench_reference_window")
    parser.add_argument("--rounds", type=int, default=25, help="runs of each program (default 25)")
    parser.add_argument("--warmup", type=int, default=2, help="unrecorded runs of each first (default 2)")
    parser.add_argument("--settle-ms", type=int, default=300,
                        help="quiet time after the last paint before memory is read (default 300); keep it"
                             " under 500, where the memo's blinking cursor paints again")
    parser.add_argument("--instructions", type=int, default=0,
                        help="also count instructions under valgrind, this many runs of each (default 0: no)")
    parser.add_argument("--seed", type=int, help="the seed of which program goes first in each round"
                        " (default: a fresh one, printed)")
    parser.add_argument("--variant", type=variant, action="append", default=[], metavar="NAME=PATH",
                        help="another build of fokus, run in the same rounds and set against fokus")
    parser.add_argument("--json", help="write the summary here instead of standard output")
    arguments = parser.parse_args()

    for tool in ("Xvfb", "openbox", "xprop") + (("valgrind",) if arguments.instructions else ()):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing (scripts/deps test installs it)")

    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("QT_") and key not in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY")}
    runtime = tempfile.mkdtemp(prefix="fokus-bench-")
    os.chmod(runtime, 0o700)
    environment["XDG_RUNTIME_DIR"] = runtime

    server, display = start_xvfb(environment)
    environment["DISPLAY"] = display
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for_window_manager(environment)
        fokus = [os.path.abspath(arguments.fokus)]
        reference = [os.path.abspath(arguments.reference)]

        # Fills the caches, and tells the frame's size, so the reference can
        # ask for the client size that gives the same outer size at once.
        frame = None
        for _ in range(max(1, arguments.warmup)):
            probe(arguments, environment, fokus)
            frame = probe(arguments, environment, reference)["frame"]
        client = f"{OUTER_WIDTH - frame[0] - frame[1]}x{OUTER_HEIGHT - frame[2] - frame[3]}"
        reference.append(client)
        log(f"display {display}, openbox frame {frame}, reference client {client}")

        seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randrange(2**32)
        log(f"start-up order seed {seed}")
        order = random.Random(seed)
        pairs = []
        variants = {name: [] for name, _ in arguments.variant}
        for round_index in range(arguments.rounds):
            # The two of a round run back to back, in a seeded random order: a drift
            # within a round favours neither, and the run can be repeated.
            if order.random() < 0.5:
                ours = probe(arguments, environment, fokus)
                floor = probe(arguments, environment, reference)
            else:
                floor = probe(arguments, environment, reference)
                ours = probe(arguments, environment, fokus)
            pairs.append((ours, floor))
            # Each variant beside the fokus of its round, in an order of its own from the seed.
            for name, path in arguments.variant:
                if order.random() < 0.5:
                    other = probe(arguments, environment, [path])
                    again = probe(arguments, environment, fokus)
                else:
                    again = probe(arguments, environment, fokus)
                    other = probe(arguments, environment, [path])
                variants[name].append((other, again))
                log(f"    {name}: map {other['map_ms']:6.1f} / {again['map_ms']:6.1f} ms")
            log(f"round {round_index + 1:2}/{arguments.rounds}: "
                f"map {ours['map_ms']:6.1f} / {floor['map_ms']:6.1f} ms, "
                f"paint {ours['paint_ms']:6.1f} / {floor['paint_ms']:6.1f} ms, "
                f"VmHWM {ours['vmhwm_kib'] / 1024:5.1f} / {floor['vmhwm_kib'] / 1024:5.1f} MiB")

        counts = []
        variant_counts = {name: [] for name, _ in arguments.variant}
        for _ in range(arguments.instructions):
            counts.append((instructions(arguments, environment, fokus), instructions(arguments, environment, reference)))
            log(f"instructions: {counts[-1][0]:,} / {counts[-1][1]:,}")
            for name, path in arguments.variant:
                variant_counts[name].append(instructions(arguments, environment, [path]))
                log(f"    {name}: {variant_counts[name][-1]:,}")

        summary = {
            "rounds": arguments.rounds,
            "seed": seed,
            "display": display,
            "frame": frame,
            "fokus_outer": outer_size(pairs[-1][0]),
            "floor_outer": outer_size(pairs[-1][1]),
            "metrics": summarise(pairs),
            "instructions": {
                "fokus_median": statistics.median(ours for ours, _ in counts),
                "floor_median": statistics.median(floor for _, floor in counts),
                "ratio_median": statistics.median(ours / floor for ours, floor in counts),
            } if counts else None,
            "runs": [{"fokus": ours, "floor": floor} for ours, floor in pairs],
            # Here "fokus" is the variant and "floor" the fokus of its round.
            "variants": {
                name: {
                    "path": path,
                    "metrics": summarise(variants[name]),
                    "instructions": statistics.median(variant_counts[name]) if variant_counts[name] else None,
                } for name, path in arguments.variant
            },
        }
    finally:
        manager.send_signal(signal.SIGTERM)
        server.send_signal(signal.SIGTERM)
        for process in (manager, server):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(runtime, ignore_errors=True)

    text = json.dumps(summary, indent=1)
    if arguments.json:
        with open(arguments.json, "w", encoding="utf-8") as output:
            output.write(text + "\n")
    else:
        print(text)


if __name__ == "__main__":
    main()

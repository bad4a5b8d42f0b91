#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that fokus is built with Debian's hardening.

What the installed program shows, hardening-check reads from it: PIE, stack protector,
read-only relocations and immediate binding must all say yes. Fortify, stack clash and
control-flow protection it cannot always tell from a binary (a program that only calls Qt
has few fortifiable calls, and these protections leave no marker where no function needs
them), so for those every compile command of the build is read instead.

Usage: hardening_test.py BUILD-DIR
"""
import json
import os
import pathlib
import platform
import re
import shlex
import subprocess
import sys
import tempfile

# hardening-check's names for what the binary must show.
BINARY_PROPERTIES = (
    "Position Independent Executable",
    "Stack protected",
    "Read-only relocations",
    "Immediate binding",
)


def compile_flags_needed():
    """(description, pattern) pairs that every compile command must match."""
    needed = [
        ("fortify", r"-D_FORTIFY_SOURCE=[23]\b"),
        ("the optimiser, without which fortify does nothing", r"-O[123s]\b"),
        ("stack clash protection", r"-fstack-clash-protection\b"),
        ("stack protector", r"-fstack-protector-strong\b"),
    ]
    if re.fullmatch(r"x86_64|i.86", platform.machine()):
        needed.append(("control-flow protection", r"-fcf-protection(=full)?(\s|$)"))
    return needed


def installed_program(build_dir, root):
    subprocess.run(
        ["cmake", "--install", str(build_dir), "--prefix", "/usr"],
        env=dict(os.environ, DESTDIR=str(root)),
        check=True,
        stdout=subprocess.DEVNULL,
    )
    programs = [root / "usr" / folder / "fokus" for folder in ("games", "bin")]
    found = [program for program in programs if program.is_file()]
    if len(found) != 1:
        sys.exit(f"FAIL: expected fokus installed in one of {programs}, found {found}")
    return found[0]


def binary_failures(program):
    output = subprocess.run(
        ["hardening-check", str(program)], capture_output=True, text=True
    ).stdout
    print(output, end="")
    reported = dict(
        line.strip().split(": ", 1) for line in output.splitlines() if ": " in line
    )
    return [
        f"hardening-check: {name}: {reported.get(name, 'not reported')}"
        for name in BINARY_PROPERTIES
        if not reported.get(name, "").startswith("yes")
    ]


def compile_failures(build_dir):
    commands = json.loads((build_dir / "compile_commands.json").read_text())
    if not commands:
        return ["compile_commands.json lists no compile command"]
    failures = []
    for description, pattern in compile_flags_needed():
        lacking = [
            entry["file"]
            for entry in commands
            if not re.search(pattern, entry.get("command") or shlex.join(entry["arguments"]))
        ]
        if lacking:
            failures.append(
                f"{len(lacking)} of {len(commands)} files are compiled without {description}"
                f" ({pattern}), e.g. {lacking[0]}"
            )
    print(f"{len(commands)} compile commands read")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BUILD-DIR")
    build_dir = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix="fokus-hardening.") as scratch:
        program = installed_program(build_dir, pathlib.Path(scratch))
        failures = binary_failures(program)
    failures += compile_failures(build_dir)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print("hardening: OK")


if __name__ == "__main__":
    main()

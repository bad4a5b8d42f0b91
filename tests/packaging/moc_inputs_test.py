#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that moc reads none of the headers uic writes beside it.

CMake runs a target's moc and uic side by side in one step, so a header uic writes may or
may not exist yet when moc reads a file that includes it; what moc then finds there goes into
its output, and the same source gives other bytes from one build to the next. Every file moc
compiled in this build is compiled again here, with the options CMake gave it, now that
every uic header exists, and moc's own list of what it read must name none of them.

Usage: moc_inputs_test.py BUILD-DIR
"""
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile


def depfile_paths(depfile):
    """The files a make-style dependency file names after its target, in order."""
    text = depfile.read_text(encoding="utf-8").replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    paths, current = [], ""
    for part in deps.split(" "):
        if part.endswith("\\"):
            current += part[:-1] + " "
            continue
        current += part
        if current.strip():
            paths.append(current.strip())
        current = ""
    return paths


def moc_command(info):
    """The moc command line CMake's AUTOMOC gives a target, without its files."""
    command = [info["QT_MOC_EXECUTABLE"]]
    command += ["-D" + definition for definition in info["MOC_DEFINITIONS"]]
    command += ["-I" + include for include in info["MOC_INCLUDES"]]
    if info.get("MOC_PREDEFS_FILE"):
        command += ["--include", info["MOC_PREDEFS_FILE"]]
    return command + info["MOC_OPTIONS"]


def check(command, source, uic_headers, output):
    """Compiles SOURCE again; what is wrong, if anything."""
    run = subprocess.run(command + ["--output-dep-file", "-o", str(output), source],
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        return [f"moc failed on {source}:\n{run.stdout}{run.stderr}"]
    read = {pathlib.Path(path).resolve()
            for path in depfile_paths(pathlib.Path(str(output) + ".d"))}
    return [f"moc reads {header}, which uic writes in the same step, when it compiles {source}"
            for header in uic_headers if header.resolve() in read]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1])
    infos = sorted(build.glob("**/CMakeFiles/*_autogen.dir/AutogenInfo.json"))
    if not infos:
        sys.exit(f"FAIL: no AUTOMOC information under {build}: is it a configured build?")
    with tempfile.TemporaryDirectory(prefix="fokus-moc-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        checks = []
        for info_file in infos:
            info = json.loads(info_file.read_text(encoding="utf-8"))
            uic_headers = sorted(pathlib.Path(info["INCLUDE_DIR"]).glob("**/ui_*.h"))
            # Each moc output of the build has moc's dependency file beside it, its input first.
            for depfile in sorted(pathlib.Path(info["BUILD_DIR"]).glob("**/*.d")):
                output = pathlib.Path(scratch) / f"moc_{len(checks)}.cpp"
                checks.append(pool.submit(check, moc_command(info), depfile_paths(depfile)[0],
                                          uic_headers, output))
        failures = [failure for done in checks for failure in done.result()]
    if not checks:
        sys.exit(f"FAIL: no moc dependency files under {build}: is it built?")
    if failures:
        sys.exit("FAIL: " + "\nFAIL: ".join(failures))
    print(f"moc compiled {len(checks)} files again, reading no header of uic's")


if __name__ == "__main__":
    main()

#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca, the screen reader Debian ships, says of fokus driven by the keyboard alone.

Run inside x-session, inside a11y-session --own-pids (a scratch HOME, GSettings in memory,
a PID namespace of its own):
    orca_test.py FOKUS_EXECUTABLE
It starts speech-dispatcher, speaking with espeak-ng into libao's null output, and Orca
with a debug file, whose "SPEECH OUTPUT" lines are what Orca says. Every step waits, a
bounded time, for what it must bring; at the end the whole of what was said, less the
echo of the keys typed, must be exactly the expected lines, each once and in order:
the window and the memo on start; each box named by its prompt on Tab; typed in and
come back to, a box's name and then its whole text; the guess, unprompted, once per
press of "Начало"; the error box's title, message and button. "Выход" ends fokus with
status 0. Orca 43 (Debian 12) and 48 (Debian 13) word a few things apart: both are
expected.

While Orca 43 listens, fokus prints "QSpiApplication::keyEventError ... NoReply" now
and then. That is Qt's AT-SPI bridge, not fokus: it holds each key while it asks the
reader whether to swallow it, waits a fixed 100 ms for the answer
(QSpiApplicationAdaptor::eventFilter), and on no answer hands the key on anyway; Orca
43 is often slower than that. No key is lost.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

TIMEOUT = float(os.environ.get("FOKUS_ORCA_TIMEOUT", "30"))

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'")
# Orca echoes each key pressed, and each character typed.
KEY_ECHOES = {"tab", "left shift", "space", "return", "dash", "-", "x", "1", "2", "3", "7"}

BUTTON = "(push )?button"
GUESS = r"(notification )?День рожения -12, Номер месяца рождения -5, Ваш возраст -30\.?"
FIRST, SECOND, THIRD = ("Введите первый результат", "Введите второй результат", "Введите третий результат")


class Failure(Exception):
    pass


def optional(pattern):
    """Lines Orca may say or not, once or more, as its version and its view of the
    cause go: what it adds of a selection's changing."""
    return ("optional", pattern)


# Orca 43 says "Text unselected." as a box that Tab selected loses the focus and, as
# QLineEdit does, drops its selection.
DROPPED = optional(r"Text unselected\.")


def either(*ways):
    """Lines Orca says in one of a few ways, each a list of patterns."""
    return ("either", ways)


def box(prompt, text=None):
    """What Orca says as the focus comes to a box: its name, and the text that Tab selected.
    Qt tells the selection before the focus; Orca 48, when it comes to both events late, as
    on a loaded machine, takes the first for a change of the selection where the focus is,
    says the text and "selected" apart, and the box's name not at all."""
    name = rf"{prompt} text\."
    if not text:
        return [name]
    return [either([name, rf"{re.escape(text)} selected\."], [re.escape(text), "selected"])]


def last_lines(entry):
    """The patterns that can end what an entry says."""
    return [way[-1] for way in entry[1]] if isinstance(entry, tuple) and entry[0] == "either" else [entry]


def shown(entry):
    if not isinstance(entry, tuple):
        return entry
    if entry[0] == "optional":
        return entry[1] + " (any number of times)"
    return " | ".join(" / ".join(way) for way in entry[1])


class Speech:
    """Orca's debug output, read as it is written. Orca writes it through Python's file
    buffer, which holds the last few kilobytes back until more comes or Orca ends; to
    a terminal, Python writes each line at once. So the file is a pseudo-terminal,
    drained by a thread of ours."""

    def __init__(self):
        self._reader, writer = os.openpty()
        tty.setraw(writer)
        self.path = os.ttyname(writer)
        self._writer = writer
        self._text = bytearray()
        self._lock = threading.Lock()
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                chunk = os.read(self._reader, 65536)
            except OSError:  # the terminal is closed
                return
            if not chunk:
                return
            with self._lock:
                self._text += chunk

    def close(self):
        os.close(self._writer)

    def lines(self):
        with self._lock:
            text = self._text.decode("utf-8", errors="replace")
        return SPOKEN.findall(text)

    def said(self):
        """What Orca said, less the echo of the keys."""
        return [line for line in self.lines() if line.strip() not in KEY_ECHOES]


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.05)


def matches(expected, said, position=0):
    """Whether the lines said from position on are exactly the expected patterns, optional
    ones aside, and one way of each either."""
    for index, entry in enumerate(expected):
        if isinstance(entry, tuple) and entry[0] == "either":
            rest = list(expected[index + 1:])
            return any(matches(list(way) + rest, said, position) for way in entry[1])
        if isinstance(entry, tuple):
            while position < len(said) and re.fullmatch(entry[1], said[position]):
                position += 1
        elif position < len(said) and re.fullmatch(entry, said[position]):
            position += 1
        else:
            return False
    return position == len(said)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "50", "--", text], check=True)


def other_orca():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


def tail(path, lines=20):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            return "".join(text.readlines()[-lines:])
    except FileNotFoundError:
        return ""


def end(process, grace=10):
    """Asks the process to go, and makes it go if it lingers."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Session:
    def __init__(self, fokus, scratch):
        self.fokus = fokus
        self.scratch = scratch
        self.speech = Speech()
        self.expected = []
        self.processes = {}
        self.logs = []

    def start(self, name, command, environment=None):
        """Starts a process of the session, its output in the scratch folder."""
        log = open(os.path.join(self.scratch, f"{name}.out"), "w", encoding="utf-8")
        self.logs.append(log)
        self.processes[name] = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=environment)
        return self.processes[name]

    def start_speech(self):
        """speech-dispatcher with espeak-ng, into no sound card: libao's null driver."""
        config = os.path.join(self.scratch, "speech-dispatcher")
        os.makedirs(config)
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write('AudioOutputMethod "libao"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        with open(os.path.join(os.environ["HOME"], ".libao"), "w", encoding="utf-8") as libao:
            libao.write("default_driver=null\n")
        # Single, not a daemon, and never idle out: it is ours to end, by its id.
        server = self.start("speech-dispatcher",
                            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config])
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket) or server.poll() is not None)
        if server.poll() is not None:
            raise Failure(f"speech-dispatcher ended at once, with status {server.returncode}")

    def step(self, action, *lines, echo=None):
        """Does the action and waits for Orca to say the last of the lines it brings, or
        where it may say none, to echo the key."""
        heard = self.speech.lines if echo else self.speech.said
        last = [echo] if echo else last_lines(lines[-1])
        before = len(heard())
        action()
        self.expected.extend(lines)
        wait_for(f"Orca to say {' or '.join(map(repr, last))}",
                 lambda: self.servers_run() and any(re.fullmatch(pattern, line.strip() if echo else line)
                                                    for line in heard()[before:] for pattern in last))

    def servers_run(self):
        """True while Orca and speech-dispatcher run: one that ends, as Orca does when it will
        not start, fails the test at once."""
        for name in ("speech-dispatcher", "orca"):
            process = self.processes.get(name)
            if process is not None and process.poll() is not None:
                raise Failure(f"{name} ended, with status {process.returncode}")
        return True

    def run(self):
        self.start_speech()
        self.start("orca", ["orca", "--debug-file", self.speech.path])
        self.step(lambda: None, r"Screen reader on\.")

        # Qt's AT-SPI bridge holds a copy of each key until the reader answers, and never
        # frees those it still holds when the program ends (QSpiApplicationAdaptor's
        # queue): a leak of Qt's whenever Выход's key is not answered yet. Leaks are
        # the other tests' business.
        asan = os.environ.get("ASAN_OPTIONS")
        fokus = self.start("fokus", [self.fokus], dict(
            os.environ, ASAN_OPTIONS=f"{asan}:detect_leaks=0" if asan else "detect_leaks=0"))
        self.step(lambda: None, r"Form1 frame\.?", r"Инструкция text\.", r"От суммы дня ")
        print("ok: the window and the memo on start")

        self.step(lambda: key("Tab"), rf"Начало {BUTTON}\.")
        self.step(lambda: key("Tab"), rf"Выход {BUTTON}\.")
        self.step(lambda: key("Tab"), *box(FIRST))
        self.step(lambda: (type_text("-13"), key("Tab")), *box(SECOND))
        self.step(lambda: (type_text("37"), key("Tab")), *box(THIRD))
        print("ok: each box named by its prompt on Tab")
        self.step(lambda: (type_text("23"), key("shift+Tab")), *box(SECOND, "37"))
        self.step(lambda: key("shift+Tab"), DROPPED, *box(FIRST, "-13"))
        print("ok: come back to, a box says its name, then its whole text")

        self.step(lambda: key("shift+Tab"), DROPPED, rf"Выход {BUTTON}\.")
        self.step(lambda: key("shift+Tab"), rf"Начало {BUTTON}\.")
        self.step(lambda: key("space"), GUESS)
        self.step(lambda: key("space"), GUESS)
        print("ok: the guess spoken after each press of Начало")

        self.step(lambda: key("Tab"), rf"Выход {BUTTON}\.")
        self.step(lambda: key("Tab"), *box(FIRST, "-13"))
        self.step(lambda: key("Tab"), DROPPED, *box(SECOND, "37"))
        # Typed over, the selection goes: Orca 43 says it was deleted; Orca 48 says it
        # was unselected, or nothing, as it takes the cause to be.
        self.step(lambda: type_text("x"), optional(r"(Selection deleted|Text unselected)\."), echo="x")
        self.step(lambda: key("shift+Tab"), *box(FIRST, "-13"))
        self.step(lambda: key("shift+Tab"), DROPPED, rf"Выход {BUTTON}\.")
        self.step(lambda: key("shift+Tab"), rf"Начало {BUTTON}\.")
        self.step(lambda: key("space"), r"alert fokus\.", r"'x' is not a valid integer value\.", rf"OK {BUTTON}\.")
        print("ok: the error box's title, message and button")
        self.step(lambda: key("Return"), r"Form1( frame)?\.?", rf"Начало {BUTTON}\.")
        self.step(lambda: key("Tab"), rf"Выход {BUTTON}\.")

        said = self.speech.said()
        if not matches(self.expected, said):
            raise Failure("Orca said, less the keys' echo:\n  " + "\n  ".join(said)
                          + "\nnot, each once and in this order:\n  "
                          + "\n  ".join(map(shown, self.expected)))
        print(f"ok: Orca said all {len(said)} lines once, in order")

        key("space")
        try:
            status = fokus.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"fokus still runs {TIMEOUT:.0f} s after Выход") from None
        if status != 0:
            raise Failure(f"Выход ends fokus with status {status}")
        print("ok: Выход ends fokus with status 0")

    def end(self):
        end(self.processes.get("fokus"))
        # Orca's Python sees a signal only once an event wakes it from libatspi's main
        # loop, and with fokus gone none comes: it is given a moment, then killed.
        end(self.processes.get("orca"), grace=2)
        end(self.processes.get("speech-dispatcher"))
        self.speech.close()
        for log in self.logs:
            log.close()


def main(fokus):
    # Orca asks pgrep the same, and will not start beside another.
    others = other_orca()
    if others:
        print(f"FAIL: a process named orca, {', '.join(others)}, is in sight, and Orca would not start "
              "beside it: run the test in a11y-session --own-pids", file=sys.stderr)
        return 1
    scratch = tempfile.mkdtemp(prefix="fokus-orca.")
    session = Session(fokus, scratch)
    try:
        session.run()
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print("--- what Orca said:\n  " + "\n  ".join(session.speech.lines()), file=sys.stderr)
        for name in ("fokus.out", "orca.out", "speech-dispatcher.out"):
            print(f"--- the end of {name}:\n{tail(os.path.join(scratch, name))}", file=sys.stderr)
        return 1
    finally:
        session.end()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

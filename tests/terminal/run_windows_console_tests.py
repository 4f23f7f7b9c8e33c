#!/usr/bin/env python3
"""Whole runs of trawl.exe on the console that Wine makes of a tmux pane.

Each case starts its own tmux server on a private socket with one pane of a
known size running an interactive dash in a work directory, types a Wine
command into it, and reads the screen back with capture-pane (with its
colours as escape sequences). Wine's console assumes that it owns the screen
from its top-left corner, so every command begins by clearing the screen.
Needs tmux, dash, Wine and WINEPREFIX (with WINEARCH, WINEDEBUG,
WINEDLLOVERRIDES) in the environment. Every wait is bounded.

    run_windows_console_tests.py --trawl PATH [--list] [CASE ...]

Without cases, runs them all. Ends with "N passed, N failed".
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import termios
import time

from tmux_cases import Failure, case, check, last_screen, main
from tmux_cases import wait_until as wait_bounded

WAIT_SECONDS = 30.0
POLL_SECONDS = 0.02
END_PROMPT = " Press any key to continue"
ESCAPE_MESSAGE = "Escape pressed.  Aborting..."
STATUS = re.compile(r"<<status=(\d+)>>")
SGR = re.compile(r"\x1b\[([0-9;]*)m")
# A hit holding escape sequences (colour, clearing the screen), other control
# bytes, a tab, a UTF-8 letter, a stray high byte, an encoded C1 control
# (CSI), a lone C1 byte and NUL.
CONTROL_LINE = b"hit \x1b[31mRED\x1b[2J\x07\x01\t\x7f\xc3\xa9\xe9\xc2\x9b\x9b\x00end"
# How the console shows it: every control byte and every byte that is no
# UTF-8 as its code page 437 glyph, the tab to the next multiple of 8.
CONTROL_SHOWN = "hit \u2190[31mRED\u2190[2J\u2022\u263a" + " " * 6 + "\u2302\u00e9\u0398\u252c\u00a2\u00a2 end"


def wait_until(probe, what):
    """Calls probe until it answers something true; fails after WAIT_SECONDS."""
    return wait_bounded(probe, what, WAIT_SECONDS, POLL_SECONDS)


class Pane:
    """One tmux pane running an interactive dash in a work directory."""

    def __init__(self, trawl, rows=25, columns=80):
        self.trawl = trawl
        self.directory = tempfile.mkdtemp(prefix="trawl-console-")
        self.socket = os.path.join(self.directory, "tmux.socket")
        config = os.path.join(self.directory, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\nset -g history-limit 0\nset -g remain-on-exit on\n")
        wine = " ".join(
            "%s=%s" % (name, shlex.quote(os.environ[name]))
            for name in ("WINEPREFIX", "WINEARCH", "WINEDEBUG", "WINEDLLOVERRIDES")
            if name in os.environ
        )
        shell = (
            "env -i PATH=/usr/bin:/bin HOME={home} LANG=C.UTF-8 TERM=tmux-256color {wine}"
            " PS1='$ ' /bin/dash -i"
        ).format(home=shlex.quote(self.directory), wine=wine)
        self.tmux("-f", config, "new-session", "-d", "-s", "test", "-c", self.directory,
                  "-x", str(columns), "-y", str(rows), shell)
        self.tty_fd = None
        wait_until(lambda: self.lines()[0].startswith("$"), "the shell prompt")
        tty = self.tmux("display-message", "-p", "-t", "test", "#{pane_tty}").strip()
        self.tty_fd = os.open(tty, os.O_RDWR | os.O_NOCTTY)
        self.initial_mode = termios.tcgetattr(self.tty_fd)

    def tmux(self, *arguments):
        environment = {k: v for k, v in os.environ.items() if k != "TMUX"}
        result = subprocess.run(["tmux", "-S", self.socket] + list(arguments),
                                capture_output=True, text=True, timeout=WAIT_SECONDS,
                                env=environment)
        if result.returncode != 0:
            raise Failure("tmux %s: %s" % (" ".join(arguments), result.stderr.strip()))
        return result.stdout

    def close(self):
        try:
            last_screen[:] = self.lines()
        except Failure:
            last_screen[:] = ["(no screen)"]
        if self.tty_fd is not None:
            os.close(self.tty_fd)
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.directory, ignore_errors=True)

    def write_file(self, name, data):
        with open(os.path.join(self.directory, name), "wb") as f:
            f.write(data)

    def run(self, arguments, before=""):
        """Clears the screen, then types a Wine command for trawl.exe and an
        echo of its status."""
        command = "clear; %swine %s %s" % (before, shlex.quote(self.trawl), arguments)
        self.tmux("send-keys", "-t", "test", "-l", command + '; echo "<<status=$?>>"')
        self.tmux("send-keys", "-t", "test", "Enter")

    def keys(self, *names):
        self.tmux("send-keys", "-t", "test", *names)

    def lines(self, escapes=False):
        arguments = ["capture-pane", "-p", "-t", "test"]
        if escapes:
            arguments.append("-e")
        return self.tmux(*arguments).split("\n")

    def screen(self):
        return "\n".join(self.lines())

    def wait_for_text(self, text):
        return wait_until(lambda: text in self.screen() and self.lines(), repr(text))

    def wait_for_status(self):
        def probe():
            found = STATUS.findall(self.screen())
            return found[-1] if found else None
        return int(wait_until(probe, "the end of the run"))

    def check_mode_restored(self, when):
        check(termios.tcgetattr(self.tty_fd) == self.initial_mode,
              "terminal mode not restored " + when)


def colour_codes(line, text):
    """The SGR codes in effect where text begins in a captured line; None
    when the line does not hold it."""
    at = line.find(text)
    if at < 0:
        return None
    codes = []
    for match in SGR.finditer(line[:at]):
        found = [int(c) if c else 0 for c in match.group(1).split(";")]
        codes = [] if found == [0] else codes + found
    return codes


def coloured(lines):
    """The captured lines in which a character other than a blank has a
    colour other than the default. (Blanks may keep a colour: a row is
    cleared in the colour of the cell under the cursor.)"""
    found = []
    for line in lines:
        colour = False
        position = 0
        while position < len(line):
            match = SGR.match(line, position)
            if match:
                codes = [c for c in match.group(1).split(";")]
                colour = not all(c in ("", "0", "39", "49") for c in codes)
                position = match.end()
                continue
            if colour and line[position] != " ":
                found.append(line)
                break
            position += 1
    return found


@case
def end_of_run_prompt_is_bright_white_and_waits_for_a_key(trawl):
    pane = Pane(trawl)
    try:
        pane.write_file("h", b"a hit\nnone\nlast hit\n")
        pane.run("/W0 hit h")
        pane.wait_for_text(END_PROMPT)
        lines = pane.lines()
        check(lines[:5] == ["", "--------- Z:" + lines[1][12:], "a hit", "last hit",
                            END_PROMPT], "screen at the prompt %r" % lines[:6])
        check(lines[1].endswith("\\H"), "header %r" % lines[1])
        prompt_row = [line for line in pane.lines(escapes=True) if END_PROMPT in line][0]
        codes = colour_codes(prompt_row, END_PROMPT.strip())
        check(codes is not None and (97 in codes or codes[-2:] == [1, 37]),
              "prompt colours %r in %r" % (codes, prompt_row))
        time.sleep(0.3)
        check(not STATUS.search(pane.screen()), "the run ended without a key")
        pane.keys("x")
        status = pane.wait_for_status()
        check(status == 0, "status %d, not 0" % status)
        lines = pane.lines()
        check(END_PROMPT not in pane.screen(), "the prompt stayed: %r" % lines)
        check(not coloured(pane.lines(escapes=True)[4:]), "colours not restored: %r" % coloured(pane.lines(escapes=True)[4:]))
        pane.check_mode_restored("after the end-of-run wait")
    finally:
        pane.close()


@case
def no_color_keeps_the_consoles_own_colours(trawl):
    pane = Pane(trawl)
    try:
        pane.write_file("h", b"a hit\n")
        pane.run("/W0 hit h", before="NO_COLOR=1 ")
        pane.wait_for_text(END_PROMPT)
        check(not coloured(pane.lines(escapes=True)), "a colour with NO_COLOR set")
        pane.keys("x")
        status = pane.wait_for_status()
        check(status == 0, "status %d, not 0" % status)
    finally:
        pane.close()


@case
def escape_during_a_scan_stops_the_run_with_250(trawl):
    # The console shows a fast scan's output screen by screen, so the key is
    # sent once the run has had time to begin, not when a line shows.
    pane = Pane(trawl)
    try:
        pane.write_file("big", b"".join(b"hit %d\n" % n for n in range(3000000)))
        pane.run("hit big")
        time.sleep(1.5)
        pane.keys("Escape")
        status = pane.wait_for_status()
        lines = [line for line in pane.lines() if line]
        check(status == 250, "status %d, not 250" % status)
        check(lines[-4].startswith("hit ") and lines[-3:] == [ESCAPE_MESSAGE, "<<status=250>>", "$"],
              "screen %r" % lines)
        pane.check_mode_restored("after Escape during a scan")
    finally:
        pane.close()


@case
def ctrl_c_at_a_prompt_ends_the_run_with_130_and_puts_the_colours_back(trawl):
    pane = Pane(trawl)
    try:
        pane.write_file("h", b"a hit\nnone\nlast hit\n")
        pane.run("/W0 hit h")
        pane.wait_for_text(END_PROMPT)
        pane.keys("C-c")
        status = pane.wait_for_status()
        check(status == 130, "status %d, not 130" % status)
        status_line = [line for line in pane.lines(escapes=True) if "<<status=" in line][0]
        before = SGR.findall(status_line[:status_line.index("<<status=")])
        check(not before or all(c in ("", "0", "39", "49") for c in before[-1].split(";")),
              "colours not restored: %r" % status_line)
        pane.check_mode_restored("after Ctrl-C")
    finally:
        pane.close()


@case
def control_bytes_in_a_hit_show_as_glyphs(trawl):
    pane = Pane(trawl)
    try:
        pane.write_file("c", CONTROL_LINE + b"\n")
        pane.run("hit c")
        status = pane.wait_for_status()
        lines = pane.lines()
        check(status == 0, "status %d, not 0" % status)
        check(lines[1].startswith("--------- Z:") and lines[2] == CONTROL_SHOWN,
              "screen %r" % lines[:4])
        check(not coloured(pane.lines(escapes=True)), "a hit's bytes set a colour")
    finally:
        pane.close()


@case
def a_closed_pipe_ends_the_run_with_141_and_a_full_disk_with_255(trawl):
    directory = tempfile.mkdtemp(prefix="trawl-console-")
    try:
        with open(os.path.join(directory, "big"), "wb") as f:
            f.write(b"hit\n" * 3000000)
        reader = subprocess.Popen(["head", "-c", "10"], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL)
        run = subprocess.run(["wine", trawl, "hit", "big"], cwd=directory, stdout=reader.stdin,
                             stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
        reader.stdin.close()
        reader.wait()
        check(run.returncode == 141 and run.stderr == b"",
              "closed pipe: status %d, stderr %r" % (run.returncode, run.stderr))
        with open("/dev/full", "wb") as full:
            run = subprocess.run(["wine", trawl, "hit", "big"], cwd=directory, stdout=full,
                                 stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
        check(run.returncode == 255 and run.stderr.startswith(b"trawl: cannot write"),
              "full disk: status %d, stderr %r" % (run.returncode, run.stderr))
    finally:
        shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(__doc__.split("\n")[0], ("tmux", "dash", "wine")))

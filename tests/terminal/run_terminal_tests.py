#!/usr/bin/env python3
"""Whole runs of trawl on a pseudo-terminal, read back through tmux.

Each case starts its own tmux server on a private socket with one pane of a
known size running an interactive dash (which, unlike bash, never puts the
terminal's mode back for a job), types commands into it, reads the screen
with capture-pane, the bytes that trawl wrote with pipe-pane, and the
terminal's mode (termios) straight from the pane's pseudo-terminal. Every
wait is bounded. Needs tmux (Debian package tmux) and dash.

    run_terminal_tests.py --trawl PATH [--list] [CASE ...]

Without cases, runs them all. Ends with "N passed, N failed".
"""

import fcntl
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

from tmux_cases import Failure, case, check, last_screen, main
from tmux_cases import wait_until as wait_bounded

WAIT_SECONDS = 5.0
POLL_SECONDS = 0.01
MORE_PROMPT = "-- more -- -- press any key, Esc to abort"
PAUSE_PROMPT = "-- More -- -- press any key, Esc to abort"
END_PROMPT = " Press any key to continue"
PAGE_ONE_FIRST = "TRAWL" + " " * 54 + "Last revised 04/28/99"
PAGE_ONE_LAST = "    be used.  Defaults to /LINES=1-9999999"
PAGE_TWO_FIRST = "  line1-line2  says to take from line line1 through line2 (also line1/line2)"
PAGE_THREE_FIRST = "for search, the syntax is:"
ESCAPE_MESSAGE = "Escape pressed.  Aborting..."
STATUS = re.compile(r"<<status=(\d+)>>")
RAW_STATUS = re.compile(rb"<<status=\d+>>")
SGR = re.compile(r"\x1b\[([0-9;]*)m")
CONTROL_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
# A file "h" with hits for the search item "hit", the last of them last.
HITS = b"a hit\nnone\nlast hit\n"
# A hit holding escape sequences (colour, clearing the screen), other
# control bytes, a tab, a UTF-8 letter, a stray high byte, an encoded C1
# control (CSI), a lone C1 byte and NUL.
CONTROL_LINE = b"hit \x1b[31mRED\x1b[2J\x07\x01\t\x7f\xc3\xa9\xe9\xc2\x9b\x9b\x00end"


def wait_until(probe, what):
    """Calls probe until it answers something true; fails after WAIT_SECONDS."""
    return wait_bounded(probe, what, WAIT_SECONDS, POLL_SECONDS)


class Pane:
    """One tmux pane running an interactive dash in a work directory, which
    is drive C:, so that trawl names its files the same at every run."""

    def __init__(self, trawl, rows=25, columns=80):
        self.trawl = trawl
        self.directory = tempfile.mkdtemp(prefix="trawl-terminal-")
        # A file without hits: "/-EMPTY x y" searches it and writes nothing.
        with open(os.path.join(self.directory, "y"), "w") as f:
            f.write("nothing here\n")
        self.socket = os.path.join(self.directory, "tmux.socket")
        config = os.path.join(self.directory, "tmux.conf")
        with open(config, "w") as f:
            # A dead pane stays, so that its last screen can be shown.
            f.write("set -g status off\nset -g history-limit 0\nset -g remain-on-exit on\n")
        shell = (
            "env -i PATH=/usr/bin:/bin HOME={home} LANG=C.UTF-8 TERM=tmux-256color {drives}"
            " PS1='$ ' /bin/dash -i"
        ).format(home=shlex.quote(self.directory),
                 drives=shlex.quote("TRAWL_DRIVES=C=" + self.directory))
        self.tmux("-f", config, "new-session", "-d", "-s", "test", "-c", self.directory,
                  "-x", str(columns), "-y", str(rows), shell)
        self.tty_fd = None
        wait_until(lambda: self.lines()[0].startswith("$"), "the shell prompt")
        tty = self.tmux("display-message", "-p", "-t", "test", "#{pane_tty}").strip()
        self.tty_fd = os.open(tty, os.O_RDWR | os.O_NOCTTY)
        self.initial_mode = self.mode()
        self.raw_path = None

    def tmux(self, *arguments):
        # A private server, also when the tests themselves run inside tmux.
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

    def path(self, name):
        return os.path.join(self.directory, name)

    def write_file(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    # Typing.

    def type_line(self, command):
        self.tmux("send-keys", "-t", "test", "-l", command)
        self.tmux("send-keys", "-t", "test", "Enter")

    def run(self, arguments, before=""):
        """Types a trawl command followed by an echo of its status."""
        command = before + shlex.quote(self.trawl) + " " + arguments
        self.type_line(command + '; echo "<<status=$?>>"')

    def keys(self, *names):
        self.tmux("send-keys", "-t", "test", *names)

    # Reading back.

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
        """The status that the shell echoed after the run."""
        def probe():
            found = STATUS.findall(self.screen())
            return found[-1] if found else None
        return int(wait_until(probe, "the end of the run"))

    def mode(self):
        try:
            return termios.tcgetattr(self.tty_fd)
        except termios.error as error:
            raise Failure("the pane's terminal is gone: %s" % error)

    def in_key_mode(self):
        lflag = self.mode()[3]
        return not lflag & termios.ICANON and not lflag & termios.ECHO and lflag & termios.ISIG

    def check_mode_restored(self, when):
        check(self.mode() == self.initial_mode, "terminal mode not restored " + when)

    def wait_for_key_mode(self):
        wait_until(self.in_key_mode, "the key mode (non-canonical, no echo)")

    # The bytes that the pane's programs write.

    def start_raw_capture(self):
        self.raw_path = self.path("raw.out")
        self.tmux("pipe-pane", "-t", "test", "-O", "cat > " + shlex.quote(self.raw_path))

    def raw_output(self):
        """Everything written since the capture began, up to the status echo."""
        def probe():
            try:
                with open(self.raw_path, "rb") as f:
                    data = f.read()
            except FileNotFoundError:
                return None
            return data if RAW_STATUS.search(data) else None
        data = wait_until(probe, "the captured output")
        self.tmux("pipe-pane", "-t", "test")
        return data


def cells(line):
    """The characters of a captured line with their colours (foreground,
    background as SGR codes, None for the default)."""
    result = []
    foreground = background = None
    position = 0
    while position < len(line):
        match = SGR.match(line, position)
        if match:
            codes = [int(c) if c else 0 for c in match.group(1).split(";")]
            for code in codes:
                if code == 0:
                    foreground = background = None
                elif 30 <= code <= 37 or 90 <= code <= 97:
                    foreground = code
                elif code == 39:
                    foreground = None
                elif 40 <= code <= 47 or 100 <= code <= 107:
                    background = code
                elif code == 49:
                    background = None
            position = match.end()
            continue
        result.append((line[position], foreground, background))
        position += 1
    return result


def colours_of(pane, text):
    """The colours of the first character of text on the screen."""
    for line in pane.lines(escapes=True):
        row = cells(line)
        plain = "".join(c for c, _, _ in row)
        column = plain.find(text)
        if column >= 0:
            return row[column][1:]
    raise Failure("%r not on the screen" % text)


def reference_output(trawl, arguments, directory):
    """What trawl writes with standard output in a file and no terminal, in
    the environment of a pane's shell."""
    environment = {"PATH": "/usr/bin:/bin", "HOME": directory, "LANG": "C.UTF-8",
                   "TRAWL_DRIVES": "C=" + directory}
    with tempfile.TemporaryFile() as out:
        subprocess.run([trawl] + arguments, cwd=directory, stdout=out, stdin=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, start_new_session=True, timeout=WAIT_SECONDS,
                       env=environment)
        out.seek(0)
        return out.read()


def numbered_hits(count):
    return b"".join(b"hit %d\n" % number for number in range(1, count + 1))


def run_bytes(raw):
    """The bytes of a raw capture that the run wrote: after the echoed command
    line, up to the status."""
    start = raw.index(b"\n") + 1
    return raw[start:raw.index(b"<<status=", start)]


def run_text(raw):
    """What the run wrote as plain text: without control sequences, carriage
    returns and pause prompts."""
    text = CONTROL_SEQUENCE.sub(b"", run_bytes(raw)).replace(b"\r", b"")
    return text.replace(PAUSE_PROMPT.encode(), b"")


def coloured_lines(pane):
    """The screen lines that hold a character in other than the terminal's own
    colours."""
    return [line for line in pane.lines(escapes=True)
            if any(foreground or background for _, foreground, background in cells(line))]


def prompt_row(lines, columns):
    """The row where the pause prompt begins, wrapped at columns; None when
    it is not on the screen."""
    rows = [PAUSE_PROMPT[start:start + columns] for start in range(0, len(PAUSE_PROMPT), columns)]
    for row in range(len(lines) - len(rows) + 1):
        if lines[row:row + len(rows)] == rows:
            return row
    return None


def answer_pauses(pane, keys, columns=80):
    """Answers the pause prompts of a run with keys, the last of them again
    for any further prompt, until the run ends. Returns for each pause the
    screen line right above the prompt."""
    above = []
    previous = None
    while True:
        def probe():
            lines = pane.lines()
            if STATUS.search("\n".join(lines)):
                return "end", lines
            # The prompt row is cleared before anything else is written, so
            # a prompt on a changed screen is the next pause.
            if prompt_row(lines, columns) is not None and lines != previous:
                return "pause", lines
            return None
        kind, lines = wait_until(probe, "a pause or the end of the run")
        if kind == "end":
            return above
        check(len(above) < 20, "more pauses than the file has pages")
        row = prompt_row(lines, columns)
        above.append(lines[row - 1])
        check(colours_of(pane, PAUSE_PROMPT[:columns]) == (97, 40),
              "pause prompt not bright white on black")
        pane.keys(keys[min(len(above), len(keys)) - 1])
        previous = lines


# The cases.


@case
def usage_pages_wait_for_keys_and_clear_the_screen(trawl):
    pane = Pane(trawl)
    try:
        pane.run("")
        pane.wait_for_text(MORE_PROMPT)
        lines = pane.lines()
        check("Required parameters not provided." in lines, "no message before the usage")
        check(PAGE_ONE_FIRST in lines and PAGE_ONE_LAST in lines, "page one not shown")
        check(lines[lines.index(PAGE_ONE_LAST) + 1] == MORE_PROMPT,
              "the prompt does not follow page one")
        pane.wait_for_key_mode()
        # Prompts are bright white on black; the text before is in the
        # terminal's own colours.
        check(colours_of(pane, MORE_PROMPT) == (97, 40), "prompt not bright white on black")
        check(colours_of(pane, PAGE_ONE_LAST) == (None, None), "page text coloured")

        pane.keys("x")
        wait_until(lambda: pane.lines()[0] == PAGE_TWO_FIRST, "page two at the top")
        pane.wait_for_text(MORE_PROMPT)
        check(PAGE_ONE_LAST not in pane.screen(), "screen not cleared after the key")

        # An arrow key is one key, not Escape.
        pane.keys("Up")
        status = pane.wait_for_status()
        check(status == 255, "status %d after the usage screen" % status)
        lines = pane.lines()
        check(lines[0] == PAGE_THREE_FIRST, "page three not at the top of a cleared screen")
        check(ESCAPE_MESSAGE not in lines and MORE_PROMPT not in lines, "prompt left over")
        pane.check_mode_restored("after the usage screen")
    finally:
        pane.close()


@case
def escape_at_a_prompt_aborts_with_255(trawl):
    pane = Pane(trawl)
    try:
        pane.run("'/?'")
        pane.wait_for_text(MORE_PROMPT)
        check(pane.lines()[0] == PAGE_ONE_FIRST, "/? does not clear the screen first")
        pane.keys("Escape")
        status = pane.wait_for_status()
        lines = pane.lines()
        check(status == 255, "status %d after Escape" % status)
        message_row = lines.index(ESCAPE_MESSAGE)
        check(lines[message_row - 1] == PAGE_ONE_LAST, "message not on the prompt's row")
        check(MORE_PROMPT not in lines and PAGE_TWO_FIRST not in lines, "prompt or page two left")
        pane.check_mode_restored("after Escape")
    finally:
        pane.close()


@case
def keys_with_escape_sequences_are_one_key(trawl):
    pane = Pane(trawl)
    try:
        pane.run("'/?'")
        for key in ["F1", "Home"]:
            pane.wait_for_text(MORE_PROMPT)
            before = pane.lines()[0]
            pane.keys(key)
            wait_until(lambda: pane.lines()[0] != before, "the next page after " + key)
        check(pane.wait_for_status() == 255, "the run did not end after page three")
        check(ESCAPE_MESSAGE not in pane.screen(), "a function key counted as Escape")
        pane.check_mode_restored("after function keys")
    finally:
        pane.close()


@case
def end_of_run_prompt_follows_the_wait_switch(trawl):
    # arguments, key typed at the prompt (None: no prompt expected), status
    table = [
        ("/W0 /-EMPTY x y", "q", 1),
        ("/W0 /-EMPTY x y", "Escape", 255),
        ("/MONO /W0 /-EMPTY x y", "Enter", 1),
        ("/-W /-EMPTY x y", None, 1),
        ("/W /-EMPTY x y", None, 1),
        ("/W hit h", "q", 0),
        ("/W hit h", "Escape", 255),
        ("/W0 hit h", "x", 0),
        ("/-W hit h", None, 0),
        ("hit h", None, 0),
    ]
    for arguments, key, expected in table:
        pane = Pane(trawl)
        try:
            pane.write_file("h", HITS)
            pane.start_raw_capture()
            pane.run(arguments)
            if key is not None:
                lines = pane.wait_for_text(END_PROMPT)
                check(not any(MORE_PROMPT[10:] in line for line in lines),
                      arguments + ": the end-of-run prompt has a hint")
                # The NUL character shows as a blank cell at column 1.
                check(END_PROMPT in lines, arguments + ": prompt not at column 1")
                if "hit h" in arguments:
                    check(lines[lines.index(END_PROMPT) - 1] == "last hit",
                          arguments + ": the prompt does not follow the hits")
                pane.wait_for_key_mode()
                colours = colours_of(pane, END_PROMPT.strip())
                if "/MONO" in arguments:
                    check(colours == (None, None), arguments + ": colours changed")
                else:
                    check(colours == (97, 40), arguments + ": prompt not bright white on black")
                pane.keys(key)
            status = pane.wait_for_status()
            raw = pane.raw_output()
            check(status == expected, "%s: status %d, not %d" % (arguments, status, expected))
            lines = pane.lines()
            check(END_PROMPT not in lines, arguments + ": prompt left on the screen")
            check((ESCAPE_MESSAGE in lines) == (key == "Escape"), arguments + ": Escape message")
            if "/MONO" in arguments or key is None:
                check(not SGR.search(raw.decode("utf-8", "replace")),
                      arguments + ": colour sequence written")
            pane.check_mode_restored("after " + arguments)
        finally:
            pane.close()


@case
def pauses_come_when_the_page_is_full(trawl):
    long_line = b"hit " + b"x" * 196
    # switch, the file, keys at the pauses, the output lines before which a
    # pause comes (counted from 1: the empty line and the header are 1 and
    # 2), status; a pause comes when the lines counted reach the page length
    # less 1, and the line that set it off starts the next count
    table = [
        ("/P4", numbered_hits(10), ["x"], [3, 6, 9, 12], 0),
        # The 200-character line counts 3, so the page is full before it.
        ("/P7", b"hit a\n" + long_line + b"\nhit c\nhit d\nhit e\nhit f\nhit g\nhit h\n",
         ["Enter"], [4, 10], 0),
        # A 25-row screen makes the page 24 lines long.
        ("/P", numbered_hits(50), ["Up"], [23, 46], 0),
        ("/P4", numbered_hits(10), ["x", "Escape"], [3, 6], 255),
    ]
    for switch, data, keys, pauses, expected in table:
        pane = Pane(trawl)
        try:
            pane.write_file("h.txt", data)
            reference = reference_output(trawl, [switch, "hit", "h.txt"], pane.directory)
            lines = reference.decode().split("\n")
            pane.start_raw_capture()
            pane.run(switch + " hit h.txt")
            above = answer_pauses(pane, keys)
            status = pane.wait_for_status()
            raw = pane.raw_output()
            check(status == expected, "%s: status %d, not %d" % (switch, status, expected))
            wanted = [lines[line - 2] for line in pauses]
            check(above == wanted, "%s: pauses after %r, not after %r" % (switch, above, wanted))
            screen = pane.lines()
            if expected == 255:
                # Escape at the last pause: the message replaces the prompt.
                last = pauses[-1]
                check(screen[screen.index(ESCAPE_MESSAGE) - 1] == lines[last - 2],
                      switch + ": the message is not on the prompt's row")
                check(lines[last - 1] not in screen, switch + ": a hit written after Escape")
                written = "\n".join(lines[:last - 1] + [ESCAPE_MESSAGE, ""]).encode()
            else:
                written = reference
            check(run_text(raw) == written, switch + ": the run wrote other text")
            check(PAUSE_PROMPT not in screen, switch + ": prompt left on the screen")
            check(not coloured_lines(pane), switch + ": colours not restored after the prompts")
            pane.check_mode_restored("after " + switch)
        finally:
            pane.close()


@case
def output_redirected_to_a_file_shows_no_prompt(trawl):
    table = [("/W0 /-EMPTY x y", 1), ("'/?'", 255), ("/P2 /W0 /-EMPTY x y", 1),
             ("/P2 /W0 hit h.txt", 0), ("/P /W hit '(h.txt ctl.txt)'", 0), ("/W hit ctl.txt", 0)]
    for arguments, expected in table:
        pane = Pane(trawl)
        try:
            pane.write_file("h.txt", numbered_hits(30))
            pane.write_file("ctl.txt", b"before\n" + CONTROL_LINE + b"\nafter\n")
            pane.run(arguments + " > out.txt")
            status = pane.wait_for_status()
            check(status == expected, "%s: status %d, not %d" % (arguments, status, expected))
            with open(pane.path("out.txt"), "rb") as f:
                written = f.read()
            reference = reference_output(trawl, shlex.split(arguments), pane.directory)
            check(written == reference, arguments + ": redirected bytes differ")
            searched_line = b"\n" + CONTROL_LINE + b"\n"
            check(("ctl.txt" in arguments) == (searched_line in written),
                  arguments + ": the searched line not written byte for byte")
            check(b"\x1b" not in written.replace(searched_line, b""),
                  arguments + ": escape sequence in the file")
            screen = pane.screen()
            check(all(prompt not in screen for prompt in [END_PROMPT, MORE_PROMPT, PAUSE_PROMPT]),
                  arguments + ": prompt shown")
            pane.check_mode_restored("after " + arguments)
        finally:
            pane.close()


@case
def a_run_into_a_pipe_leaves_the_terminal_alone(trawl):
    pane = Pane(trawl)
    fifo_fd = None
    try:
        pane.type_line("echo marker-line")
        pane.wait_for_text("marker-line")
        fifo = pane.path("pipe")
        os.mkfifo(fifo)
        # Held open for reading and writing, filled to its smallest size, the
        # pipe keeps trawl blocked in its last write: it has done everything
        # but the final flush and the restoring.
        fifo_fd = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
        fcntl.fcntl(fifo_fd, fcntl.F_SETPIPE_SZ, 4096)
        os.write(fifo_fd, b"\0" * 4096)
        pane.type_line("echo $$ > shell.pid")
        wait_until(lambda: os.path.exists(pane.path("shell.pid")), "the shell's pid")
        pane.run("'/?' > pipe")
        shell_pid = int(open(pane.path("shell.pid")).read())
        pid = wait_until(lambda: child_of(shell_pid), "trawl to start")
        wait_until(lambda: process_state(pid) == "S" and blocked_on_pipe(pid), "trawl to block")
        check(pane.mode() == pane.initial_mode, "terminal mode changed by a run into a pipe")
        for fd in os.listdir("/proc/%d/fd" % pid):
            if int(fd) > 2:
                target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
                check(not target.startswith("/dev/pts") and target != "/dev/tty",
                      "a run into a pipe opened a terminal: " + target)
        reference = reference_output(trawl, ["/?"], pane.directory)
        data = bytearray()

        def drained():
            try:
                data.extend(os.read(fifo_fd, 65536))
            except BlockingIOError:
                pass
            return len(data) >= 4096 + len(reference)
        wait_until(drained, "everything written into the pipe")
        status = pane.wait_for_status()
        check(status == 255, "status %d" % status)
        check(bytes(data[4096:]) == reference, "piped bytes differ")
        check("marker-line" in pane.screen(), "a run into a pipe cleared the screen")
        check(MORE_PROMPT not in pane.screen(), "prompt shown for a pipe")
        pane.check_mode_restored("after a run into a pipe")
    finally:
        if fifo_fd is not None:
            os.close(fifo_fd)
        pane.close()


def child_of(parent):
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == parent:
                return int(entry)
    return None


def process_state(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def blocked_on_pipe(pid):
    """Whether the process sleeps in a pipe write; a kernel that hides where
    processes sleep answers "0", and then sleeping has to do."""
    with open("/proc/%d/wchan" % pid) as f:
        where = f.read()
    return "pipe" in where or where == "0"


@case
def background_runs_are_never_stopped(trawl):
    pane = Pane(trawl)
    try:
        # tostop would stop a background job that writes to the terminal.
        pane.type_line("stty tostop; echo marker-line")
        # The echoed line itself, not the typed command that holds the text.
        wait_until(lambda: "marker-line" in pane.lines(), "stty to have run")
        pane.initial_mode = pane.mode()
        for arguments, expected in [("'/?' > out.txt", 255), ("/W0 /-EMPTY x y > out.txt", 1),
                                    ("/W0 /-EMPTY x y", 1)]:
            command = shlex.quote(trawl) + " " + arguments
            pane.type_line("%s & wait $!; echo \"<<status=$?>>\"" % command)
            status = pane.wait_for_status()
            check(status == expected, "%s &: status %d, not %d" % (arguments, status, expected))
            check("marker-line" in pane.screen(), arguments + " &: the screen was cleared")
            check("Stopped" not in pane.screen(), arguments + " &: stopped")
            pane.check_mode_restored("after " + arguments + " &")
            pane.type_line("clear; echo marker-line")
            wait_until(lambda: pane.lines()[0] == "marker-line", "a cleared screen")
    finally:
        pane.close()


@case
def ctrl_c_restores_the_terminal_and_ends_by_sigint(trawl):
    pane = Pane(trawl)
    try:
        # The shell drops the rest of a command line that Ctrl-C ended.
        pane.type_line(shlex.quote(trawl) + " /W0 /-EMPTY x y")
        pane.wait_for_text(END_PROMPT)
        pane.wait_for_key_mode()
        pane.keys("C-c")
        wait_until(lambda: pane.lines()[2].startswith("$"), "the shell after Ctrl-C")
        pane.type_line('echo "<<status=$?>>"')
        status = pane.wait_for_status()
        check(status == 130, "status %d after Ctrl-C" % status)
        pane.check_mode_restored("after Ctrl-C")
        check(colours_of(pane, "<<status=") == (None, None), "colours not restored")
    finally:
        pane.close()


@case
def ctrl_z_restores_the_mode_and_fg_sets_it_again(trawl):
    pane = Pane(trawl)
    try:
        pane.type_line(shlex.quote(trawl) + " /W0 /-EMPTY x y")
        pane.wait_for_text(END_PROMPT)
        pane.wait_for_key_mode()
        pane.keys("C-z")
        wait_until(lambda: pane.mode() == pane.initial_mode, "the mode back while stopped")
        pane.type_line("fg")
        pane.wait_for_key_mode()
        pane.keys("q")
        wait_until(lambda: pane.mode() == pane.initial_mode, "the mode back at the end")
        pane.type_line('echo "<<status=$?>>"')
        status = pane.wait_for_status()
        check(status == 1, "status %d after Ctrl-Z, fg and a key" % status)
    finally:
        pane.close()


@case
def ending_signals_restore_the_terminal(trawl):
    for name in ["SIGTERM", "SIGHUP", "SIGQUIT", "SIGABRT"]:
        number = getattr(signal, name)
        pane = Pane(trawl)
        try:
            pane.type_line("ulimit -c 0")
            command = "exec %s /W0 /-EMPTY x y" % shlex.quote(trawl)
            pane.type_line("sh -c 'echo $$ > trawl.pid; %s'; echo \"<<status=$?>>\"" % command)
            pane.wait_for_text(END_PROMPT)
            pane.wait_for_key_mode()
            pid = int(open(pane.path("trawl.pid")).read())
            os.kill(pid, number)
            status = pane.wait_for_status()
            check(status == 128 + number, "%s: status %d" % (name, status))
            pane.check_mode_restored("after " + name)
            check(colours_of(pane, "<<status=") == (None, None), name + ": colours not restored")
        finally:
            pane.close()


@case
def dumb_terminal_gets_no_escape_sequence(trawl):
    pane = Pane(trawl)
    try:
        pane.start_raw_capture()
        pane.run("'/?'", before="TERM=dumb ")
        pane.wait_for_text(MORE_PROMPT)
        pane.wait_for_key_mode()
        pane.keys("x")
        wait_until(lambda: PAGE_TWO_FIRST in pane.screen(), "page two")
        pane.wait_for_text(MORE_PROMPT)
        pane.keys("x")
        status = pane.wait_for_status()
        raw = pane.raw_output()
        start = raw.index(b"04/28/99")
        check(b"\x1b" not in raw[start:raw.index(b"<<status=", start)],
              "escape sequence written to a dumb terminal")
        check(status == 255, "status %d" % status)
        pane.check_mode_restored("on a dumb terminal")
    finally:
        pane.close()


@case
def no_color_suppresses_colour_sequences(trawl):
    pane = Pane(trawl)
    try:
        pane.start_raw_capture()
        pane.run("/W0 /-EMPTY x y", before="NO_COLOR=1 ")
        pane.wait_for_text(END_PROMPT)
        pane.keys("q")
        status = pane.wait_for_status()
        raw = pane.raw_output().decode("utf-8", "replace")
        run_bytes = raw[raw.index("Press any key"):]
        check(not SGR.search(run_bytes), "colour sequence written under NO_COLOR")
        check("\x1b[" in run_bytes, "the prompt was not removed by a cursor move")
        check(status == 1, "status %d" % status)
    finally:
        pane.close()


@case
def screen_rows_come_from_the_terminal(trawl):
    # rows of the pane, redirection, the page length that /P makes of them
    table = [(25, "", 24), (50, "", 49), (43, "", 42), (30, "", 24), (50, " > out.txt", 24),
             (24, "", 23), (10, "", 9)]
    for rows, redirection, expected in table:
        pane = Pane(trawl, rows=rows)
        try:
            pane.run("/P /DEBUG x y" + redirection + "; cat out.txt 2>/dev/null")
            pane.wait_for_status()
            expected_text = "DEBUG: /P= %d " % expected
            check(expected_text in pane.screen(),
                  "%d rows%s: %r not shown" % (rows, redirection, expected_text))
        finally:
            pane.close()


@case
def text_from_outside_cannot_drive_the_terminal(trawl):
    # A parameter with an escape sequence, a UTF-8 letter, a stray byte and an
    # encoded C1 control (CSI), echoed in the message about it.
    token = r"'/\033[31mRED\303\251\351\302\233'"
    # locale, the bytes written, a C1 control as the locale would read it
    table = [
        ("C.UTF-8", '"/\u2190[31mRED\u00e9\u0398\u252c\u00a2"'.encode(), b"\xc2\x9b"),
        ("C", b'"/?[31mRED\xc3\xa9\xe9\xc2?"', b"\x9b"),
    ]
    for locale, written, c1 in table:
        pane = Pane(trawl, rows=40)
        try:
            pane.start_raw_capture()
            pane.run('"$(printf %s)" x y' % token, before="LANG=%s " % locale)
            pane.wait_for_text(MORE_PROMPT)
            pane.keys("Escape")
            pane.wait_for_status()
            raw = pane.raw_output()
            check(b"Unexpected parameter " + written + b"\r\n" in raw,
                  locale + ": not written as %r" % written)
            check(b"\x1b[31m" not in raw, locale + ": the escape byte reached the terminal")
            check(c1 not in raw, locale + ": a C1 control reached the terminal")
            check(colours_of(pane, ESCAPE_MESSAGE) == (None, None), locale + ": colours changed")
        finally:
            pane.close()


@case
def control_bytes_in_a_hit_never_drive_the_terminal(trawl):
    # locale, the hit as the terminal gets it
    table = [
        ("C.UTF-8", "hit \u2190[31mRED\u2190[2J\u2022\u263a\t\u2302\u00e9\u0398\u252c\u00a2"
         "\u00a2 end".encode()),
        ("C", b"hit ?[31mRED?[2J??\t?\xc3\xa9\xe9\xc2?? end"),
    ]
    for locale, shown in table:
        pane = Pane(trawl)
        try:
            pane.write_file("ctl.txt", b"before\n" + CONTROL_LINE + b"\nafter\n")
            pane.start_raw_capture()
            pane.run("hit ctl.txt", before="LANG=%s " % locale)
            status = pane.wait_for_status()
            written = run_bytes(pane.raw_output())
            check(status == 0, "%s: status %d" % (locale, status))
            check(written.endswith(b"\r\n" + shown + b"\r\n"),
                  locale + ": hit written as %r" % written)
            for byte in [b"\x1b", b"\x07", b"\x9b", b"\x00"]:
                check(byte not in written, locale + ": %r reached the terminal" % byte)
            lines = pane.lines()
            check(lines[0].startswith("$ LANG="), locale + ": the screen was cleared")
            row = next((r for r, line in enumerate(lines) if "[31mRED" in line), None)
            check(row is not None and lines[row].startswith("hit ") and lines[row].endswith(" end"),
                  locale + ": the hit is not on the screen")
            check(lines[row + 1] == "<<status=0>>", locale + ": the hit is not one screen line")
            check(not coloured_lines(pane), locale + ": the hit changed the colours")
            pane.check_mode_restored("after a hit with control bytes under " + locale)
        finally:
            pane.close()


@case
def escape_typed_before_a_scan_stops_the_run_with_250(trawl):
    # The keys are typed while a loop holds the terminal, so they wait in
    # its input queue when trawl starts: the reader polls at the first line
    # of each file, so an x is taken (and dropped) in a.txt and the Escape
    # when big.txt begins.
    # keys typed ahead, arguments, the screen lines from the keys' echo on,
    # key at the end-of-run prompt
    table = [
        (["Escape"], "hit big.txt", ["^[", "--------- C:\\BIG.TXT", ESCAPE_MESSAGE], None),
        (["x", "Escape"], "/W hit '(a.txt big.txt)'",
         ["x^[", "--------- C:\\A.TXT", "hit in a", "hit again in a", "", "--------- C:\\BIG.TXT",
          ESCAPE_MESSAGE, END_PROMPT], "q"),
    ]
    for keys, arguments, shown, key in table:
        pane = Pane(trawl)
        try:
            pane.write_file("a.txt", b"hit in a\nnothing\nhit again in a\n")
            pane.write_file("big.txt", b"hit in big\n" * 200000)
            shown = list(shown)
            pane.run(arguments, before="while [ ! -e go ]; do sleep 0.01; done; ")
            pane.keys(*keys)
            pane.wait_for_text(shown[0])
            open(pane.path("go"), "w").close()
            if key is not None:
                pane.wait_for_text(END_PROMPT)
                lines = pane.lines()
                start = lines.index(shown[0])
                check(lines[start:start + len(shown)] == shown,
                      arguments + ": screen before the end-of-run prompt %r" % lines)
                pane.keys(key)
                shown[-1] = "<<status=250>>"
            else:
                shown.append("<<status=250>>")
            status = pane.wait_for_status()
            lines = pane.lines()
            start = lines.index(shown[0])
            check(lines[start:start + len(shown)] == shown, arguments + ": screen %r" % lines)
            check(status == 250, "%s: status %d, not 250" % (arguments, status))
            check(not coloured_lines(pane), arguments + ": colours not restored")
            pane.check_mode_restored("after Escape during a scan")
        finally:
            pane.close()


@case
def a_large_file_leaves_the_screen_legible(trawl):
    pane = Pane(trawl)
    try:
        # Every line trawl writes ends with a line end, so each scan begins at
        # column 1, where the reader shows no progress display.
        lines = [b"filler line %d\n" % number for number in range(300000)]
        for number in [0, 150000, 299999]:
            lines[number] = b"hit at line %d\n" % (number + 1)
        pane.write_file("big.txt", b"".join(lines))
        reference = reference_output(trawl, ["hit", "big.txt"], pane.directory)
        pane.start_raw_capture()
        pane.run("hit big.txt")
        status = pane.wait_for_status()
        written = run_bytes(pane.raw_output())
        check(status == 0, "status %d" % status)
        check(written == reference.replace(b"\n", b"\r\n"), "the run wrote %r" % written)
        screen = pane.lines()
        start = screen.index("hit at line 1") - 2
        check(screen[start:start + 6] == reference.decode().split("\n")[:5] + ["<<status=0>>"],
              "the screen is not legible")
        check(not coloured_lines(pane), "colours not restored")
        pane.check_mode_restored("after a large file")
    finally:
        pane.close()


@case
def a_closed_pipe_ends_the_run_by_sigpipe(trawl):
    for ignored in [False, True]:
        read_end, write_end = os.pipe()
        os.close(read_end)
        preexec = (lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)) if ignored else None
        result = subprocess.run([trawl, "/?"], stdout=write_end, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, preexec_fn=preexec,
                                start_new_session=True, timeout=WAIT_SECONDS)
        os.close(write_end)
        check(result.returncode == -signal.SIGPIPE,
              "SIGPIPE %s: ended with %d" % ("ignored" if ignored else "default",
                                               result.returncode))
        check(result.stderr == b"", "a closed pipe wrote to standard error")


@case
def a_failed_write_ends_the_run_with_255(trawl):
    with open("/dev/full", "wb") as full:
        result = subprocess.run([trawl, "/?"], stdout=full, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, start_new_session=True,
                                timeout=WAIT_SECONDS)
    check(result.returncode == 255, "ended with %d" % result.returncode)
    check(result.stderr.count(b"\n") == 1 and b"standard output" in result.stderr,
          "not one line on standard error: %r" % result.stderr)


# Glyphs of the PC character set for some codes, as a UTF-8 terminal shows them.
CODE_GLYPHS = {1: "\u263a", 3: "\u2665", 20: "\u00b6", 65: "A", 127: "\u2302",
               179: "\u2502", 201: "\u2554", 219: "\u2588"}


def code_cell(code):
    return " \\%03d &H%02X %s " % (code, code, CODE_GLYPHS.get(code, "")) if code in CODE_GLYPHS \
        else None


@case
def code_table_rows_stand_in_their_cells_as_glyphs(trawl):
    pane = Pane(trawl)
    try:
        pane.run("'/?HEX'")
        lines = pane.wait_for_text("--more--  The three-part table follows -- press any key")
        check("The following table shows the hexadecimal and decimal codes for all characters"
              in lines, "no introduction")
        pane.keys("x")
        for part in range(3):
            lines = pane.wait_for_text("--more--  -- press any key, Esc to abort")
            check(lines[0] == "\u250c" + "\u252c".join(["\u2500" * 13] * 5) + "\u2510",
                  "part %d: top border %r" % (part, lines[0]))
            check(lines[1] == ("\u2502 dec  hex ch " * 5) + "\u2502",
                  "part %d: headings %r" % (part, lines[1]))
            check(lines[2] == "\u251c" + "\u253c".join(["\u2500" * 13] * 5) + "\u2524",
                  "part %d: separator %r" % (part, lines[2]))
            for row in range(20):
                line = lines[3 + row]
                check(len(line.rstrip()) <= 71 and line.startswith("\u2502"),
                      "part %d row %d: %r" % (part, row, line))
                # Fixed widths: the glyph of code 179 is the bar itself.
                cells = [line[1 + 14 * k:14 + 14 * k] for k in range(5)]
                for column in range(5):
                    code = column * 20 + part * 100 + row
                    cell = code_cell(code)
                    if cell is not None:
                        check(cells[column] == cell, "code %d: cell %r" % (code, cells[column]))
                    elif code > 255:
                        check(cells[column].strip() == "", "code %d: not blank" % code)
                    else:
                        check(cells[column].startswith(" \\%03d &H%02X " % (code, code)),
                              "code %d: cell %r" % (code, cells[column]))
            check(lines[23].startswith("--more--  -- press any key"), "prompt not on row 24")
            pane.keys("x")
        lines = pane.wait_for_text("Note:  Special codes:")
        check("  Escape               \\027  &H1B" in lines, "special codes not shown")
        check(pane.wait_for_status() == 255, "the code table did not end with 255")
        pane.check_mode_restored("after the code table")
    finally:
        pane.close()


@case
def code_table_with_output_in_a_file_still_fills_the_screen(trawl):
    pane = Pane(trawl)
    try:
        pane.run("'/?HEX' > out.txt")
        check(pane.wait_for_status() == 255, "the code table did not end with 255")
        lines = pane.lines()
        # The rows of all three parts went to the screen, each over the last.
        check(any(line.startswith("\u2502 \\200 &HC8 ") for line in lines),
              "the last part's rows are not on the screen")
        with open(pane.path("out.txt"), "rb") as f:
            written = f.read()
        check(written.startswith(b"The following table shows"), "introduction not in the file")
        check(b"\xda" + b"\xc4" * 13 + b"\xc2" in written, "frame not in code page 437 bytes")
        check(b"\x1b" not in written and b"press any key" not in written,
              "prompt or escape sequence in the file")
        pane.check_mode_restored("after the code table into a file")
    finally:
        pane.close()


def write_slow_file(pane, name, first_line):
    """A file of 512 MiB whose first line is first_line and whose other lines
    SLOW_SEARCH scans one by one for seconds, finding nothing."""
    chunk = b"filler line of text\n" * 65536
    with open(pane.path(name), "wb") as f:
        f.write(first_line + b"\n")
        for _ in range(410):
            f.write(chunk)


# Column-bound items are tested on every line; none of them matches a filler.
SLOW_SEARCH = "/I hit OR fill 3 OR line 2 OR text 1"


def interrupt_and_read_status(pane):
    pane.keys("C-c")
    pane.type_line('echo "<<status=$?>>"')
    return pane.wait_for_status()


@case
def hits_show_while_the_scan_goes_on(trawl):
    # what is searched, the hit lines to be seen before the scan ends
    table = [("slow.txt", ["hit at the start"]),
             ("'(a.txt slow.txt)'", ["hit in a", "", "--------- C:\\SLOW.TXT", "hit at the start"])]
    for spec, shown in table:
        pane = Pane(trawl)
        try:
            pane.write_file("a.txt", b"hit in a\n")
            write_slow_file(pane, "slow.txt", b"hit at the start")
            pane.type_line("echo $$ > shell.pid")
            wait_until(lambda: os.path.exists(pane.path("shell.pid")), "the shell's pid")
            shell_pid = int(open(pane.path("shell.pid")).read())
            pane.type_line(shlex.quote(trawl) + " " + SLOW_SEARCH + " " + spec)
            lines = pane.wait_for_text(shown[-1])
            check(child_of(shell_pid) is not None, spec + ": the hits showed only at the end")
            start = lines.index(shown[0])
            check(lines[start:start + len(shown)] == shown, spec + ": screen %r" % lines)
            # Ctrl-C ends the scan that is still going on.
            status = interrupt_and_read_status(pane)
            check(status == 130, "%s: status %d" % (spec, status))
            pane.check_mode_restored("after Ctrl-C during a scan")
        finally:
            pane.close()


@case
def ctrl_c_writes_what_was_found_into_the_file(trawl):
    pane = Pane(trawl)
    try:
        pane.write_file("a.txt", b"hit in a\nnothing\n")
        write_slow_file(pane, "slow.txt", b"no match here")
        pane.type_line(shlex.quote(trawl) + " " + SLOW_SEARCH + " '(a.txt slow.txt)' > out.txt")
        # The scan of slow.txt has begun once its progress display is shown.
        pane.wait_for_key_mode()
        time.sleep(0.3)
        status = interrupt_and_read_status(pane)
        check(status == 130, "status %d, the scan was over" % status)
        with open(pane.path("out.txt"), "rb") as f:
            written = f.read()
        check(written == b"\n--------- C:\\A.TXT\nhit in a\n\n--------- C:\\SLOW.TXT\n",
              "the file holds %r" % written)
        pane.check_mode_restored("after Ctrl-C into a file")
    finally:
        pane.close()


@case
def a_prompt_is_written_again_after_ctrl_z_and_fg(trawl):
    # arguments, the prompt, its key, status
    table = [("/W0 /-EMPTY x y", END_PROMPT, "q", 1),
             ("/P4 hit h.txt", PAUSE_PROMPT, "x", 0)]
    for arguments, prompt, key, expected in table:
        pane = Pane(trawl)
        try:
            # Two hits: /P4 pauses once, before the first.
            pane.write_file("h.txt", numbered_hits(2))
            pane.type_line(shlex.quote(trawl) + " " + arguments)
            pane.wait_for_text(prompt)
            pane.wait_for_key_mode()
            pane.keys("C-z")
            wait_until(lambda: pane.mode() == pane.initial_mode, "the mode back while stopped")
            pane.type_line("clear")
            wait_until(lambda: prompt not in pane.screen(), "a cleared screen")
            pane.type_line("fg")
            lines = pane.wait_for_text(prompt)
            written = [line for line in lines if line]
            check(written[-1] == prompt, arguments + ": the prompt is not last: %r" % lines)
            check(colours_of(pane, prompt.strip()) == (97, 40),
                  arguments + ": prompt not bright white on black")
            pane.wait_for_key_mode()
            pane.keys(key)
            wait_until(lambda: pane.mode() == pane.initial_mode, "the mode back at the end")
            pane.type_line('echo "<<status=$?>>"')
            status = pane.wait_for_status()
            check(status == expected, "%s: status %d, not %d" % (arguments, status, expected))
            check(prompt not in pane.screen(), arguments + ": prompt left on the screen")
        finally:
            pane.close()


def prompt_remnants(lines):
    return [line for line in lines if "press any key" in line or "Esc to abort" in line
            or "-- More" in line or "to abort" in line]


@case
def a_prompt_wider_than_the_terminal_is_removed_row_by_row(trawl):
    # columns at the start, columns while the prompt waits
    for columns, narrowed in [(30, None), (80, 30), (20, None)]:
        pane = Pane(trawl, columns=columns)
        try:
            pane.write_file("h.txt", numbered_hits(6))
            pane.run("/P4 hit h.txt")
            wait_until(lambda: prompt_remnants(pane.lines()), "the pause prompt")
            pane.wait_for_key_mode()
            if narrowed is not None:
                pane.tmux("resize-window", "-t", "test", "-x", str(narrowed))
                wait_until(lambda: len(pane.lines()[0]) <= narrowed and
                           prompt_remnants(pane.lines()), "the narrowed window")
            before = [line for line in pane.lines() if not prompt_remnants([line])]
            pane.keys("x")
            wait_until(lambda: "hit 3" in pane.screen(), "the next page")
            wait_until(lambda: prompt_remnants(pane.lines()), "the second pause")
            pane.keys("x")
            status = pane.wait_for_status()
            lines = pane.lines()
            check(status == 0, "%d columns: status %d" % (columns, status))
            check(not prompt_remnants(lines), "%d columns: prompt left: %r" % (columns, lines))
            hits = [line for line in lines if line.startswith("hit ")]
            check(hits == ["hit %d" % n for n in range(1, 7)],
                  "%d columns: hits on the screen %r (before the key: %r)" % (columns, hits,
                                                                            before))
            pane.check_mode_restored("after a wide prompt")
        finally:
            pane.close()


def pause_points(lines, page, width):
    """The output lines (counted from 1) before which a /P pause comes: when
    the rows counted reach the page less 1, a line counting one row per width
    columns and one more."""
    count, points = 0, []
    for number, line in enumerate(lines, 1):
        count += len(line) // width + 1
        if count >= page - 1:
            points.append(number)
            count = 0
    return points


@case
def small_terminals_pause_before_lines_scroll_away(trawl):
    # rows, columns, lines of the file, the page length of /P; a pause before
    # the first output line shows the command line above it, which is not
    # compared
    long_hit = b"hit " + b"y" * 56
    table = [(10, 80, numbered_hits(20), 9),
             (2, 80, numbered_hits(3), 1),
             # 60-character lines count 3 rows of 30 columns (not 1 of 80).
             (25, 30, b"\n".join([long_hit] * 16) + b"\n", 24)]
    for rows, columns, data, page in table:
        pane = Pane(trawl, rows=rows, columns=columns)
        try:
            pane.write_file("h.txt", data)
            reference = reference_output(trawl, ["hit", "h.txt"], pane.directory)
            lines = reference.decode().split("\n")[:-1]
            pane.run("/P hit h.txt")
            above = answer_pauses(pane, ["x"], columns)
            status = pane.wait_for_status()
            check(status == 0, "%dx%d: status %d" % (rows, columns, status))
            pauses = pause_points(lines, page, columns)
            # The row above a prompt shows the end of a wrapped line.
            wanted = [lines[line - 2][(len(lines[line - 2]) - 1) // columns * columns:]
                      for line in pauses if line > 1]
            above = above[1:] if pauses[0] == 1 else above
            check(above == wanted, "%dx%d: pauses after %r, not after %r" % (rows, columns,
                                                                            above, wanted))
        finally:
            pane.close()


@case
def flow_control_is_off_while_trawl_owns_the_terminal(trawl):
    pane = Pane(trawl)
    try:
        check(pane.initial_mode[0] & termios.IXON, "the shell's terminal has no flow control")
        pane.run("/W0 /-EMPTY x y")
        pane.wait_for_text(END_PROMPT)
        pane.wait_for_key_mode()
        check(not pane.mode()[0] & termios.IXON, "flow control on at the prompt")
        # Ctrl-S is a key at the prompt, so the terminal never freezes.
        pane.keys("C-s")
        status = pane.wait_for_status()
        check(status == 1, "status %d after Ctrl-S" % status)
        pane.check_mode_restored("after Ctrl-S")
    finally:
        pane.close()


@case
def own_texts_under_an_eight_bit_locale_show_what_it_has(trawl):
    pane = Pane(trawl)
    try:
        pane.start_raw_capture()
        pane.run("'/?HEX'", before="LANG=C ")
        lines = pane.wait_for_text("--more--  The three-part table follows -- press any key")
        pane.keys("x")
        lines = pane.wait_for_text("--more--  -- press any key, Esc to abort")
        # The C locale has no line-drawing characters: the frame shows '?'.
        check(lines[0] == "?" * 71, "top border %r" % lines[0])
        check(lines[1] == ("? dec  hex ch " * 5) + "?", "headings %r" % lines[1])
        pane.keys("Escape")
        pane.wait_for_status()
        written = run_bytes(pane.raw_output())
        check(not any(byte >= 0x80 for byte in written), "a byte from 128 up was written")
    finally:
        pane.close()


@case
def standard_error_on_the_terminal_is_made_safe(trawl):
    # An unknown switch holding an escape sequence, with standard output in a
    # file: the message reaches the terminal on standard error.
    pane = Pane(trawl)
    try:
        pane.start_raw_capture()
        pane.run(r'"$(printf "/\033[31mRED")" x y > out.txt')
        status = pane.wait_for_status()
        written = run_bytes(pane.raw_output())
        check(status == 255, "status %d" % status)
        check(b'trawl: Unexpected parameter "/\xe2\x86\x90[31mRED"\r\n' in written,
              "the message on standard error is %r" % written)
        check(b"\x1b" not in written, "an escape byte reached the terminal")
        check(not coloured_lines(pane), "the colours changed")
    finally:
        pane.close()


if __name__ == "__main__":
    sys.exit(main(__doc__.split("\n")[0], ("tmux", "dash")))

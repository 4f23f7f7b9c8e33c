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

import argparse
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
import traceback

WAIT_SECONDS = 5.0
POLL_SECONDS = 0.01
MORE_PROMPT = "-- more -- -- press any key, Esc to abort"
END_PROMPT = " Press any key to continue"
PAGE_ONE_FIRST = "TRAWL" + " " * 54 + "Last revised 04/28/99"
PAGE_ONE_LAST = "    be used.  Defaults to /LINES=1-9999999"
PAGE_TWO_FIRST = "  line1-line2  says to take from line line1 through line2 (also line1/line2)"
PAGE_THREE_FIRST = "for search, the syntax is:"
ESCAPE_MESSAGE = "Escape pressed.  Aborting..."
STATUS = re.compile(r"<<status=(\d+)>>")
RAW_STATUS = re.compile(rb"<<status=\d+>>")
SGR = re.compile(r"\x1b\[([0-9;]*)m")

CASES = {}
# The screen of the pane closed last, shown when a case fails.
last_screen = []


def case(function):
    CASES[function.__name__] = function
    return function


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(probe, what):
    """Calls probe until it answers something true; fails after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(POLL_SECONDS)


class Pane:
    """One tmux pane running an interactive dash in a work directory."""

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
            "env -i PATH=/usr/bin:/bin HOME={home} LANG=C.UTF-8 TERM=tmux-256color"
            " PS1='$ ' /bin/dash -i"
        ).format(home=shlex.quote(self.directory))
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
    """What trawl writes with standard output in a file and no terminal."""
    with tempfile.TemporaryFile() as out:
        subprocess.run([trawl] + arguments, cwd=directory, stdout=out, stdin=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, start_new_session=True, timeout=WAIT_SECONDS)
        out.seek(0)
        return out.read()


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
    ]
    for arguments, key, expected in table:
        pane = Pane(trawl)
        try:
            pane.start_raw_capture()
            pane.run(arguments)
            if key is not None:
                lines = pane.wait_for_text(END_PROMPT)
                check(not any(MORE_PROMPT[10:] in line for line in lines),
                      arguments + ": the end-of-run prompt has a hint")
                # The NUL character shows as a blank cell at column 1.
                check(END_PROMPT in lines, arguments + ": prompt not at column 1")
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
def output_redirected_to_a_file_shows_no_prompt(trawl):
    for arguments, expected in [("/W0 /-EMPTY x y", 1), ("'/?'", 255), ("/P2 /W0 /-EMPTY x y", 1)]:
        pane = Pane(trawl)
        try:
            pane.run(arguments + " > out.txt")
            status = pane.wait_for_status()
            check(status == expected, "%s: status %d, not %d" % (arguments, status, expected))
            with open(pane.path("out.txt"), "rb") as f:
                written = f.read()
            reference = reference_output(trawl, shlex.split(arguments), pane.directory)
            check(written == reference, arguments + ": redirected bytes differ")
            check(b"\x1b" not in written, arguments + ": escape sequence in the file")
            check(END_PROMPT not in pane.screen() and MORE_PROMPT not in pane.screen(),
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
        pane.wait_for_text("marker-line")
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
    table = [(25, "", 24), (50, "", 49), (43, "", 42), (30, "", 24), (50, " > out.txt", 24)]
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--trawl", help="the trawl program")
    parser.add_argument("--list", action="store_true", help="list the cases")
    parser.add_argument("cases", nargs="*")
    options = parser.parse_args()
    if options.list:
        print("\n".join(CASES))
        return 0
    if not options.trawl:
        parser.error("--trawl is needed")
    for tool in ["tmux", "dash"]:
        if shutil.which(tool) is None:
            print("FAILED: %s not found (Debian package %s)" % (tool, tool))
            return 1
    trawl = os.path.abspath(options.trawl)
    names = options.cases or list(CASES)
    unknown = [name for name in names if name not in CASES]
    if unknown:
        parser.error("unknown cases: " + " ".join(unknown))
    passed = failed = 0
    for name in names:
        started = time.monotonic()
        try:
            CASES[name](trawl)
            passed += 1
            print("ok     %s (%.1f s)" % (name, time.monotonic() - started))
        except Exception as error:  # every failure is reported, none stops the rest
            failed += 1
            print("FAILED %s: %s" % (name, error))
            print("  last screen:\n  | " + "\n  | ".join(last_screen).rstrip())
            if not isinstance(error, Failure):
                traceback.print_exc()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

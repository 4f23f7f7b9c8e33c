#!/usr/bin/env python3
"""Runs end-to-end cases of the built trawl program and compares, byte for
byte, what it writes to standard output, to standard error where a case
states it, and its exit status.

A case file holds cases one after another:

    # a comment line
    case: short name of the case
    args: /N hello '*.TXT'          (shell words, split like a POSIX shell)
    env: NAME=value                 (any number; added to the fixed environment)
    file: SUB/A.TXT                 (a file in drive C:, content lines follow)
    |a line of text                 (the text and a line feed)
    ~bytes\\x00with\\tescapes        (Python escapes, then a line feed)
    =bytes without a line feed\\r    (Python escapes, no line feed)
    mode: SUB/A.TXT 0444            (chmod after the files are written)
    dir: EMPTYDIR                   (an empty directory)
    *25000:x                        (Python escapes, repeated 25000 times, no line feed)
    link: NAME -> TARGET            (a symbolic link)
    fifo: NAME                      (a named pipe)
    status: 1
    posix-only: why                 (the case is skipped by a Windows run)
    attrib: NAME +R +H +S           (Windows attributes, set by attrib)
    windows-only: why               (the case is skipped by a POSIX run)
    stdout:
    |expected line
    @usage                          (the whole usage screen)
    ?[0-2][0-9]:[0-5][0-9] ...      (a regular expression for one whole line)
    stderr:                         (optional: without it standard error is not
    |trawl: expected line            compared; content lines as in a file)

Each case runs in a new temporary directory, which is both the current
directory and drive C: (TRAWL_DRIVES=C=<dir>), with standard input from
/dev/null, standard output redirected to a file, in a new session without a
controlling terminal, and with a fixed environment: LANG=C, and no TRAWL, QX
or NO_COLOR from outside. In args, env values and the expected standard
error, {root} is the temporary directory's path.

With --windows LAUNCHER, the cases run trawl.exe under Wine instead: the
temporary directory is drive C: of the Wine prefix in WINEPREFIX (its link in
dosdevices points there for the case), the command line is the program name
and the command tail that the POSIX build makes of the arguments, set as it is
through the launcher, and Wine runs under LANG=C.UTF-8. The line ends that
TRAWL writes are CR LF there: the line end of each expected "|", "~" and "?"
line and of the usage screen; the bytes within the lines stay as they are.
Cases that need what only POSIX has (modes, named pipes, symbolic links,
TRAWL_DRIVES) carry a posix-only reason and are skipped; cases of the file
system's own attributes (attrib) carry a windows-only one. Expected
standard error gets CR LF line ends too.
"""

import argparse
import contextlib
import warnings
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

warnings.filterwarnings("ignore", category=DeprecationWarning)
HERE = Path(__file__).resolve().parent
USAGE = (HERE / "usage.txt").read_bytes()


def decode(text):
    """The bytes of a text written with Python's backslash escapes."""
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1")


class Case:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.args = []
        self.env = {}
        self.files = {}
        self.modes = []
        self.dirs = []
        self.links = []
        self.fifos = []
        self.status = None
        self.stdout = b""
        # The expected standard error; None when the case does not state it.
        self.stderr = None
        # The expected output as a regular expression when a line is a pattern.
        self.pattern = None
        self.posix_only = None
        self.windows_only = None
        self.attributes = []


def content_line(line, line_end=b"\n"):
    """The bytes of a content line, or None when the line is no content line;
    line_end is what ends a "|" or "~" line."""
    if line.startswith("|"):
        return line[1:].encode("latin-1") + line_end
    if line.startswith("~"):
        return decode(line[1:]) + line_end
    if line.startswith("="):
        return decode(line[1:])
    if line == "@usage":
        return USAGE.replace(b"\n", line_end)
    if line.startswith("*") and ":" in line:
        count, _, text = line[1:].partition(":")
        if count.isdigit():
            return decode(text) * int(count)
    return None


def parse(path, trawl_line_end=b"\n"):
    """The cases of a file; trawl_line_end is the line end that TRAWL writes."""
    cases = []
    case = None
    target = None  # where content lines go: ("file", name) or ("stdout", None)
    for number, raw in enumerate(path.read_text(encoding="latin-1").split("\n"), 1):
        line = raw.rstrip("\r")
        where = f"{path.name}:{number}"
        if line.startswith("?") and case is not None and target == ("stdout", None):
            if case.pattern is None:
                case.pattern = re.escape(case.stdout)
            case.pattern += line[1:].encode("latin-1") + re.escape(trawl_line_end)
            case.stdout += line[1:].encode("latin-1") + trawl_line_end
            continue
        data = content_line(line, trawl_line_end if target and target[0] != "file" else b"\n")
        if data is not None:
            if case is None or target is None:
                raise SystemExit(f"{where}: content outside a file, stdout or stderr section")
            if target[0] == "file":
                case.files[target[1]] += data
            elif target[0] == "stderr":
                case.stderr += data
            else:
                case.stdout += data
                if case.pattern is not None:
                    case.pattern += re.escape(data)
            continue
        if not line.strip() or line.startswith("#"):
            continue
        key, _, value = line.partition(":")
        value = value.strip()
        if key == "case":
            case = Case(value, where)
            cases.append(case)
            target = None
            continue
        if case is None:
            raise SystemExit(f"{where}: a case must begin with 'case:'")
        target = None
        if key == "args":
            case.args = shlex.split(value)
        elif key == "env":
            name, _, setting = value.partition("=")
            case.env[name] = setting
        elif key == "file":
            case.files[value] = b""
            target = ("file", value)
        elif key == "mode":
            name, mode = value.rsplit(" ", 1)
            case.modes.append((name, int(mode, 8)))
        elif key == "dir":
            case.dirs.append(value)
        elif key == "link":
            name, _, link_target = value.partition(" -> ")
            case.links.append((name, link_target))
        elif key == "fifo":
            case.fifos.append(value)
        elif key == "status":
            case.status = int(value)
        elif key == "stdout":
            target = ("stdout", None)
        elif key == "posix-only":
            case.posix_only = value
        elif key == "windows-only":
            case.windows_only = value
        elif key == "attrib":
            name, _, flags = value.partition(" ")
            case.attributes.append((name, flags.split()))
        elif key == "stderr":
            case.stderr = b""
            target = ("stderr", None)
        else:
            raise SystemExit(f"{where}: unknown key {key!r}")
    for case in cases:
        if case.status is None:
            raise SystemExit(f"{case.where}: case {case.name!r} has no status")
    return cases


def run_posix(trawl, root, args, case_env):
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "C",
        "HOME": str(root),
        "TRAWL_DRIVES": f"C={root}",
    }
    env.update(case_env)
    return run_program([trawl] + args, root, env)


def run_program(command, root, env):
    """Runs a program on the case's folder: its status, standard output and
    standard error."""
    with tempfile.TemporaryFile() as out:
        completed = subprocess.run(
            command,
            cwd=root,
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=out,
            stderr=subprocess.PIPE,
            start_new_session=True,
            timeout=60,
        )
        out.seek(0)
        return completed.returncode, out.read(), completed.stderr


class WineRunner:
    """Runs trawl.exe under Wine, drive C: of the prefix being the case's
    folder. Once C: points elsewhere, Wine finds its own DLLs no more; they
    are linked beside the program. One waiting launcher keeps Wine's services
    up, so that they do not start anew, in the case's C:, for every case."""

    def __init__(self, trawl, launcher):
        self.prefix = Path(os.environ["WINEPREFIX"])
        self.drive_c = self.prefix / "dosdevices" / "c:"
        self.wine_c = os.readlink(self.drive_c)
        self.env = {
            name: value
            for name, value in os.environ.items()
            if name.startswith("WINE") or name == "PATH"
        }
        self.env["LANG"] = "C.UTF-8"
        self.env.pop("DISPLAY", None)
        self.bin = Path(tempfile.mkdtemp(prefix="trawl-wine-"))
        for dll in (self.prefix / "drive_c" / "windows" / "system32").glob("*.dll"):
            (self.bin / dll.name).symlink_to(dll.resolve())
        for program in (trawl, launcher):
            (self.bin / Path(program).name).symlink_to(Path(program).resolve())
        self.trawl = Path(trawl).name
        self.launcher = str(self.bin / Path(launcher).name)
        # Wine's server and services, once started, keep the standard streams
        # they were started with: they get none of a case's.
        quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
                 "stderr": subprocess.DEVNULL, "env": self.env}
        subprocess.run(["wineserver", "-p"], timeout=60, **quiet)
        self.keeper = subprocess.Popen(["wine", self.launcher], **quiet)
        subprocess.run(["wine", str(self.bin / self.trawl), "/?"], timeout=60, **quiet)

    def close(self):
        self.point_c_at(self.wine_c)
        self.keeper.terminate()
        self.keeper.wait()
        for entry in self.bin.iterdir():
            entry.unlink()
        self.bin.rmdir()

    def point_c_at(self, target):
        link = self.drive_c.with_name("c:.new")
        if link.is_symlink():
            link.unlink()
        link.symlink_to(target)
        link.replace(self.drive_c)

    def set_attributes(self, root, name, flags):
        """Runs Wine's attrib, which needs Wine's own C:, on the file by its
        path on Z:."""
        self.point_c_at(self.wine_c)
        path = "Z:" + str(root / name).replace("/", "\\")
        subprocess.run(["wine", "attrib"] + flags + [path], env=self.env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)

    def __call__(self, trawl, root, args, case_env):
        self.point_c_at(root)
        env = dict(self.env)
        env.update(case_env)
        tail = command_tail(args)
        env["TRAWL_COMMAND_LINE"] = self.trawl + tail
        program = "Z:" + str(self.bin / self.trawl).replace("/", "\\")
        return run_program(["wine", self.launcher, program], root, env)


def command_tail(args):
    """The command tail of the POSIX build: each argument after a blank, one
    that is empty or holds a blank quoted."""
    tail = ""
    for arg in args:
        if arg == "" or " " in arg:
            quote = "'" if '"' in arg else '"'
            arg = quote + arg + quote
        tail += " " + arg
    return tail


def run_case(trawl, case, runner=run_posix):
    with tempfile.TemporaryDirectory(prefix="trawl-e2e-") as tmp:
        root = Path(tmp).resolve()
        for name in case.dirs:
            (root / name).mkdir(parents=True, exist_ok=True)
        for name, data in case.files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        for name, target in case.links:
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            os.symlink(target.replace("{root}", str(root)), path)
        for name in case.fifos:
            os.mkfifo(root / name)
        for name, mode in case.modes:
            os.chmod(root / name, mode)
        for name, flags in case.attributes:
            runner.set_attributes(root, name, flags)
        env = {name: value.replace("{root}", str(root)) for name, value in case.env.items()}
        args = [a.replace("{root}", str(root)) for a in case.args]
        status, stdout, stderr = runner(trawl, root, args, env)
        for name, _ in case.modes:
            os.chmod(root / name, 0o755 if (root / name).is_dir() else 0o644)
        expected_stderr = None
        if case.stderr is not None:
            expected_stderr = case.stderr.replace(b"{root}", str(root).encode())
    problems = []
    if status != case.status:
        problems.append(f"status {status}, expected {case.status}")
    if case.pattern is not None:
        if not re.fullmatch(case.pattern, stdout, re.DOTALL):
            problems.append(describe_difference(stdout, case.stdout))
    elif stdout != case.stdout:
        problems.append(describe_difference(stdout, case.stdout))
    if expected_stderr is not None and stderr != expected_stderr:
        problems.append(f"stderr {stderr!r}, expected {expected_stderr!r}")
    elif problems and stderr:
        problems.append(f"stderr: {stderr!r}")
    return problems


def describe_difference(actual, expected):
    got = actual.split(b"\n")
    want = expected.split(b"\n")
    for index, (a, e) in enumerate(zip(got, want)):
        if a != e:
            return f"stdout line {index + 1}: got {a!r}, expected {e!r}"
    if len(got) > len(want):
        return f"stdout has extra lines from {len(want)}: {got[len(want) - 1:][:3]!r}"
    return f"stdout ends early at line {len(got)}; missing {want[len(got) - 1:][:3]!r}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--trawl", required=True)
    parser.add_argument("--windows", metavar="LAUNCHER", help="run trawl.exe under Wine")
    parser.add_argument("case_files", nargs="+", type=Path)
    options = parser.parse_args()
    options.trawl = str(Path(options.trawl).resolve())
    passed = failed = skipped = 0
    with contextlib.ExitStack() as stack:
        runner = run_posix
        if options.windows:
            runner = WineRunner(options.trawl, options.windows)
            stack.callback(runner.close)
        line_end = b"\r\n" if options.windows else b"\n"
        for path in options.case_files:
            for case in parse(path, line_end):
                reason = case.posix_only if options.windows else case.windows_only
                if reason:
                    skipped += 1
                    print(f"SKIP {case.where} {case.name}: {reason}")
                    continue
                problems = run_case(options.trawl, case, runner)
                if problems:
                    failed += 1
                    print(f"FAIL {case.where} {case.name}")
                    for problem in problems:
                        print(f"    {problem}")
                else:
                    passed += 1
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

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
"""

import argparse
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


def content_line(line):
    """The bytes of a content line, or None when the line is no content line."""
    if line.startswith("|"):
        return line[1:].encode("latin-1") + b"\n"
    if line.startswith("~"):
        return decode(line[1:]) + b"\n"
    if line.startswith("="):
        return decode(line[1:])
    if line == "@usage":
        return USAGE
    if line.startswith("*") and ":" in line:
        count, _, text = line[1:].partition(":")
        if count.isdigit():
            return decode(text) * int(count)
    return None


def parse(path):
    cases = []
    case = None
    target = None  # where content lines go: ("file", name) or ("stdout", None)
    for number, raw in enumerate(path.read_text(encoding="latin-1").split("\n"), 1):
        line = raw.rstrip("\r")
        where = f"{path.name}:{number}"
        if line.startswith("?") and case is not None and target == ("stdout", None):
            if case.pattern is None:
                case.pattern = re.escape(case.stdout)
            case.pattern += line[1:].encode("latin-1") + b"\n"
            case.stdout += line[1:].encode("latin-1") + b"\n"
            continue
        data = content_line(line)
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
        elif key == "stderr":
            case.stderr = b""
            target = ("stderr", None)
        else:
            raise SystemExit(f"{where}: unknown key {key!r}")
    for case in cases:
        if case.status is None:
            raise SystemExit(f"{case.where}: case {case.name!r} has no status")
    return cases


def run_case(trawl, case):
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
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C",
            "HOME": str(root),
            "TRAWL_DRIVES": f"C={root}",
        }
        for name, value in case.env.items():
            env[name] = value.replace("{root}", str(root))
        args = [a.replace("{root}", str(root)) for a in case.args]
        with tempfile.TemporaryFile() as out:
            completed = subprocess.run(
                [trawl] + args,
                cwd=root,
                env=env,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=subprocess.PIPE,
                start_new_session=True,
                timeout=60,
            )
            out.seek(0)
            stdout = out.read()
        for name, _ in case.modes:
            os.chmod(root / name, 0o755 if (root / name).is_dir() else 0o644)
        expected_stderr = None
        if case.stderr is not None:
            expected_stderr = case.stderr.replace(b"{root}", str(root).encode())
    problems = []
    if completed.returncode != case.status:
        problems.append(f"status {completed.returncode}, expected {case.status}")
    if case.pattern is not None:
        if not re.fullmatch(case.pattern, stdout, re.DOTALL):
            problems.append(describe_difference(stdout, case.stdout))
    elif stdout != case.stdout:
        problems.append(describe_difference(stdout, case.stdout))
    if expected_stderr is not None and completed.stderr != expected_stderr:
        problems.append(f"stderr {completed.stderr!r}, expected {expected_stderr!r}")
    elif problems and completed.stderr:
        problems.append(f"stderr: {completed.stderr!r}")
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
    parser.add_argument("case_files", nargs="+", type=Path)
    options = parser.parse_args()
    options.trawl = str(Path(options.trawl).resolve())
    passed = failed = 0
    for path in options.case_files:
        for case in parse(path):
            problems = run_case(options.trawl, case)
            if problems:
                failed += 1
                print(f"FAIL {case.where} {case.name}")
                for problem in problems:
                    print(f"    {problem}")
            else:
                passed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

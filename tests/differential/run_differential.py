#!/usr/bin/env python3
"""Runs the same searches through the scan of one file after another
(TRAWL_THREADS=1) and through the scans on threads, with large files cut into
parts at many sizes (TRAWL_SPLIT_BYTES, TRAWL_PART_BYTES), and expects the
same bytes on standard output and standard error and the same exit status
from every run.

The files are generated from a seed: every end-of-line kind, lines around the
reader's block and window sizes (12000 and 24000 bytes), end-of-file marks,
empty files, a named pipe that cannot be opened, lists that name missing
files, and a tree for /S.

  tests/differential/run_differential.py --trawl PATH [--seed N] [--quick]
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile

WORDS = [b"alpha", b"omega", b"ERROR", b"hit", b"Hit", b"warning", b"x", b"the", b"filler",
         b"\xe9t\xe9", b"\x1a", b"\t"]
# The end-of-line sequences whose kind the reader takes from the first block.
ENDINGS = {"lf": b"\n", "crlf": b"\r\n", "cr": b"\r", "crxlf": b"\r\r\n", "none": b""}


def text_line(rng, length):
    parts = []
    size = 0
    while size < length:
        word = rng.choice(WORDS)
        parts.append(word)
        size += len(word) + 1
    return b" ".join(parts)[:length]


def lines_file(rng, ending, count, long_every=0, long_sizes=()):
    out = []
    for number in range(count):
        if long_every and number % long_every == long_every - 1:
            out.append(text_line(rng, rng.choice(long_sizes)))
        elif rng.random() < 0.05:
            out.append(b"")
        else:
            out.append(text_line(rng, rng.randint(1, 120)))
    eol = ENDINGS[ending]
    if ending == "none":
        # No end of line in the first block: the reader cuts at the carriage
        # return, which appears only later.
        return b"x" * 13000 + b"\r".join(out)
    return eol.join(out) + eol


def mixed_file(rng, count):
    """Lines ended by any sequence, so that the kind of the first block meets
    the bytes of the others."""
    out = bytearray()
    for _ in range(count):
        out += text_line(rng, rng.randint(0, 80))
        out += rng.choice([b"\n", b"\r\n", b"\r", b"\r\r\n", b"\n\r", b"\r\r"])
    return bytes(out)


def grid_file(rng, ending, before):
    """A line of 12006 bytes with its end of line that starts before bytes
    before the end of the reader's second block: it reaches the window's
    limit only when it starts less than 6 bytes before."""
    eol = ENDINGS[ending]
    start = 24000 - before
    head = bytearray()
    while len(head) < start - 200:
        head += text_line(rng, rng.randint(1, 100)) + eol
    head += b"y" * (start - len(head) - len(eol)) + eol
    return bytes(head) + text_line(rng, 12006 - len(eol)) + eol + lines_file(rng, ending, 3000)


def generate(root, rng):
    files = {}
    for ending in ["lf", "crlf", "cr", "crxlf"]:
        files[f"big/{ending}.txt"] = lines_file(rng, ending, 9000)
        files[f"big/{ending}long.txt"] = lines_file(
            rng, ending, 3000, long_every=97,
            long_sizes=(5000, 9000, 11000, 11998, 11999, 12000, 12001, 12002, 12010))
        files[f"big/{ending}mark.txt"] = lines_file(rng, ending, 4000) + b"\x1a"
    for before in (0, 1, 5, 6, 7, 40):
        files[f"big/grid{before}.txt"] = grid_file(rng, "lf", before)
        files[f"big/gridw{before}.txt"] = grid_file(rng, "crlf", before)
    files["big/none.txt"] = lines_file(rng, "none", 3000)
    files["big/mixed.txt"] = mixed_file(rng, 20000)
    # A line that reaches the window's limit somewhere in the middle.
    files["big/toolong.txt"] = (lines_file(rng, "lf", 2000) + text_line(rng, 30000) + b"\n" +
                                lines_file(rng, "lf", 2000))
    files["big/lastline.txt"] = lines_file(rng, "crlf", 5000) + b"last hit without an end"
    files["big/markline.txt"] = lines_file(rng, "lf", 3000).replace(b"\n", b"\x1a\n", 500)
    files["big/empty.txt"] = b""
    for number in range(60):
        directory = ["tree", "tree/sub", "tree/sub/deeper", "tree/other"][number % 4]
        kind = rng.choice(["lf", "crlf", "cr", "lf", "lf"])
        count = rng.choice([0, 1, 3, 50, 400, 2000])
        data = lines_file(rng, kind, count) if count else b""
        if number % 13 == 0:
            data += b"\x1a"
        files[f"{directory}/f{number:02d}.txt"] = data
    files["tree/lonely.dat"] = b"hit alpha\n"
    files["list.txt"] = b"big\\lf.txt\r\nnothere.txt\r\n; a comment\r\ntree\\sub\\*.txt\r\n" \
                        b"big\\pipe.txt\r\nbig\\empty.txt\r\n"
    for name, data in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    os.mkfifo(os.path.join(root, "big", "pipe.txt"))


QUERIES = [
    ["hit"],
    ["/I", "hit"],
    ["/N", "ERROR"],
    ["/C", "alpha"],
    ["/V", "/N", "the"],
    ["/-EMPTY", "/C", "omega"],
    ["/-EMPTY", "/N", "/I", "warning"],
    ["alpha", "AND", "omega"],
    ["/N", "alpha", "OR", "x"],
    ["/N", "NOT", "the"],
    ["/LINES", "10-900", "/N", "hit"],
    ["/LINES", "1-5", "2000", "/C", "x"],
    ["/N", "&H1A"],
    ["/N", "/FILTER", "hit"],
    ["/DEBUG", "/N", "filler"],
]

TARGETS = [
    ["big\\*.txt"],
    ["(big\\lf.txt big\\cr.txt nothere.txt big\\crxlflong.txt)"],
    ["@list.txt"],
    ["/S", "tree\\*.txt"],
    ["/ATTR=ALL", "big\\*.*"],
]

# The parallel runs: thread counts, and the sizes of the cut of large files.
SETTINGS = [
    {"TRAWL_THREADS": "4"},
    {"TRAWL_THREADS": "2", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "301"},
    {"TRAWL_THREADS": "3", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "1777"},
    {"TRAWL_THREADS": "3", "TRAWL_SPLIT_BYTES": "1000", "TRAWL_PART_BYTES": "4096"},
    {"TRAWL_THREADS": "8", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "11999"},
    {"TRAWL_THREADS": "5", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "12000"},
    {"TRAWL_THREADS": "6", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "24001"},
    {"TRAWL_THREADS": "7", "TRAWL_SPLIT_BYTES": "50000", "TRAWL_PART_BYTES": "65536"},
    {"TRAWL_THREADS": "16", "TRAWL_SPLIT_BYTES": "1", "TRAWL_PART_BYTES": "100003"},
]
QUICK_SETTINGS = [SETTINGS[0], SETTINGS[2], SETTINGS[4]]


def run(trawl, root, query, target, extra):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C",
           "TRAWL_DRIVES": "C=" + root}
    for name in ("TSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    env.update(extra)
    words = target
    arguments = [trawl, "/INULL"] + words[:-1] + query + [words[-1]]
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(arguments, cwd=root, env=env, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.PIPE, start_new_session=True, timeout=120)
        out.seek(0)
        return done.returncode, out.read(), done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--trawl", required=True)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--quick", action="store_true")
    options = parser.parse_args()
    trawl = os.path.abspath(options.trawl)
    settings = QUICK_SETTINGS if options.quick else SETTINGS
    failures = 0
    runs = 0
    with tempfile.TemporaryDirectory() as root:
        generate(root, random.Random(options.seed))
        for query in QUERIES:
            for target in TARGETS:
                expected = run(trawl, root, query, target, {"TRAWL_THREADS": "1"})
                for extra in settings:
                    got = run(trawl, root, query, target, extra)
                    runs += 1
                    if got != expected:
                        failures += 1
                        where = next((i for i, (a, b) in enumerate(zip(got[1], expected[1]))
                                      if a != b), min(len(got[1]), len(expected[1])))
                        print(f"FAIL {' '.join(query)} {target} {extra}: status {got[0]} "
                              f"(expected {expected[0]}), {len(got[1])} bytes (expected "
                              f"{len(expected[1])}), first difference at {where}: "
                              f"{got[1][where - 40:where + 40]!r} / "
                              f"{expected[1][where - 40:where + 40]!r}, stderr {got[2]!r}")
    print(f"{runs} parallel runs, {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

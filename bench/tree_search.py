#!/usr/bin/env python3
"""Times a /S search of a generated tree beside grep -r and ripgrep over the same files.

Where ripgrep is installed, it is timed too, on every core and on one
thread, with the ratios to it (it prints in an order of its own). All run
with LC_ALL=C, with standard output to /dev/zero (GNU grep reads
no further than a file's first match when its output is /dev/null),
alternately, a few times each; the report gives the best and the median
wall time and the peak resident memory of each, and the median of the
ratios taken run by run. TRAWL runs on its threads and, as "1 thread",
with TRAWL_THREADS=1; --before names a second build to run beside it.
Targets: the /S search at most 1.5 times the time of grep -r and at most the
time of ripgrep (on all cores), peak memory under 64 MiB.

    tree_search.py --trawl build/trawl [--before OTHER] [--tree DIR] [--files N]
                   [--directories N] [--file-bytes N] [--runs N]

The million-file tree shows that memory does not grow with the number of
directories and files visited (a directory's names are kept only while the
search is inside it):

    tree_search.py --trawl build/trawl --files 1000000 --directories 1000 \
                   --file-bytes 100 --runs 1

The tree is generated (generate_tree.py) when DIR does not exist yet; by
default it is made in a temporary directory and removed afterwards. Needs GNU
time (/usr/bin/time, Debian package "time") for the memory figures.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import generate_tree

GNU_TIME = "/usr/bin/time"  # Debian package "time"
TIME_TARGET = 1.5
MEMORY_TARGET_KIB = 64 * 1024


def measure(command, cwd, env):
    """Wall time in seconds and peak resident memory in KiB of one run.

    The memory comes from GNU time, which starts the command from a small
    process of its own; a child forked from this script would count the
    script's own memory too.
    """
    with tempfile.NamedTemporaryFile("r") as report, open("/dev/zero", "wb") as sink:
        start = time.perf_counter()
        completed = subprocess.run([GNU_TIME, "-f", "%M", "-o", report.name] + command,
                                   cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=sink,
                                   stderr=subprocess.PIPE, start_new_session=True)
        elapsed = time.perf_counter() - start
        peak = int(report.read().split()[-1])
    if completed.returncode not in (0, 1):
        raise SystemExit(f"{command[0]} ended with {completed.returncode}: "
                         f"{completed.stderr.decode(errors='replace')}")
    return elapsed, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trawl", required=True, type=Path)
    parser.add_argument("--before", type=Path)
    parser.add_argument("--tree", type=Path)
    parser.add_argument("--files", type=int, default=100000)
    parser.add_argument("--directories", type=int, default=5000)
    parser.add_argument("--file-bytes", type=int, default=1024)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--word", default="needle")
    options = parser.parse_args()
    trawl = str(options.trawl.resolve())

    temporary = None
    tree = options.tree
    if tree is None:
        temporary = tempfile.mkdtemp(prefix="trawl-bench-")
        tree = Path(temporary) / "tree"
    tree = tree.resolve()
    if not tree.exists():
        print(f"generating {options.files} files in {options.directories} directories in {tree}")
        generate_tree.generate(tree, options.files, options.directories, options.file_bytes)

    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C",
           "TRAWL_DRIVES": f"C={tree}"}
    search = ["/S", "/INULL", options.word, "*.*"]
    commands = {
        "trawl /S": ([trawl] + search, {}),
        "1 thread": ([trawl] + search, {"TRAWL_THREADS": "1"}),
        "grep -r": (["grep", "-r", options.word, "."], {}),
    }
    if options.before:
        commands["before"] = ([str(options.before.resolve())] + search, {})
    if shutil.which("rg"):
        commands["rg"] = (["rg", options.word, "."], {})
        commands["rg -j1"] = (["rg", "-j1", options.word, "."], {})
    results = {name: [] for name in commands}
    try:
        for name, (command, extra) in commands.items():  # a first run warms the caches
            measure(command, tree, {**env, **extra})
        for _ in range(options.runs):
            for name, (command, extra) in commands.items():
                results[name].append(measure(command, tree, {**env, **extra}))
    finally:
        if temporary:
            shutil.rmtree(temporary)

    print(f"{'':10} {'best s':>8} {'median s':>9} {'peak MiB':>9}")
    for name, runs in results.items():
        times = [t for t, _ in runs]
        peak = max(m for _, m in runs)
        print(f"{name:10} {min(times):8.3f} {statistics.median(times):9.3f} {peak / 1024:9.1f}")
    ratio = statistics.median(
        t / g for (t, _), (g, _) in zip(results["trawl /S"], results["grep -r"]))
    for other in ("rg", "rg -j1"):
        if other in results:
            to_other = statistics.median(
                t / r for (t, _), (r, _) in zip(results["trawl /S"], results[other]))
            print(f"time ratio to {other} {to_other:.2f}")
    peak = max(m for _, m in results["trawl /S"])
    print(f"time ratio {ratio:.2f} (target at most {TIME_TARGET}): "
          f"{'met' if ratio <= TIME_TARGET else 'missed'}")
    for other in ("1 thread", "before"):
        if other in results:
            to_other = statistics.median(
                t / o for (t, _), (o, _) in zip(results["trawl /S"], results[other]))
            print(f"time ratio to {other} {to_other:.2f}")
    if "rg" in results:
        one_to_rg = statistics.median(
            t / r for (t, _), (r, _) in zip(results["1 thread"], results["rg"]))
        print(f"time ratio of 1 thread to rg {one_to_rg:.2f}")
    print(f"peak memory {peak / 1024:.1f} MiB (target under 64 MiB): "
          f"{'met' if peak < MEMORY_TARGET_KIB else 'missed'}")


if __name__ == "__main__":
    main()

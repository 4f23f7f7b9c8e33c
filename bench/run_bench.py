#!/usr/bin/env python3
"""Times TRAWL's scan beside GNU grep and ripgrep on one generated file.

Builds the program and the data generator (bench/generate_text) as the
project builds them (RelWithDebInfo), generates about 1 GiB of text from a
seed, reads it into the page cache, and runs every query with every tool
under LC_ALL=C, output to /dev/zero (GNU grep stops at its first match when
its output is /dev/null). TRAWL is the program itself: the file's directory
is mapped to a drive (TRAWL_DRIVES), the file is named by its DOS path, and
/INULL keeps any initialization file out. Each round runs the tools of a
query back to back, in an order that turns from round to round; the ratios
are taken round by round and their median is reported, with the median
times and the peak resident memory.

TRAWL runs on its threads and, as "TRAWL 1", with TRAWL_THREADS=1; --before
names a second build of TRAWL to run beside them.

  bench/run_bench.py [--rounds N] [--seed S] [--size BYTES]
      [--data-dir DIR] [--build-dir DIR] [--before PROGRAM]
"""

import argparse
import hashlib
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The data file, in a directory of its own that is mapped to drive T.
DATA_NAME = "TEXT.TXT"
DOS_NAME = "T:\\" + DATA_NAME

# name, TRAWL parameters, grep command, ripgrep command, small output
QUERIES = [
    ("rare literal", ["Zebulon7Q"], "grep -F Zebulon7Q {f}", "rg -F Zebulon7Q {f}", True),
    ("common literal", ["ERROR"], "grep -F ERROR {f}", "rg -F ERROR {f}", True),
    ("/I", ["/I", "warning"], "grep -F -i warning {f}", "rg -F -i warning {f}", True),
    ("/C", ["/C", "ERROR"], "grep -F -c ERROR {f}", "rg -F -c ERROR {f}", True),
    ("A AND B", ["alpha", "AND", "omega"], "grep -F alpha {f} | grep -F omega",
     "rg -F alpha {f} | rg -F omega", True),
    ("A OR B", ["alpha", "OR", "omega"], "grep -F -e alpha -e omega {f}",
     "rg -F -e alpha -e omega {f}", True),
    ("/V", ["/V", "ERROR"], "grep -F -v ERROR {f}", "rg -F -v ERROR {f}", False),
    ("/N", ["/N", "ERROR"], "grep -F -n ERROR {f}", "rg -F -n ERROR {f}", True),
    ("/N rare", ["/N", "Zebulon7Q"], "grep -F -n Zebulon7Q {f}", "rg -F -n Zebulon7Q {f}", True),
]


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=OFF", "-DTRAWL_BENCH=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "trawl", "generate_text"],
                   check=True, stdout=subprocess.DEVNULL)
    return build_dir


def warm(path):
    with open(path, "rb") as data:
        while data.read(1 << 24):
            pass


def tool_environment(data_dir):
    environment = dict(os.environ, LC_ALL="C", TRAWL_DRIVES=f"T={data_dir}")
    environment.pop("TRAWL", None)  # parameters of its own would change the queries
    return environment


def run_timed(command, cwd, output, memory_file):
    """Runs a shell command; returns wall seconds and peak resident KiB.

    GNU time reports the peak of the command's processes; the shell in
    between execs the command (or runs the pipeline), so the peak is the
    tools' own and not that of this script, which forked them.
    """
    wrapped = ["/usr/bin/time", "-f", "%M", "-o", memory_file, "sh", "-c", "exec " + command
               if "|" not in command else command]
    with open(output, "wb") as out:
        start = time.perf_counter()
        result = subprocess.run(wrapped, cwd=cwd, stdout=out, env=tool_environment(cwd))
        elapsed = time.perf_counter() - start
    if result.returncode not in (0, 1):
        sys.exit(f"failed ({result.returncode}): {command}")
    with open(memory_file) as report:
        peak = int(report.read().split()[-1])
    return elapsed, peak


def trawl_command(program, parameters):
    return " ".join(shlex.quote(word)
                    for word in [program, "/INULL", "/-HEADER", *parameters, DOS_NAME])


def hit_lines(path, numbered, counted):
    """A digest of the hit lines, TRAWL's written as grep writes them."""
    digest = hashlib.sha256()
    count = 0
    with open(path, "rb") as out:
        for line in out:
            if numbered and line.startswith(b"["):
                number, _, rest = line[1:].partition(b"]")
                line = number + b":" + rest
            if counted:
                line = line.rpartition(b": ")[2]
            digest.update(line)
            count += 1
    return digest.hexdigest(), count


def check_outputs(program, data_dir, name, scratch):
    """Every tool gives the same hits."""
    memory_file = os.path.join(scratch, "memory")
    for title, parameters, grep, rg, _ in QUERIES:
        outputs = {}
        for tool, command in (("trawl", trawl_command(program, parameters)),
                              ("grep", grep.format(f=name)), ("rg", rg.format(f=name))):
            path = os.path.join(scratch, tool + ".out")
            run_timed(command, data_dir, path, memory_file)
            outputs[tool] = hit_lines(path, "/N" in parameters,
                                      tool == "trawl" and "/C" in parameters)
            os.remove(path)
        if not (outputs["trawl"] == outputs["grep"] == outputs["rg"]):
            sys.exit(f"outputs differ for {title}")
        print(f"  {title}: {outputs['grep'][1]} lines alike", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--size", type=int, default=1 << 30)
    parser.add_argument("--data-dir", default="/tmp/trawl-bench")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--before")
    args = parser.parse_args()
    if args.rounds < 5:
        sys.exit("at least 5 rounds")
    for tool in ("grep", "rg", "/usr/bin/time"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (Debian packages grep, ripgrep and time)")

    build_dir = build(args.build_dir)
    program = os.path.join(build_dir, "trawl")
    data_dir = os.path.join(os.path.abspath(args.data_dir), f"text-{args.seed}-{args.size}")
    os.makedirs(data_dir, exist_ok=True)
    name = DATA_NAME
    data = os.path.join(data_dir, name)
    if not os.path.exists(data):
        print(f"generating {data}", file=sys.stderr)
        subprocess.run([os.path.join(build_dir, "bench", "generate_text"), str(args.seed),
                        str(args.size), data + ".part"], check=True)
        os.rename(data + ".part", data)
    warm(data)
    scratch = os.path.abspath(args.data_dir)
    check_outputs(program, data_dir, name, scratch)

    print(f"| query | TRAWL s | TRAWL 1 s | before s | grep s | rg s | TRAWL/grep | TRAWL/rg | "
          f"TRAWL 1/rg | TRAWL/before | TRAWL MiB | grep MiB | rg MiB | target |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    all_met = True
    for title, parameters, grep, rg, small in QUERIES:
        commands = {"trawl": trawl_command(program, parameters),
                    "trawl1": "env TRAWL_THREADS=1 " + trawl_command(program, parameters),
                    "grep": grep.format(f=name), "rg": rg.format(f=name)}
        if args.before:
            commands["before"] = trawl_command(args.before, parameters)
        tools = list(commands)
        times = {tool: [] for tool in tools}
        memory = {tool: 0 for tool in tools}
        for round_number in range(args.rounds):
            turn = round_number % len(tools)
            order = tools[turn:] + tools[:turn]
            for tool in order:
                elapsed, peak = run_timed(commands[tool], data_dir, "/dev/zero",
                                          os.path.join(scratch, "memory"))
                times[tool].append(elapsed)
                memory[tool] = max(memory[tool], peak)
        to_grep = statistics.median(t / g for t, g in zip(times["trawl"], times["grep"]))
        to_rg = statistics.median(t / r for t, r in zip(times["trawl"], times["rg"]))
        one_to_rg = statistics.median(t / r for t, r in zip(times["trawl1"], times["rg"]))
        to_before = (statistics.median(t / b for t, b in zip(times["trawl"], times["before"]))
                     if args.before else float("nan"))
        met = to_grep <= 1.0 and (not small or to_rg <= 2.0)
        all_met = all_met and met
        medians = {tool: statistics.median(times[tool]) for tool in tools}
        print(f"| {title} | {medians['trawl']:.3f} | {medians['trawl1']:.3f} | "
              f"{medians.get('before', float('nan')):.3f} | {medians['grep']:.3f} | "
              f"{medians['rg']:.3f} | {to_grep:.2f} | {to_rg:.2f} | {one_to_rg:.2f} | "
              f"{to_before:.2f} | "
              f"{memory['trawl'] / 1024:.1f} | {memory['grep'] / 1024:.1f} | "
              f"{memory['rg'] / 1024:.1f} | {'met' if met else 'MISSED'} |", flush=True)
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Generates a directory tree of text files for the /S benchmark.

The files are spread evenly over the directories, which form a tree three
levels deep. Half of the files have short names that are their own DOS
names; the other half have long names that share their first characters
within a directory, so that most of them get aliases. Every file holds lines
of words; about one line in fifty holds the search word "needle".

    generate_tree.py DIR [--files 100000] [--directories 5000] [--file-bytes 1024]
"""

import argparse
import random
from pathlib import Path

WORDS = ("alpha beta gamma delta epsilon zeta theta iota kappa lambda omicron "
         "sigma tau upsilon omega river stone field cloud market window").split()


def directory_paths(root, count):
    """count directory paths, three levels deep, breadth first."""
    per_level = max(2, round(count ** (1 / 3)))
    paths = []
    for a in range(per_level):
        for b in range(per_level):
            for c in range(per_level):
                if len(paths) == count:
                    return paths
                paths.append(root / f"dir{a:02d}" / f"section_{b:03d}" / f"part{c}")
    while len(paths) < count:
        paths.append(root / "extra" / f"d{len(paths)}")
    return paths


def file_text(rng, size):
    lines = []
    total = 0
    while total < size:
        words = rng.choices(WORDS, k=rng.randint(4, 12))
        if rng.random() < 0.02:
            words.insert(rng.randrange(len(words)), "needle")
        line = " ".join(words)
        lines.append(line)
        total += len(line) + 1
    return "\n".join(lines) + "\n"


def generate(root, files, directories, file_bytes, seed=1):
    rng = random.Random(seed)
    paths = directory_paths(root, directories)
    for path in paths:
        path.mkdir(parents=True, exist_ok=True)
    for number in range(files):
        directory = paths[number % len(paths)]
        if number % 2:
            name = f"m{number // len(paths):04d}.c"
        else:
            name = f"long_descriptive_name_{number}.txt"
        (directory / name).write_text(file_text(rng, file_bytes))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory", type=Path)
    parser.add_argument("--files", type=int, default=100000)
    parser.add_argument("--directories", type=int, default=5000)
    parser.add_argument("--file-bytes", type=int, default=1024)
    options = parser.parse_args()
    generate(options.directory, options.files, options.directories, options.file_bytes)


if __name__ == "__main__":
    main()

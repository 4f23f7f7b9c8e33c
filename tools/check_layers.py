#!/usr/bin/env python3
"""Checks that every include between the folders of src/ runs down the floors.

Each folder of src/ is a floor that may include its own headers and those of
the floors below it, never those of a floor above or beside it. Prints every
offending include as file:line with the folder it reaches, and fails when
there is one.
"""

import pathlib
import re
import sys

# The floors each floor builds on directly; what they build on is seen too.
BELOW = {
    "core": [],
    "platform": ["core"],
    "search": ["core"],
    "files": ["platform"],
    "scan": ["files", "search"],
    "cli": ["scan"],
    "app": ["cli"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]*"')


def seen_by(floor):
    seen = {floor}
    for below in BELOW[floor]:
        seen |= seen_by(below)
    return seen


def main():
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    offences = []
    for path in sorted(source.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        floor = path.relative_to(source).parts[0]
        if floor not in BELOW:
            offences.append(f"{path}: folder {floor} is no known floor")
            continue
        allowed = seen_by(floor)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                offences.append(
                    f"{path}:{number}: #include \"{line.split(chr(34))[1]}\": "
                    f"{floor} may not include {match.group(1)}"
                )
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())

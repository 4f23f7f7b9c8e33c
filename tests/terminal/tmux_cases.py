"""What the runners of whole runs on a tmux pane share: the table of cases,
checks, bounded waits and the loop that runs the cases and tells the result.

A runner marks its cases with @case, keeps the screen of the pane it closed
last in last_screen, and ends with sys.exit(main(...)).
"""

import argparse
import os
import shutil
import time
import traceback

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


def wait_until(probe, what, seconds, poll):
    """Calls probe every poll seconds until it answers something true; fails
    after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(poll)


def main(description, tools):
    """Runs the cases named on the command line (all without names) on the
    program given by --trawl, once the tools are found; 0 when all pass."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--trawl", help="the trawl program")
    parser.add_argument("--list", action="store_true", help="list the cases")
    parser.add_argument("cases", nargs="*")
    options = parser.parse_args()
    if options.list:
        print("\n".join(CASES))
        return 0
    if not options.trawl:
        parser.error("--trawl is needed")
    for tool in tools:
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

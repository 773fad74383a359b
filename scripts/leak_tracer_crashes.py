#!/usr/bin/env python3
"""Reads a ctest JUnit report (--output-junit) of the sanitizer build's tests and names the failed
tests, one a line. Exit status 0 when every failure is the leak checker's own crash at exit (its
thread tracer caught a signal, or it stopped with a fatal error of its own after the tests had
passed); 1, with the other failures on stderr, when any test failed otherwise; 2 when the report
cannot be read."""
import sys
import xml.etree.ElementTree as ET

# What the leak checker prints when it, not the program, fails at exit.
SIGNS = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")


def main(argv):
    if len(argv) != 2:
        print("usage: leak_tracer_crashes.py REPORT.xml", file=sys.stderr)
        return 2
    try:
        root = ET.parse(argv[1]).getroot()
    except (OSError, ET.ParseError) as e:
        print(f"cannot read {argv[1]}: {e}", file=sys.stderr)
        return 2
    crashed, other = [], []
    for case in root.iter("testcase"):
        if case.get("status") not in ("fail", "failed") and case.find("failure") is None:
            continue
        out = "".join(e.text or "" for e in case.iter() if e.tag in ("system-out", "failure"))
        name = case.get("name", "?")
        # The program's own tests all passed before the leak checker stopped it.
        if any(s in out for s in SIGNS) and "[  PASSED  ]" in out and "[  FAILED  ]" not in out:
            crashed.append(name)
        else:
            other.append(name)
    for name in crashed:
        print(name)
    if other:
        print("failed otherwise: " + ", ".join(other), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Shortens a monkey event log while its replay still fails the same way.

  scripts/monkey-trim.py LOG OUT [--program build/unspool] [-- extra replay options]

Drops runs of event lines (halving the run length down to one line) and keeps every cut after
which `unspool --monkey --replay` still reports a failure of the same kind (the text after
"frame N: " up to its first ';' or ':'). Frames are left as they are, so the events that stay
land on the frames they had. Prints the number of event lines before and after.
"""
import os
import re
import subprocess
import sys
import tempfile


def failure_kind(output):
    m = re.search(r"monkey: FAILED: life \d+ frame \d+: ([^;:\n]*)", output)
    return m.group(1).strip() if m else None


def replay(program, lines, extra):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "t.log")
        with open(path, "w") as f:
            f.write("".join(lines))
        out = subprocess.run([program, "--monkey", "--replay", path, "--out", tmp] + extra,
                             capture_output=True, text=True).stdout
        return failure_kind(out)


def main():
    args = sys.argv[1:]
    extra = []
    if "--" in args:
        extra = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    program = "build/unspool"
    if "--program" in args:
        i = args.index("--program")
        program = args[i + 1]
        del args[i:i + 2]
    source, target = args
    lines = [l for l in open(source) if not l.startswith("#")]
    want = replay(program, lines, extra)
    if not want:
        sys.exit("the log does not fail on replay")
    # Only event lines of the last life may go; the header, life, restart, check and end lines stay.
    def removable(i):
        parts = lines[i].split()
        return len(parts) >= 2 and parts[0].isdigit() and parts[1] not in ("check", "end")
    before = sum(removable(i) for i in range(len(lines)))
    chunk = max(1, before // 2)
    while chunk >= 1:
        i = 0
        while i < len(lines):
            idx = [j for j in range(i, len(lines)) if removable(j)][:chunk]
            if not idx:
                break
            trial = [l for j, l in enumerate(lines) if j not in set(idx)]
            if replay(program, trial, extra) == want:
                lines = trial
            else:
                i = idx[-1] + 1
        chunk //= 2
    lines.append("# failure kept: %s\n" % want)
    with open(target, "w") as f:
        f.write("".join(lines))
    print("%d event lines, %d after trimming" % (before, sum(removable(i) for i in range(len(lines)) if not lines[i].startswith("#"))))


if __name__ == "__main__":
    main()

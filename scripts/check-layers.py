#!/usr/bin/env python3
"""Checks that every #include of the program points down the floors, never up or sideways.

    scripts/check-layers.py [--root DIR]

Reads each source file under Engine/, Scripts/, App/ and tools/ of DIR (default: the repository),
resolves every include the way the compiler does (a quoted one from the including file's folder
first, then, like an angled one, from the repository root and Scripts/; an include that names no
file of the tree, such as a library's, is left alone) and names, file and line, every one that
goes against the direction below. Exits 1 when it finds one, 0 when there is none.
docs/architecture.md explains the floors.

The direction: a file may include files of its own room and of any room on a lower step; rooms on
the same step are siblings and never include each other.
"""
import argparse
import os
import re
import sys

# Step of each room, from the bottom. Scripts/<Room> is a room of the game floor.
STEPS = [
    ("Engine",),                    # the platform floor
    ("Extensions",),                # small helpers on the standard library
    ("Core",),                      # shared services, settings and saved records
    ("ArrowCore",),                 # the board and level play, generator, automatic player
    ("Game", "Editors"),            # the screens and managers; the level editor
    ("Main",),                      # the main scene
    ("Load",),                      # the boot: loading and the scenes it starts
    ("App", "tools"),               # the programs
]
STEP = {room: i for i, rooms in enumerate(STEPS) for room in rooms}

# Includes allowed against the direction, as (including file, included file) relative to the
# root, each with the reason. Keep it short: every entry is a debt.
EXCEPTIONS = {
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def room_of(rel):
    """The room of a path relative to the root: Engine, App, tools or the Scripts/ folder."""
    parts = rel.split("/")
    if parts[0] == "Scripts":
        return parts[1] if len(parts) > 2 else None
    return parts[0] if parts[0] in STEP else None


def resolve(root, including_rel, target, quoted):
    """The included file relative to the root, or None when it is not a file of the tree."""
    bases = ([os.path.dirname(including_rel)] if quoted else []) + ["", "Scripts"]
    for base in bases:
        candidate = os.path.normpath(os.path.join(root, base, target))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, root).replace(os.sep, "/")
            return None if rel.startswith("..") else rel
    return None


def allowed_rooms(room):
    return [r for rooms in STEPS[:STEP[room]] for r in rooms] + [room]


def check(root):
    faults = []
    for top in ("Engine", "Scripts", "App", "tools"):
        for folder, _, files in sorted(os.walk(os.path.join(root, top))):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                room = room_of(rel)
                if room is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quoted = match.group(1) is not None
                        target = resolve(root, rel, match.group(1) if quoted else match.group(2), quoted)
                        target_room = room_of(target) if target else None
                        if target_room is None or target_room == room:
                            continue
                        if STEP[target_room] < STEP[room] or (rel, target) in EXCEPTIONS:
                            continue
                        faults.append(f"{rel}:{number}: includes {target} ({target_room}); "
                                      f"{room} may include {', '.join(allowed_rooms(room))}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=default_root, help="the tree to check (default: this repository)")
    args = parser.parse_args()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) against the direction (docs/architecture.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Cuts the CJK font collection down to what the game can show, for the browser build.

  scripts/web-fonts.py OUT.ttc [--source FONT.ttc] [--chars-json OUT.json]

The desktop opens NotoSansCJK-Regular.ttc with one face per language (0 Japanese, 1 Korean,
2 Simplified Chinese, 3 Traditional Chinese, 4 Hong Kong; English is drawn with face 2). The
browser build carries the same five faces in one collection, each keeping only:
  - the characters of its language's table(s) in tools/languages/ (face 2 also English's),
  - every non-ASCII character in a screen template under assets/Interface/ (such as the
    language names of the settings screen, each drawn in its own language's face) and in a
    string literal under Engine/, Scripts/ and App/ (built-in texts; their CJK characters are
    Simplified Chinese and go into face 2 only),
  - printable ASCII (digits, Latin letters, punctuation) and the replacement character.
Layout tables, hinting and subroutines go: SDL2_ttf without HarfBuzz uses none of them.
--chars-json writes the characters kept per face, for the test that checks no text loses a glyph.
"""
import argparse
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# Face index -> the language tables whose texts it draws. The Hong Kong face (4) is drawn for no
# language of the game (zh-Hant uses face 3): the collection holds face 3 again in its place, which
# costs nothing since identical tables are stored once.
FACE_TABLES = {0: ["Ja"], 1: ["Ko"], 2: ["Zh", "En"], 3: ["Tw"]}
CJK_RANGES = ((0x2E80, 0x9FFF), (0xAC00, 0xD7AF), (0xF900, 0xFAFF), (0xFF00, 0xFFEF))


def is_cjk(c):
    return any(lo <= ord(c) <= hi for lo, hi in CJK_RANGES)


def table_texts(name):
    """The texts of one readable language table (id=text lines)."""
    out = []
    with open(os.path.join(ROOT, "tools", "languages", name + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or "=" not in line:
                continue
            out.append(line.split("=", 1)[1].strip())
    return out


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def source_literal_chars():
    """Non-ASCII characters inside string literals of the game's sources."""
    chars = set()
    for top in ("Engine", "Scripts", "App"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for literal in LITERAL.findall(f.read()):
                        chars.update(c for c in literal if ord(c) > 0x7E)
    return chars


def template_chars():
    """Non-ASCII characters in the texts of the screen templates."""
    chars = set()

    def walk(node):
        if isinstance(node, str):
            chars.update(c for c in node if ord(c) > 0x7E)
        elif isinstance(node, list):
            for item in node:
                walk(item)
        elif isinstance(node, dict):
            for item in node.values():
                walk(item)

    folder = os.path.join(ROOT, "assets", "Interface")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                walk(json.load(f))
    return chars


def face_chars():
    # The sources' CJK literals are Simplified Chinese (log lines and reports among them): they go
    # into face 2, where they would be drawn; their other characters (symbols) into every face.
    literals = source_literal_chars()
    common = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"} | template_chars() | {c for c in literals if not is_cjk(c)}
    faces = {}
    for face, tables in FACE_TABLES.items():
        chars = set(common) | ({c for c in literals if is_cjk(c)} if face == 2 else set())
        for table in tables:
            for text in table_texts(table):
                chars.update(text)
        faces[face] = "".join(sorted(c for c in chars if c not in "\n\r\t"))
    return faces


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--chars-json")
    args = parser.parse_args()
    faces = face_chars()
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    fonts = []
    for face in sorted(faces):
        font = TTFont(args.source, fontNumber=face, lazy=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=faces[face])
        subsetter.subset(font)
        fonts.append(font)
    collection = TTCollection()
    collection.fonts = fonts + [fonts[3]]  # face 4: see FACE_TABLES
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    collection.save(args.out)
    if args.chars_json:
        with open(args.chars_json, "w", encoding="utf-8") as f:
            json.dump({str(k): v for k, v in faces.items()}, f, ensure_ascii=False)
    sizes = ", ".join("%d: %d chars" % (k, len(v)) for k, v in sorted(faces.items()))
    print("web-fonts: %s (%d bytes; faces %s)" % (args.out, os.path.getsize(args.out), sizes), file=sys.stderr)


if __name__ == "__main__":
    main()

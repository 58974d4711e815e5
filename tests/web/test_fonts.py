#!/usr/bin/python3
"""The cut-down font collection of the web build keeps every character the game shows.

  tests/web/test_fonts.py FONT.ttc

For each language: every text of its table (tools/languages/) has a glyph in the face that the
language is drawn with; and each language's name on the settings screen's list has one in the
face it is drawn with there. A text that lost a glyph would show a box in the browser.
"""
import json
import os
import sys

from fontTools.ttLib import TTCollection

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
# The face each language's texts are drawn with (Engine/text/FontLibrary.cpp: FaceForLanguage).
FACES = {"en": 2, "zh-Hans": 2, "zh-Hant": 3, "ja": 0, "ko": 1}
TABLES = {"en": "En", "zh-Hans": "Zh", "zh-Hant": "Tw", "ja": "Ja", "ko": "Ko"}


def table_texts(name):
    out = []
    with open(os.path.join(ROOT, "tools", "languages", name + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and "=" in line:
                out.append(line.split("=", 1)[1].strip())
    return out


def language_list():
    """(name, language the name is drawn in) pairs of the settings screen's language list."""
    with open(os.path.join(ROOT, "assets", "Interface", "PanelSettings.json"), encoding="utf-8") as f:
        found = []

        def walk(node):
            if isinstance(node, dict):
                if node.get("type") == "dropdown" and "optionFaces" in node:
                    found.extend(zip(node["options"], node["optionFaces"]))
                for value in node.values():
                    walk(value)
            elif isinstance(node, list):
                for value in node:
                    walk(value)
        walk(json.load(f))
    return found


def main():
    fonts = TTCollection(sys.argv[1]).fonts
    cmaps = [font.getBestCmap() for font in fonts]
    lost = []
    cases = [(code, text) for code, table in TABLES.items() for text in table_texts(table)]
    for name, language in language_list():
        cases.append((language if language in FACES else "en", name))
    for code, text in cases:
        face = FACES[code]
        missing = sorted({c for c in text if c not in "\t" and ord(c) not in cmaps[face]})
        if missing:
            lost.append("%s (face %d): %r lacks %s" % (code, face, text, "".join(missing)))
    checked = len(cases)
    if lost:
        print("%d of %d texts lost glyphs:\n  %s" % (len(lost), checked, "\n  ".join(lost)))
        print("0 passed, 1 failed")
        return 1
    print("%d texts checked, none lost a glyph" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())

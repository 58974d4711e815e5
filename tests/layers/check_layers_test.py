#!/usr/bin/env python3
"""Cases for scripts/check-layers.py: each builds a small tree with one include and checks that
the script passes it or names the file and line of the wrong-way include."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

# One header in each room, for the includes to point at.
TARGETS = [
    "Engine/core/Log.h",
    "Scripts/Extensions/Dict.h",
    "Scripts/Core/Base/Base.h",
    "Scripts/ArrowCore/Board.h",
    "Scripts/Game/Mgr/Store.h",
    "Scripts/Editors/Editor.h",
    "Scripts/Main/Main.h",
    "Scripts/Load/Load.h",
    "App/Mode.h",
    "tools/levels/Tool.h",
    "tools/levels/Local.h",
]

# (including file, include line, wrong way)
CASES = [
    ("Engine/core/Clock.cpp", '#include "Core/Base/Base.h"', True),
    ("Engine/core/Clock.cpp", '#include "App/Mode.h"', True),
    ("Engine/core/Clock.cpp", '#include "Engine/core/Log.h"', False),
    ("Scripts/Core/Utils/Text.cpp", '#include "ArrowCore/Board.h"', True),
    ("Scripts/Core/Utils/Text.cpp", '#include "Game/Mgr/Store.h"', True),
    ("Scripts/Core/Utils/Text.cpp", '#include "Extensions/Dict.h"', False),
    ("Scripts/Core/Utils/Text.cpp", '#include "Engine/core/Log.h"', False),
    ("Scripts/Extensions/More.h", '#include "Core/Base/Base.h"', True),
    ("Scripts/ArrowCore/Line.cpp", '#include "Core/Base/Base.h"', False),
    ("Scripts/ArrowCore/Line.cpp", '#include "Game/Mgr/Store.h"', True),
    ("Scripts/ArrowCore/Line.cpp", '#include "Editors/Editor.h"', True),
    ("Scripts/ArrowCore/Line.cpp", '#include "Scripts/Game/Mgr/Store.h"', True),  # spelled from the root
    ("Scripts/ArrowCore/Line.cpp", '  #  include "Game/Mgr/Store.h"', True),
    ("Scripts/ArrowCore/Line.cpp", '// #include "Game/Mgr/Store.h"', False),  # not an include
    ("Scripts/ArrowCore/Line.cpp", '#include <Game/Mgr/Store.h>', True),
    ("Scripts/ArrowCore/Line.cpp", '#include "Board.h"', False),  # beside the file
    ("Scripts/ArrowCore/Line.cpp", '#include "../Game/Mgr/Store.h"', True),  # from beside the file
    ("Engine/core/Clock.cpp", '#include "../../App/Mode.h"', True),
    ("Scripts/Game/ui/Panel.cpp", '#include "ArrowCore/Board.h"', False),
    ("Scripts/Game/ui/Panel.cpp", '#include "Editors/Editor.h"', True),  # siblings
    ("Scripts/Editors/Grid.cpp", '#include "Game/Mgr/Store.h"', True),
    ("Scripts/Editors/Grid.cpp", '#include "ArrowCore/Board.h"', False),
    ("Scripts/Main/Main.cpp", '#include "Load/Load.h"', True),
    ("Scripts/Load/Scenes.cpp", '#include "Main/Main.h"', False),
    ("Scripts/Load/Scenes.cpp", '#include "App/Mode.h"', True),
    ("Scripts/Load/Scenes.cpp", '#include "tools/levels/Tool.h"', True),
    ("App/main.cpp", '#include "Load/Load.h"', False),
    ("App/main.cpp", '#include "tools/levels/Tool.h"', True),
    ("tools/levels/main.cpp", '#include "Local.h"', False),
    ("tools/levels/main.cpp", '#include "ArrowCore/Board.h"', False),
    ("tools/levels/main.cpp", '#include "App/Mode.h"', True),
    ("tools/levels/main.cpp", '#include "nlohmann/json.hpp"', False),  # not a file of the tree
]


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_each_include(self):
        for including, line, wrong in CASES:
            with self.subTest(including=including, line=line), tempfile.TemporaryDirectory() as root:
                for target in TARGETS:
                    os.makedirs(os.path.join(root, os.path.dirname(target)), exist_ok=True)
                    with open(os.path.join(root, target), "w") as f:
                        f.write("#pragma once\n")
                os.makedirs(os.path.join(root, os.path.dirname(including)), exist_ok=True)
                with open(os.path.join(root, including), "w") as f:
                    f.write("// a file\n#include <string>\n" + line + "\n")
                result = run_check(root)
                if wrong:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertEqual(result.stdout.splitlines()[0].split(": includes ")[0], including + ":3")
                    self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                else:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()

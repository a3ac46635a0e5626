#!/usr/bin/env python3
"""The layering check on a copy of the sources: the copy passes as it is, and
each planted fault fails it with a line naming the file and the fault."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(ROOT, "scripts", "check_layering.py")
KEEP = (".h", ".hpp", ".c", ".cpp", ".inc", "CMakeLists.txt")


def copy_sources(target):
    shutil.copy(os.path.join(ROOT, "CMakeLists.txt"), target)
    for top in ("engine", "game", "tools"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            rel = os.path.relpath(folder, ROOT)
            os.makedirs(os.path.join(target, rel), exist_ok=True)
            for name in files:
                if name.endswith(KEEP):
                    shutil.copy(os.path.join(folder, name), os.path.join(target, rel, name))


def run_check(root):
    result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayering(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="layering-")
        copy_sources(self.tree)

    def tearDown(self):
        shutil.rmtree(self.tree)

    def append(self, rel, text):
        with open(os.path.join(self.tree, rel), "a", encoding="utf-8") as f:
            f.write(text)

    def replace(self, rel, old, new):
        path = os.path.join(self.tree, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))

    def plant_library_in_plain_folder(self):
        os.makedirs(os.path.join(self.tree, "game/stage/base"))
        self.append("game/stage/base/CMakeLists.txt", "oz_library(DEPS oz_engine_core)\n")
        self.replace("game/CMakeLists.txt", "foreach(dir debug", "foreach(dir stage/base debug")

    def test_the_sources_pass(self):
        status, out = run_check(self.tree)
        self.assertEqual(status, 0, out)
        self.assertIn("engine_core < engine_runtime", out)

    def test_planted_faults_fail(self):
        cases = [
            # A climbing include: the core reaches up into the graphics.
            (lambda: self.append("engine/core/QorString.cpp", '#include "engine/graphics/QorSGraEng.h"\n'),
             "engine/core/QorString.cpp: includes engine/graphics/QorSGraEng.h of oz_engine_graphics, "
             "which climbs the layer order"),
            # A lower library that the window library does not declare.
            (lambda: self.append("engine/window/QorWnd.cpp", '#include "engine/sound/QorResSound.h"\n'),
             "which oz_engine_window does not declare"),
            # The engine reaching into the game.
            (lambda: self.append("engine/runtime/QorTask.cpp", '#include "game/hit/QorSHitEng.h"\n'),
             "engine/runtime/QorTask.cpp: includes game/hit/QorSHitEng.h: the engine never includes the game"),
            # A declared dependency on a higher library: a cycle in the making.
            (lambda: self.replace("engine/core/CMakeLists.txt", "DEPS", "DEPS oz_engine_graphics"),
             "oz_engine_core declares oz_engine_graphics, which climbs the layer order"),
            (lambda: self.replace("engine/font/CMakeLists.txt", "DEPS", "DEPS oz_engine_fonts"),
             "oz_engine_font declares oz_engine_fonts, which is no library"),
            # The angle-bracket form climbs just the same.
            (lambda: self.append("engine/core/QorString.cpp", "#include <engine/graphics/QorSGraEng.h>\n"),
             "engine/core/QorString.cpp: includes engine/graphics/QorSGraEng.h of oz_engine_graphics"),
            (lambda: self.append("engine/runtime/QorTask.cpp", "#include <game/hit/QorSHitEng.h>\n"),
             "the engine never includes the game"),
            # A back end that stops building on the library whose folder holds it.
            (lambda: self.replace("engine/graphics/dx11/CMakeLists.txt", "oz_engine_graphics", ""),
             "oz_engine_graphics_dx11 sits in the folder of oz_engine_graphics but does not build on it"),
            # A library nested in a folder that is no library.
            (self.plant_library_in_plain_folder,
             "game/stage/base/CMakeLists.txt: oz_game_stage_base sits in game/stage, which is no library"),
        ]
        for plant, expected in cases:
            with self.subTest(expected=expected):
                self.tearDown()
                self.setUp()
                plant()
                status, out = run_check(self.tree)
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()

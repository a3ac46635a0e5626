#!/usr/bin/env python3
"""The clang syntax check on a planted tree: a warning only clang gives fails
it with the source named, a definition from the compile commands reaches its
source, the tests' sources are left out, and a unit that passed is not parsed
again, also from a copy of the tree in another folder, while a changed or
failing one is."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(ROOT, "scripts", "check_clang_syntax.py")

# g++ 12 passes this; clang reports -Wsizeof-pointer-memaccess.
SELF_POINTER = """#include <cstdint>
#include <cstring>
void keep(uint8_t* block) {
    uint8_t* back = block + 16;
    std::memcpy(back, &back, sizeof back);
}
"""
# Parses only with the definition its compile command gives.
DEFINED = """#include <vector>
std::vector<int> values() { return {KEY}; }
"""


class CheckClangSyntax(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="clang-syntax-")
        self.cache = tempfile.mkdtemp(prefix="clang-syntax-cache-")
        self.entries = []

    def tearDown(self):
        shutil.rmtree(self.tree)
        shutil.rmtree(self.cache)

    def source(self, rel, text, flags=""):
        path = os.path.join(self.tree, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        command = f"/usr/bin/c++ -I{self.tree} {flags} -O1 -Wno-restrict -std=c++20 -o x.o -c {path}"
        self.entries.append({"directory": self.tree, "command": command, "file": path})

    def run_check(self):
        commands = os.path.join(self.tree, "compile_commands.json")
        with open(commands, "w") as f:
            json.dump(self.entries, f)
        env = dict(os.environ, OZ_CLANG_SYNTAX_CACHE=self.cache)
        result = subprocess.run([sys.executable, SCRIPT, self.tree, commands, os.path.join(self.tree, "out")],
                                capture_output=True, text=True, env=env)
        return result.returncode, result.stdout

    def test_a_clang_warning_fails_and_names_its_source(self):
        self.source("engine/good.cpp", DEFINED, "-DKEY=3")
        self.source("engine/arena.cpp", SELF_POINTER)
        status, out = self.run_check()
        self.assertEqual(status, 1, out)
        self.assertIn("engine/arena.cpp:5", out)
        self.assertIn("-Wsizeof-pointer-memaccess", out)
        self.assertNotIn("good.cpp", out)
        self.assertIn("2 sources, 2 parsed with clang++ (the rest passed before), 1 failed", out)

    def test_tests_are_left_out(self):
        self.source("engine/good.cpp", DEFINED, "-DKEY=3")
        self.source("tests/engine/arena.cpp", SELF_POINTER)
        status, out = self.run_check()
        self.assertEqual(status, 0, out)
        self.assertIn("1 sources, 1 parsed with clang++ (the rest passed before), 0 failed", out)

    def test_a_pass_is_remembered_until_its_text_changes(self):
        self.source("engine/good.cpp", DEFINED, "-DKEY=3")
        self.source("engine/arena.cpp", SELF_POINTER)
        self.run_check()
        status, out = self.run_check()
        self.assertEqual(status, 1, out)
        self.assertIn("2 sources, 1 parsed", out, "the failure is parsed again, the pass is not")
        self.assertIn("engine/arena.cpp:5", out)

        # The same tree in another folder finds the pass by its text.
        moved = self.tree + "-moved"
        shutil.copytree(self.tree, moved)
        try:
            entries = json.dumps(self.entries).replace(self.tree, moved)
            with open(os.path.join(moved, "compile_commands.json"), "w") as f:
                f.write(entries)
            env = dict(os.environ, OZ_CLANG_SYNTAX_CACHE=self.cache)
            result = subprocess.run([sys.executable, SCRIPT, moved, os.path.join(moved, "compile_commands.json"),
                                     os.path.join(moved, "out")], capture_output=True, text=True, env=env)
            self.assertIn("2 sources, 1 parsed", result.stdout)
        finally:
            shutil.rmtree(moved)

        # A changed definition is a new text.
        self.entries[0]["command"] = self.entries[0]["command"].replace("-DKEY=3", "-DKEY=4")
        status, out = self.run_check()
        self.assertIn("2 sources, 2 parsed", out)


if __name__ == "__main__":
    unittest.main()

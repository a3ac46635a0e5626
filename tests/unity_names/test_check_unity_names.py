#!/usr/bin/env python3
"""The unity-name check on small targets of two sources each: every pair that
would not compile as one unity batch fails it with a line naming both files,
and every pair that would passes."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(ROOT, "scripts", "check_unity_names.py")

# (case, first source, second source, clashes)
CASES = [
    ("anonymous functions of the same parameters",
     "namespace {\nint twice(int value) { return 2 * value; }\n}\n",
     "namespace {\nint twice(int v) {\n    return v + v;\n}\n}\n", True),
    ("overloads", "namespace {\nint twice(int v) { return 2 * v; }\n}\n",
     "namespace {\nfloat twice(float v) { return 2 * v; }\n}\n", False),
    ("static functions", "static void reset() {}\n", "static void reset() {}\n", True),
    ("constants at namespace scope", "constexpr float kStep = 0.5f;\n", "const int kStep = 2;\n", True),
    ("a constant in a named namespace and one outside",
     "namespace tools {\nconstexpr int kSize = 4;\n}\n", "constexpr int kSize = 4;\n", False),
    ("anonymous namespaces in one named namespace",
     "namespace tools {\nnamespace {\nvoid pad() {}\n}\n}\n",
     "namespace tools {\nnamespace {\nvoid pad() {}\n} // namespace\n} // namespace tools\n", True),
    ("types", "namespace {\nstruct Probe {\n    int hits = 0;\n};\n}\n",
     "namespace {\nclass Probe : public Base {};\n}\n", True),
    ("a type and a forward declaration", "namespace {\nstruct Probe {};\n}\n", "struct Probe;\n", False),
    ("aliases of one type", "using G = QorSGraEng;\n", "namespace {\nusing G = QorSGraEng;\n}\n", False),
    ("aliases of different types", "using Handler = QorWnd::QorHandler;\n",
     "using Handler = QorInspectorHandler;\n", True),
    ("aliases spelled through an earlier alias",
     "using Player = QorSSoundEng::QorPlayer;\nusing Handle = QorTSharedPointer<Player>;\n",
     "using Handle = QorTSharedPointer<QorSSoundEng::QorPlayer>;\n", False),
    ("an alias and a type", "using Renderer = QorSOMesh::QorSORendererMesh;\n",
     "namespace {\nstruct Renderer {};\n}\n", True),
    ("enumerators and constants", "namespace {\nenum : int { kArrow = 0, kHand = 6 };\n}\n",
     "namespace {\nconstexpr int kArrow = 0;\n}\n", True),
    ("scoped enumerators", "namespace {\nenum class Side { kLeft };\n}\n", "constexpr int kLeft = 1;\n", False),
    ("members defined out of their class", "Foo::Foo() {}\nvoid Foo::reset() {}\nFoo::~Foo() {}\n",
     "Bar::Bar() {}\nvoid Bar::reset() {}\nBar::~Bar() {}\n", False),
    ("functions with external linkage", "void reset() {}\n", "void reset(int) {}\n", False),
    ("names inside functions and classes",
     "void a() {\n    constexpr int kN = 1;\n}\nstruct A {\n    static constexpr int kN = 2;\n};\n",
     "void b() {\n    constexpr int kN = 3;\n}\n", False),
    ("text in comments, literals and directives",
     "// constexpr int kN = 1;\nconst char* const kText = \"constexpr int kN = 2;\";\n#define kN 3\n",
     "/* constexpr int kN = 1; */\nconst char* const kOther = R\"(static void kN() {})\";\n", False),
    ("a registration macro before a definition",
     "REGISTER_KIND(Foo, 3)\nnamespace {\nint size() { return 1; }\n}\n",
     "namespace {\nint size() { return 2; }\n}\n", True),
    ("tests of the same name in anonymous namespaces",
     "namespace {\nTEST(Suite, Case) {}\n}\n", "namespace {\nTEST(Suite, Other) {}\n}\n", False),
    ("namespace aliases", "namespace fs = std::filesystem;\n", "namespace fs = std::filesystem;\n", False),
]


class CheckUnityNames(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="unity-names-")

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_check(self, entries):
        commands = os.path.join(self.tree, "compile_commands.json")
        with open(commands, "w") as f:
            json.dump(entries, f)
        result = subprocess.run([sys.executable, SCRIPT, commands], capture_output=True, text=True)
        return result.returncode, result.stdout

    def write(self, name, text):
        path = os.path.join(self.tree, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def entry(self, target, path):
        return {"directory": self.tree, "file": path,
                "command": f"g++ -c {path} -o CMakeFiles/{target}.dir/{os.path.basename(path)}.o"}

    def test_each_pair_of_sources_of_one_target(self):
        for case, first, second, clashes in CASES:
            with self.subTest(case):
                a = self.write("A.cpp", first)
                b = self.write("B.cpp", second)
                status, out = self.run_check([self.entry("oz_x", a), self.entry("oz_x", b)])
                self.assertEqual(status, 1 if clashes else 0, out)
                if clashes:
                    self.assertIn("A.cpp:", out)
                    self.assertIn("B.cpp:", out)
                    self.assertIn("oz_x", out)

    def test_sources_of_different_targets_never_clash(self):
        a = self.write("A.cpp", "static void reset() {}\n")
        b = self.write("B.cpp", "static void reset() {}\n")
        status, out = self.run_check([self.entry("oz_x", a), self.entry("oz_y", b)])
        self.assertEqual(status, 0, out)

    def test_a_unity_batch_stands_for_its_sources(self):
        a = self.write("A.cpp", "namespace {\nconstexpr int kN = 1;\n}\n")
        b = self.write("B.cpp", "namespace {\nconstexpr int kN = 2;\n}\n")
        os.makedirs(os.path.join(self.tree, "CMakeFiles/oz_x.dir/Unity"))
        batch = self.write("CMakeFiles/oz_x.dir/Unity/unity_0_cxx.cxx",
                           f'/* generated by CMake */\n\n#include "{a}"\n\n#include "{b}"\n')
        status, out = self.run_check([self.entry("oz_x", batch)])
        self.assertEqual(status, 1, out)
        self.assertIn("kN", out)


if __name__ == "__main__":
    unittest.main()

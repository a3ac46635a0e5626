#!/usr/bin/env python3
"""Parses the sources that the clang fuzz build compiles with clang++, under
the project's warnings as errors, without compiling them: the g++ build never
shows clang's own warnings, and the fuzz build is too slow for every test run.

The sources and their include paths and definitions come from a build's
compile_commands.json: every entry except the tests, the benchmarks and
CMake's own stubs (the generated sources of the build stay in). A unity batch
(CMake's unity build) is parsed whole, as the clang build compiles it. The
standard headers the tree includes are parsed once
into a precompiled header (with their template instances), which each source
then loads: that halves the cost of the pass.

A unit that parsed cleanly is remembered by the hash of its preprocessed
text, its definitions, its include paths (relative to the checkout) and the
clang++ version, in a cache outside the checkout ($OZ_CLANG_SYNTAX_CACHE, else
ccache's folder, else the user's cache folder): a second clone, or a run after
a change to a few sources, parses only what changed. `__FILE__` names
sources from the checkout's root, as in the g++ build, so that the text is
the same in every clone. Preprocessing costs about
a tenth of a parse.

Fails (exit status 1) when clang++ is missing or any source draws a
diagnostic; each failing source is printed with clang's messages.

usage: check_clang_syntax.py SOURCE_ROOT COMPILE_COMMANDS OUTPUT_DIR [--jobs N]
"""

import argparse
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

WARNINGS = ["-Wall", "-Wextra", "-Werror"]
# Defined for every source (SDL's flags bring it to most), so that one
# precompiled header fits all of them.
COMMON = ["-std=c++20", "-D_REENTRANT"]
LEFT_OUT_FOLDERS = ("tests", "bench", "cmake")
STANDARD_INCLUDE = re.compile(r"^\s*#\s*include\s*<([a-z_]+)>", re.MULTILINE)
UNITY_SOURCE = re.compile(r"/Unity/unity_\w+\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "([^"]+)"$', re.MULTILINE)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def left_out(root, path):
    parts = os.path.relpath(path, root).split(os.sep)
    return parts[0] in LEFT_OUT_FOLDERS or "cmake_pch" in parts[-1]


def unity_members(path):
    """The sources a unity batch of CMake's includes, or the path itself."""
    if not UNITY_SOURCE.search(path):
        return [path]
    return UNITY_MEMBER.findall(read(path))


def sources(root, compile_commands):
    """(file, clang arguments) of each unit to parse, in file order. A unity
    batch is parsed as the one unit the clang build compiles; it is left out
    with its sources."""
    found = {}
    for entry in json.load(open(compile_commands)):
        path = os.path.join(entry["directory"], entry["file"])
        if path in found or all(left_out(root, member) for member in unity_members(path)):
            continue
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        kept = []
        i = 1
        while i < len(words):
            word = words[i]
            if word in ("-I", "-isystem", "-D", "-U"):
                kept += words[i : i + 2]
                i += 2
                continue
            if word.startswith(("-I", "-D", "-U")) and word != "-D_REENTRANT":
                kept.append(word)
            i += 1
        found[path] = kept
    return sorted(found.items())


def standard_headers(paths):
    """The C++ standard headers the sources include (no C or system ones)."""
    names = set()
    for path in paths:
        for member in unity_members(path):
            names.update(STANDARD_INCLUDE.findall(read(member)))
    return sorted(n for n in names if not n.endswith("_h") and not n.startswith(("sys", "linux")))


def build_header(output, headers):
    header = os.path.join(output, "standard.h")
    with open(header, "w") as f:
        f.write("".join(f"#include <{name}>\n" for name in headers))
    pch = header + ".pch"
    command = ["clang++", "-x", "c++-header", *COMMON, *WARNINGS, "-fpch-instantiate-templates", header, "-o", pch]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stderr)
        return None
    return pch


def cache_folder():
    if os.environ.get("OZ_CLANG_SYNTAX_CACHE"):
        return os.environ["OZ_CLANG_SYNTAX_CACHE"]
    if os.environ.get("CCACHE_DIR"):
        return os.path.join(os.environ["CCACHE_DIR"], "oz-clang-syntax")
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "oz-clang-syntax")


def portable_flags(root, flags):
    """The flags with paths inside the checkout made relative to it, so that a
    clone in another folder finds the same key."""
    return [f.replace(root, "<root>") for f in flags]


def unit_key(root, version, path, flags):
    """The key of a unit's parse, or None when it does not preprocess (the
    parse then reports why)."""
    command = ["clang++", "-E", "-P", *COMMON, f"-fmacro-prefix-map={root}/=", *flags, path]
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        return None
    digest = hashlib.sha256()
    for part in (version, " ".join(COMMON + WARNINGS), " ".join(portable_flags(root, flags))):
        digest.update(part.encode() + b"\0")
    digest.update(result.stdout)
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source_root")
    parser.add_argument("compile_commands")
    parser.add_argument("output")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    if not shutil.which("clang++"):
        print("clang++ not found: install clang (make deps does)")
        return 1
    os.makedirs(args.output, exist_ok=True)
    root = os.path.abspath(args.source_root)
    units = sources(root, args.compile_commands)
    version = subprocess.run(["clang++", "--version"], capture_output=True, text=True).stdout
    cache = cache_folder()
    os.makedirs(cache, exist_ok=True)

    def marker(unit):
        key = unit_key(root, version, *unit)
        return os.path.join(cache, key) if key else None

    with ThreadPoolExecutor(args.jobs) as pool:
        markers = list(pool.map(marker, units))
    todo = [(unit, m) for unit, m in zip(units, markers) if not (m and os.path.exists(m))]
    failed = 0
    if todo:
        pch = build_header(args.output, standard_headers(path for (path, _), _ in todo))
        if not pch:
            print("the standard headers do not parse")
            return 1

        def parse(item):
            (path, flags), m = item
            command = ["clang++", "-fsyntax-only", *COMMON, *WARNINGS, f"-fmacro-prefix-map={root}/=", *flags,
                       "-include-pch", pch, path]
            result = subprocess.run(command, capture_output=True, text=True)
            if m and result.returncode == 0 and not result.stderr:
                open(m, "w").close()
            return path, result.returncode, result.stderr

        with ThreadPoolExecutor(args.jobs) as pool:
            for path, code, messages in pool.map(parse, todo):
                if code != 0 or messages:
                    failed += 1
                    print(f"{path}:\n{messages}")
    print(f"{len(units)} sources, {len(todo)} parsed with clang++ (the rest passed before), {failed} failed")
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main())

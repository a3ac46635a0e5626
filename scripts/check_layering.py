#!/usr/bin/env python3
"""Checks the layering of the project's libraries.

The libraries are the folders whose CMakeLists.txt calls oz_library(). Their
order is the order CMake adds them in (add_subdirectory, following the folder
lists of engine/CMakeLists.txt and game/CMakeLists.txt): a library may use only
libraries added before it, so the graph of libraries has no cycle.

Fails (exit status 1, one line per fault) when
  - a library declares (DEPS) a library that comes later in the order or does
    not exist;
  - a source file includes a header of another library that its own library
    does not declare;
  - anything under engine/ includes anything under game/ or tools/;
  - a library's folder sits inside another library's folder without building
    on it (its DEPS do not name the library of the folder it sits in), or
    inside a folder that is no library at all: a folder of its own is the
    place for a library that does not extend another.

Includes are read in both forms, "engine/..." and <engine/...>.

usage: check_layering.py [ROOT]   (default: the checkout holding this script)
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<((?:engine|game|tools)/[^>]+)>)', re.MULTILINE)
ADD_SUBDIRECTORY = re.compile(r"add_subdirectory\(\s*([^\s)]+)")
FOREACH = re.compile(r"foreach\(\s*(\w+)\s+(?:IN\s+ITEMS\s+)?([^)]*)\)", re.IGNORECASE)
OZ_LIBRARY = re.compile(r"oz_library\(([^)]*)\)", re.IGNORECASE)
COMMENT = re.compile(r"#[^\n]*")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def library_name(folder):
    return "oz_" + folder.replace("/", "_")


def parse_library(text):
    """DEPS and SUBDIRS of the folder's oz_library() call, or None."""
    m = OZ_LIBRARY.search(COMMENT.sub("", text))
    if not m:
        return None
    args = {"DEPS": [], "SUBDIRS": []}
    key = None
    for word in m.group(1).split():
        if word in ("DEPS", "SUBDIRS"):
            key = word
        elif word == "SELF_REGISTERING":
            key = None
        elif key:
            args[key].append(word)
    return args


def walk_folders(root, folder, out):
    """Folders in the order CMake adds them, starting below `folder`."""
    lists = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.isfile(lists):
        return
    text = COMMENT.sub("", read(lists))
    out.append(folder)
    loops = {m.group(1): m.group(2).split() for m in FOREACH.finditer(text)}
    for m in ADD_SUBDIRECTORY.finditer(text):
        arg = m.group(1)
        ref = re.fullmatch(r"\$\{(\w+)\}", arg)
        names = loops.get(ref.group(1), []) if ref else [arg]
        for name in names:
            walk_folders(root, os.path.normpath(os.path.join(folder, name)).replace(os.sep, "/").lstrip("./"), out)


def load_libraries(root):
    """Libraries in layer order: name -> (folder, deps, owned folders)."""
    folders = []
    for top in ("engine", "game", "tools"):
        walk_folders(root, top, folders)
    libraries = {}
    for folder in folders:
        args = parse_library(read(os.path.join(root, folder, "CMakeLists.txt")))
        if args is None:
            continue
        owned = [folder] + [folder + "/" + s for s in args["SUBDIRS"]]
        deps = [d for d in args["DEPS"] if d.startswith("oz_")]
        libraries[library_name(folder)] = (folder, deps, owned)
    return libraries


def owner_map(libraries):
    return {owned: name for name, (_, _, folders) in libraries.items() for owned in folders}


def includes(text):
    return [quoted or angled for quoted, angled in INCLUDE.findall(text)]


def nesting_faults(libraries):
    """A nested library must extend the library of the folder it sits in."""
    by_folder = {folder: name for name, (folder, _, _) in libraries.items()}
    faults = []
    for name, (folder, deps, _) in libraries.items():
        parent = folder.rsplit("/", 1)[0]
        if "/" not in folder or parent in ("engine", "game", "tools"):
            continue
        holder = by_folder.get(parent)
        if holder is None:
            faults.append(f"{folder}/CMakeLists.txt: {name} sits in {parent}, which is no library: "
                          "give it a folder of its own")
        elif holder not in deps:
            faults.append(f"{folder}/CMakeLists.txt: {name} sits in the folder of {holder} "
                          "but does not build on it: give it a folder of its own")
    return faults


def check(root):
    libraries = load_libraries(root)
    order = {name: i for i, name in enumerate(libraries)}
    owners = owner_map(libraries)
    faults = nesting_faults(libraries)

    for name, (folder, deps, _) in libraries.items():
        for dep in deps:
            if dep not in order:
                faults.append(f"{folder}/CMakeLists.txt: {name} declares {dep}, which is no library")
            elif order[dep] >= order[name]:
                faults.append(f"{folder}/CMakeLists.txt: {name} declares {dep}, which climbs the layer order")

    for owned, name in sorted(owners.items()):
        deps = set(libraries[name][1])
        path = os.path.join(root, owned)
        for entry in sorted(os.listdir(path)):
            if not entry.endswith(SOURCE_SUFFIXES):
                continue
            source = f"{owned}/{entry}"
            for included in includes(read(os.path.join(path, entry))):
                target = owners.get(os.path.dirname(included))
                if source.startswith("engine/") and included.startswith(("game/", "tools/")):
                    faults.append(f"{source}: includes {included}: the engine never includes the game or the tools")
                elif target is None or target == name or target in deps:
                    continue
                elif order[target] > order[name]:
                    faults.append(f"{source}: includes {included} of {target}, which climbs the layer order above {name}")
                else:
                    faults.append(f"{source}: includes {included} of {target}, which {name} does not declare")
    return libraries, faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    libraries, faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layering: {len(faults)} fault(s)")
        return 1
    print("layering: " + " < ".join(n[3:] for n in libraries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

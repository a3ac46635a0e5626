#!/usr/bin/env python3
"""Finds the file-local names that two sources of one program or library both
define, which break the unity build when the two land in one batch.

The build compiles a target's sources in batches of a few (CMake's unity
build): each batch is one translation unit, so what each source keeps to
itself (an anonymous namespace, a static function or variable, a namespace-
scope constant, a type, a type alias) meets the same name from the other
sources of its batch. Which sources share a batch shifts whenever a source is
added, so two sources of one target must never define one such name; this
check reads every source of every target and says so at once, instead of the
build failing later for whoever adds the source that moves them together.

Reported, per target (the sources of a CMake target, read from the build's
compile commands; a unity batch stands for the sources it includes): a name
defined at namespace scope in two sources, in the same named namespace, as
  - a type (struct, class, union, enum) or an unscoped enum's constant,
  - a variable or constant,
  - a type alias naming different types (the same alias twice is allowed),
  - a function of the same parameter types (overloads are allowed),
when at least one of the two has internal linkage (anonymous namespace,
static, or a namespace-scope const or constexpr variable); names the two
sources share on purpose are declared in a header and defined once.

Fails (exit status 1) with one line per clash naming both files.

usage: check_unity_names.py COMPILE_COMMANDS
"""

import json
import os
import re
import shlex
import sys
from collections import defaultdict

TOKEN = re.compile(
    r"""R"(?P<d>[^(\s]*)\((?:.|\n)*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'"""
    r"""|//[^\n]*|/\*(?:.|\n)*?\*/|[A-Za-z_]\w*|[0-9][\w.']*|::|->|\n|[^\S\n]+|."""
)
UNITY_SOURCE = re.compile(r"/Unity/unity_\w+\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "([^"]+)"$', re.MULTILINE)
TARGET = re.compile(r"CMakeFiles/([^/]+)\.dir/")
TYPE_KEYS = {"struct", "class", "union", "enum"}
BUILTIN = {
    "void", "bool", "char", "short", "int", "long", "float", "double", "signed", "unsigned",
    "const", "volatile", "auto", "wchar_t", "char8_t", "char16_t", "char32_t",
}
SPECIFIERS = {"static", "inline", "constexpr", "const", "extern", "thread_local", "constinit", "consteval"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def tokens(text):
    """Code tokens with their lines: no comments or preprocessor lines, each
    literal one token."""
    # Directives (with their continued lines) become blank lines.
    lines = text.split("\n")
    directive = False
    for n, line in enumerate(lines):
        if directive or line.lstrip().startswith("#"):
            directive = line.rstrip().endswith("\\")
            lines[n] = ""
    out = []
    line = 1
    for match in TOKEN.finditer("\n".join(lines)):
        tok = match.group(0)
        if tok == "\n":
            line += 1
            continue
        if not (tok.isspace() or tok.startswith(("//", "/*"))):
            out.append(('""' if tok[0] in "\"'" or tok.startswith('R"') else tok, line))
        line += tok.count("\n")
    return out


def matching(toks, i, open_, close):
    depth = 0
    for j in range(i, len(toks)):
        if toks[j][0] == open_:
            depth += 1
        elif toks[j][0] == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def split_top(toks, sep=","):
    parts, depth, current = [], 0, []
    for tok in toks:
        if tok in "([{<":
            depth += 1
        elif tok in ")]}>":
            depth -= 1
        if tok == sep and depth == 0:
            parts.append(current)
            current = []
        else:
            current.append(tok)
    if current:
        parts.append(current)
    return parts


def parameter_types(toks):
    """The parameter list without names or default values."""
    types = []
    for param in split_top(toks):
        if "=" in param:
            param = param[: param.index("=")]
        if len(param) > 1 and re.match(r"[A-Za-z_]\w*$", param[-1]) and param[-1] not in BUILTIN:
            if param[-2] != "::":
                param = param[:-1]
        types.append(" ".join(param))
    return ", ".join(t for t in types if t not in ("", "void"))


class Source:
    """The namespace-scope definitions of one source: (scope, name, kind,
    detail, line, internal)."""

    def __init__(self, path):
        self.path = path
        self.definitions = []
        self.aliases = {}
        self.toks = tokens(read(path))
        self.words = [t for t, _ in self.toks]
        self.parse()

    def add(self, scope, name, kind, detail, line, internal):
        self.definitions.append((scope, name, kind, detail, line, internal))

    def alias(self, scopes, name, target, line):
        """An alias, its target spelled through the source's earlier aliases,
        so that two spellings of one type through them compare equal."""
        spelled = []
        for word in target:
            spelled.extend(self.aliases.get(word, [word]))
        self.aliases[name] = spelled
        scope = "::".join(n for kind, n in scopes if kind == "ns")
        self.add(scope, name, "alias", " ".join(spelled), line, True)

    def parse(self):
        toks = self.toks
        scopes = []  # ("ns", name) / ("anon", "") / ("linkage", "")
        i = 0
        statement = []
        while i < len(toks):
            tok, line = toks[i]
            if tok == "namespace" and i + 1 < len(toks):
                j = i + 1
                names = []
                while j < len(toks) - 1 and toks[j][0] not in ("{", "=", ";"):
                    if toks[j][0] != "::":
                        names.append(toks[j][0])
                    j += 1
                if toks[j][0] == "{":
                    scopes.append(("ns", "::".join(names)) if names else ("anon", ""))
                    statement = []
                    i = j + 1
                    continue
                if toks[j][0] == "=":  # a namespace alias
                    end = j
                    while end < len(toks) - 1 and toks[end][0] != ";":
                        end += 1
                    self.alias(scopes, toks[i + 1][0], [t for t, _ in toks[j + 1 : end]], line)
                    statement = []
                    i = end + 1
                    continue
            if tok == "extern" and i + 2 < len(toks) and toks[i + 1][0] == '""' and toks[i + 2][0] == "{":
                scopes.append(("linkage", ""))
                statement = []
                i += 3
                continue
            if tok == "}":
                if scopes:
                    scopes.pop()
                statement = []
                i += 1
                continue
            if tok == ";":
                if statement:
                    self.declaration(scopes, statement, None)
                statement = []
                i += 1
                continue
            if tok == "{":
                end = matching(self.words, i, "{", "}")
                self.declaration(scopes, statement, toks[i + 1 : end])
                i = end + 1
                # a class or enum definition goes on to its own semicolon
                statement = [("}", toks[end][1])] if self.ends_later(statement) else []
                continue
            # A macro call without a semicolon (a registration, TEST's head)
            # stands alone when a declaration follows it.
            if re.match(r"[A-Z][A-Z0-9_]+$", tok) and not statement and i + 1 < len(toks) and toks[i + 1][0] == "(":
                end = matching(self.words, i + 1, "(", ")")
                if end + 1 < len(toks) and re.match(r"[A-Za-z_]", toks[end + 1][0]) and toks[end + 1][0] not in (
                    "const", "noexcept", "override", "final", "try",
                ):
                    i = end + 1
                    continue
            statement.append((tok, line))
            i += 1

    @staticmethod
    def ends_later(statement):
        words = [t for t, _ in statement]
        if "=" in words:
            return True
        return any(w in TYPE_KEYS for w in words) and "(" not in words

    def declaration(self, scopes, statement, body):
        if any(kind not in ("ns", "anon", "linkage") for kind, _ in scopes) or not statement:
            return
        words = [t for t, _ in statement]
        line = statement[0][1]
        anonymous = any(kind == "anon" for kind, _ in scopes)
        scope = "::".join(name for kind, name in scopes if kind == "ns")
        if words[0] == "}":
            return
        while words and words[0] == "template" and len(words) > 1 and words[1] == "<":
            end = matching(words, 1, "<", ">")
            words = words[end + 1 :]
        if not words or words[0] in ("friend", "static_assert", "using") and len(words) > 1 and words[1] == "namespace":
            return
        if words[0] == "using":
            if len(words) > 2 and words[2] == "=":
                self.alias(scopes, words[1], words[3:], line)
            return
        if words[0] == "typedef":
            self.alias(scopes, words[-1], words[1:-1], line)
            return
        head = [w for w in words if w not in SPECIFIERS]
        before_init = words[: words.index("=")] if "=" in words else words
        if head and head[0] in TYPE_KEYS and "(" not in before_init:
            j = 2 if len(head) > 1 and head[1] in ("class", "struct") else 1
            name = head[j] if len(head) > j and re.match(r"[A-Za-z_]\w*$", head[j]) else ""
            if len(head) > j + 1 and head[j + 1] == "::":
                return  # a nested class defined out of its class
            if body is None and "{" not in words:
                return  # a forward declaration
            if name and name != "final":
                self.add(scope, name, "type", "", line, anonymous)
            if head[0] == "enum" and j == 1 and body is not None:
                for item in split_top([t for t, _ in body]):
                    if item and re.match(r"[A-Za-z_]\w*$", item[0]):
                        self.add(scope, item[0], "variable", "", line, anonymous)
            return
        static = "static" in words or anonymous
        # A function: the first parenthesis comes before any '='.
        paren = words.index("(") if "(" in words else len(words)
        equals = words.index("=") if "=" in words else len(words)
        if paren < equals and paren > 0:
            name = words[paren - 1]
            if not re.match(r"[A-Za-z_]\w*$", name) or "::" in words[: paren - 1] and words[paren - 2] in ("::", "~"):
                return  # a member of a class, defined out of it
            if paren > 1 and words[paren - 2] in ("operator", "~"):
                return
            if name == "operator" or body is None and not static:
                return
            if body is None:
                return  # a declaration: the definition counts
            end = matching(words, paren, "(", ")")
            self.add(scope, name, "function", parameter_types(words[paren + 1 : end]), line, static)
            return
        # A variable: the name stands before its initializer or its bounds.
        stop = min([len(words)] + [words.index(t) for t in ("=", "[", "{") if t in words])
        if stop == 0:
            return
        name = words[stop - 1]
        if not re.match(r"[A-Za-z_]\w*$", name) or (stop > 1 and words[stop - 2] == "::"):
            return
        if "extern" in words and body is None and "=" not in words:
            return
        internal = static or (("const" in words[:stop] or "constexpr" in words[:stop]) and "inline" not in words)
        self.add(scope, name, "variable", "", line, internal)


def targets(compile_commands):
    """{target: [sources]} from the compile commands."""
    found = defaultdict(list)
    seen = set()
    for entry in json.load(open(compile_commands)):
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        output = words[words.index("-o") + 1] if "-o" in words else entry["file"]
        match = TARGET.search(output) or TARGET.search(entry["file"])
        if not match:
            continue
        path = os.path.join(entry["directory"], entry["file"])
        members = UNITY_MEMBER.findall(read(path)) if UNITY_SOURCE.search(path) else [path]
        for member in members:
            key = (match.group(1), member)
            source = member.endswith((".cpp", ".cc", ".cxx")) and not member.endswith("cmake_pch.hxx.cxx")
            if source and key not in seen:
                seen.add(key)
                found[match.group(1)].append(member)
    return found


def clashes(sources):
    by_name = defaultdict(list)
    for source in sources:
        for scope, name, kind, detail, line, internal in source.definitions:
            by_name[(scope, name)].append((source.path, kind, detail, line, internal))
    out = []
    for (scope, name), defs in sorted(by_name.items()):
        for a in range(len(defs)):
            for b in range(a + 1, len(defs)):
                pa, ka, da, la, ia = defs[a]
                pb, kb, db, lb, ib = defs[b]
                if pa == pb or not (ia or ib):
                    continue
                if ka == kb == "alias" and da == db:
                    continue
                if ka == kb == "function" and da != db:
                    continue
                out.append((pa, la, pb, lb, (scope + "::" if scope else "") + name, ka == kb == "alias"))
    return out


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    faults = []
    for target, paths in sorted(targets(sys.argv[1]).items()):
        sources = [Source(p) for p in paths if os.path.exists(p)]
        for pa, la, pb, lb, name, aliases in clashes(sources):
            advice = "spell both aliases alike or rename one" if aliases else "rename one"
            faults.append(
                f"{pa}:{la}: {name} is also defined in {pb}:{lb}, a source of the same target {target}: {advice}"
            )
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

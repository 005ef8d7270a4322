#!/usr/bin/env python3
"""Fails the build when an include points where its library's links do not reach.

usage: check_layers.py LAYER_TABLE SOURCE_ROOT

The table (written by cmake/Layers.cmake) names each library with its home folders, its sources
and the libraries it links publicly and privately. A file belongs to the library that lists it
(a header to the library that lists the .cpp beside it), else to the library whose home folder
holds it. Then:
  - a .cpp may include its own library's headers and those of every library it links, with what
    those export publicly in turn;
  - a header may include only what its library exports: itself and its public links' exports;
  - a .cpp in a home folder that no library lists is an error (a new file nobody added), unless a
    library says another build compiles it instead ("elsewhere").
Quoted includes are read from the source root; angle-bracket includes are the system's.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


class Library:
    def __init__(self, name):
        self.name = name
        self.homes, self.sources, self.public, self.private = [], [], [], []
        self.elsewhere = []


def read_table(path):
    libraries, current = {}, None
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip():
            continue
        word, value = line.split(" ", 1)
        if word == "library":
            current = libraries.setdefault(value, Library(value))
        else:
            getattr(current, {"home": "homes", "source": "sources"}.get(word, word)).append(value)
    return libraries


def exported(libraries, name, seen=None):
    """The library and what it passes on through its public links."""
    seen = set() if seen is None else seen
    if name in seen or name not in libraries:
        return seen
    seen.add(name)
    for link in libraries[name].public:
        exported(libraries, link, seen)
    return seen


def owners(libraries, root):
    owner, problems = {}, []
    other_builds = {path for lib in libraries.values() for path in lib.elsewhere}
    for lib in libraries.values():
        for source in lib.sources:
            for path in (source, str(pathlib.Path(source).with_suffix(".h"))):
                if (root / path).is_file():
                    owner[path] = lib.name
    for lib in libraries.values():
        for home in lib.homes:
            for file in sorted((root / home).glob("*")):
                rel = file.relative_to(root).as_posix()
                if file.suffix not in (".h", ".cpp") or rel in owner or rel in other_builds:
                    continue
                if file.suffix == ".cpp":
                    problems.append(f"{rel}: in {lib.name}'s folder but in no library's source list")
                owner[rel] = lib.name
    return owner, problems


def check(libraries, root):
    owner, problems = owners(libraries, root)
    for path, name in sorted(owner.items()):
        lib = libraries[name]
        if path.endswith(".h"):
            allowed = set()
            for link in [name] + lib.public:
                allowed |= exported(libraries, link)
        else:
            allowed = set()
            for link in [name] + lib.public + lib.private:
                allowed |= exported(libraries, link)
        text = (root / path).read_text(errors="replace")
        for number, included in ((text[:m.start()].count("\n") + 1, m.group(1))
                                 for m in INCLUDE.finditer(text)):
            target = owner.get(included)
            if target is None:
                if (root / included).is_file():
                    problems.append(f"{path}:{number}: includes {included}, which is in no library")
                continue
            if target in allowed:
                continue
            how = "links only privately" if path.endswith(".h") and any(
                target in exported(libraries, link) for link in lib.private) else "does not link"
            problems.append(f"{path}:{number}: includes {included} of {target}, which {name} {how}")
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = check(read_table(sys.argv[1]), pathlib.Path(sys.argv[2]))
    for problem in problems:
        print(f"layers: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fails when an asset the game names has no file in the asset folder.

The names come from assets.list and from the string literals in the game's sources (app/, scenes/,
sprites/, bridge/) that end in .png, .plist or .mp3; a "%d" in a name stands for 1 to 15, or for
the numbers assets.list gives that name. Particle files also name their particle pictures.
"""
import argparse
import os
import re
import sys
import plistlib

GAME_FOLDERS = ("app", "scenes", "sprites", "bridge")
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
ASSET_SUFFIXES = (".png", ".plist", ".mp3")
# Files the game writes rather than reads: the screenshot it saves for the player.
WRITTEN_BY_GAME = {"Image_Save.png"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A plain file name: a stem of name characters, then the suffix. Messages and bare suffixes
# (".png" used to build a path) are not asset names.
FILE_NAME = re.compile(r"^[A-Za-z0-9_%.\-]*[A-Za-z0-9_%\-]\.(png|plist|mp3)$")


def read_list(path):
    """Returns {pattern: (first, last)} and the expanded names, in list order."""
    ranges, names = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) not in (2, 4):
                sys.exit(f"{path}:{number}: cannot read this line")
            pattern = words[1]
            if "%d" in pattern:
                first, last = int(words[2]), int(words[3])
                ranges[pattern] = (first, last)
                names += [pattern.replace("%d", str(n)) for n in range(first, last + 1)]
            else:
                names.append(pattern)
    return ranges, names


def source_names(root, ranges):
    """Asset names spelt by the game's sources, each with the file and line that spells it."""
    found = []
    for folder in GAME_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(base, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        for literal in LITERAL.findall(line):
                            for name in expand(literal, ranges):
                                found.append((name, f"{os.path.relpath(path, root)}:{number}"))
    return found


def expand(literal, ranges):
    if not FILE_NAME.match(literal):
        return []
    if literal in WRITTEN_BY_GAME:
        return []
    if "%" not in literal:
        return [literal]
    if literal.count("%") != 1 or "%d" not in literal:
        return []  # not a name pattern the game fills with an item number
    first, last = ranges.get(literal, (1, 15))
    return [literal.replace("%d", str(n)) for n in range(first, last + 1)]


def particle_textures(assets, names):
    """The particle pictures the particle files name, with the file naming each."""
    found = []
    for name in names:
        if not name.endswith(".plist"):
            continue
        path = os.path.join(assets, name)
        if not os.path.isfile(path):
            continue
        try:
            with open(path, "rb") as f:
                texture = plistlib.load(f).get("texture")
        except Exception as error:  # a broken particle file is a missing asset too
            found.append((name, f"{name} cannot be read: {error}"))
            continue
        if texture:
            found.append((texture, name))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--list", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--sources", required=True, help="the project's source folder")
    args = parser.parse_args()

    ranges, listed = read_list(args.list)
    wanted = [(name, "assets.list") for name in listed]
    wanted += source_names(args.sources, ranges)
    wanted += particle_textures(args.assets, listed)
    missing = {}
    for name, where in wanted:
        if not os.path.isfile(os.path.join(args.assets, name)):
            missing.setdefault(name, where)
    for name, where in sorted(missing.items()):
        print(f"check_assets: missing asset \"{name}\" (named by {where})", file=sys.stderr)
    if missing:
        print(f"check_assets: {len(missing)} asset(s) missing from {args.assets}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

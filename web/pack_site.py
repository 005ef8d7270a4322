#!/usr/bin/env python3
"""Packs the game's assets into one file a scene, in the order a child reaches the scenes, and
writes the page's list.

usage: pack_site.py SITE_DIR ASSET_DIR SOURCE_DIR

Which scene an asset belongs to is read from the game's own sources (SOURCE_DIR): the scene whose
code names it, through a literal or a named constant, with its "%d" patterns matched against the
asset folder and a particle file's own picture going with the particle file. An asset two scenes
name goes with the one reached first; one that no source names goes with the title, which is
always in.

Writes SITE_DIR/<group>.pack for each group (its assets' bytes one after another, in name order)
and SITE_DIR/site.json: every file the site loads with its size and version (a hash of its bytes;
what the service worker keeps for playing offline), what the title waits for, the packs in the order they are fetched with the assets in each, and
the build's version (a hash of every file's).
"""
import hashlib
import json
import os
import plistlib
import re
import sys

# The groups in the order a child reaches them, and the sources that name each group's assets
# (the first prefix that matches a file decides). The showcase is the dress-up scene's last part.
GROUPS = ["title", "makeup", "dressup", "showcase"]
SOURCE_GROUPS = [
    ("scenes/dressup/dressup_showcase.cpp", "showcase"),
    ("scenes/dressup/", "dressup"),
    ("scenes/makeup/", "makeup"),
    ("scenes/kit/", "makeup"),  # the make-up is the first of the two scenes that share it
    ("scenes/title/", "title"),
    ("app/", "title"),  # the launch: the music starts before the title is shown
    ("sprites/", "title"),
    ("bridge/", "title"),
]
SOURCE_SUFFIXES = (".cpp", ".h")
PROGRAM = ["game.js", "game.wasm"]
ASSET_NAME = re.compile(r"^[A-Za-z0-9_%.\-]*[A-Za-z0-9_%\-]\.(png|plist|mp3)$")
CONSTANT = re.compile(r"\b(k\w+)\s*=\s*\"([^\"\\\n]*)\"")
STRING = re.compile(r"\"((?:[^\"\\\n]|\\.)*)\"")


def without_comments(text):
    """The source with its comments blanked out, string literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            end = i + 1
            while end < n and text[end] not in '"\n':
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def group_of_source(path):
    for prefix, group in SOURCE_GROUPS:
        if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
            return group
    return None


def read_sources(root):
    """{relative path: source text without comments} of the game's sources."""
    sources = {}
    for prefix, _ in SOURCE_GROUPS:
        folder = os.path.join(root, prefix)
        if not os.path.isdir(folder):
            continue
        for base, _, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        sources[os.path.relpath(path, root)] = without_comments(f.read())
    return sources


def naming_groups(sources):
    """{asset name or pattern: set of groups whose sources name it}. A name a header gives a
    constant is named by the files that use the constant (those beside the header, or including
    it); any other literal by the file that spells it."""
    named = {}

    def add(name, path):
        group = group_of_source(path)
        if group and ASSET_NAME.match(name):
            named.setdefault(name, set()).add(group)

    for path, text in sources.items():
        constants = {m.group(2): m.group(1) for m in CONSTANT.finditer(text)}
        for literal in STRING.findall(text):
            constant = constants.get(literal)
            users = []
            if constant and path.endswith(".h"):
                folder = os.path.dirname(path) + "/"
                uses = re.compile(rf"\b{constant}\b")
                users = [other for other, body in sources.items() if other != path and
                         (other.startswith(folder) or f'"{path}"' in body) and
                         uses.search(body)]
            for user in users or [path]:
                add(literal, user)
    return named


def pattern_matcher(name):
    if "%d" not in name:
        return lambda asset: asset == name
    head, tail = name.split("%d", 1)
    expression = re.compile(re.escape(head) + r"[0-9]+" + re.escape(tail) + "$")
    return lambda asset: expression.match(asset) is not None


def assign_groups(assets, folder, named):
    """{asset: group}, the earliest group that names it; particle pictures with their file."""
    order = {group: i for i, group in enumerate(GROUPS)}
    matchers = [(pattern_matcher(name), groups) for name, groups in named.items()]
    chosen = {}
    for asset in assets:
        groups = set()
        for matches, by in matchers:
            if matches(asset):
                groups |= by
        if groups:
            chosen[asset] = min(groups, key=order.get)
    for asset in assets:
        if not asset.endswith(".plist") or asset not in chosen:
            continue
        try:
            with open(os.path.join(folder, asset), "rb") as f:
                texture = plistlib.load(f).get("texture")
        except Exception as error:
            print(f"pack_site: {asset} cannot be read ({error}); its picture goes with the title",
                  file=sys.stderr)
            continue
        if texture in assets:
            earlier = chosen.get(texture, GROUPS[-1])
            chosen[texture] = min(earlier, chosen[asset], key=order.get)
    for asset in assets:
        if asset not in chosen:
            print(f"pack_site: no scene names {asset}; it loads with the title", file=sys.stderr)
            chosen[asset] = GROUPS[0]
    return chosen


def site_files(site):
    """Every file of the build, for the page and its offline copy: all the folder holds but this
    list itself and the compressed copies of what it names, each with its size and version."""
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative == "site.json" or name.endswith((".br", ".gz", ".part")):
                continue
            files.append({"name": relative, "bytes": os.path.getsize(path),
                          "version": file_version(path)})
    return sorted(files, key=lambda f: f["name"])


def file_version(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def write_replacing(path, write):
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        write(f)
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, folder, source_root = sys.argv[1:]
    if not os.path.isdir(folder):
        sys.exit(f"pack_site: no asset folder at {folder}: the native build draws it "
                 "(scripts/web.sh builds it first)")
    assets = sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
    if not assets:
        sys.exit(f"pack_site: no assets in {folder}")
    sources = read_sources(source_root)
    if not sources:
        sys.exit(f"pack_site: no game sources under {source_root}")
    chosen = assign_groups(assets, folder, naming_groups(sources))

    packs = []
    for group in GROUPS:
        entries = []

        def write(pack):
            for name in (a for a in assets if chosen[a] == group):
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                pack.write(data)
                entries.append([name, len(data)])

        write_replacing(os.path.join(site, f"{group}.pack"), write)
        packs.append({"name": f"{group}.pack", "group": group, "assets": entries})
    stale = os.path.join(site, "assets.pack")  # the single pack of earlier builds
    if os.path.exists(stale):
        os.remove(stale)

    files = site_files(site)
    build = hashlib.sha256()
    for file in files:
        build.update(f"{file['name']} {file['version']}\n".encode())
    listing = {
        "version": build.hexdigest()[:16],
        "files": files,
        "title": PROGRAM + [packs[0]["name"]],
        "packs": packs,
    }
    write_replacing(os.path.join(site, "site.json"),
                    lambda f: f.write(json.dumps(listing, separators=(",", ":")).encode()))


if __name__ == "__main__":
    main()

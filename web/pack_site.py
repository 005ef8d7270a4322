#!/usr/bin/env python3
"""Packs the game's assets into one file the page fetches whole, and writes the page's list.

usage: pack_site.py SITE_DIR ASSET_DIR

Writes SITE_DIR/assets.pack (every asset's bytes, one after another, in name order) and
SITE_DIR/site.json: the files the page loads behind its progress bar with their sizes, the
assets in the pack, every file of the site with its size (what the service worker keeps for
playing offline), and a version (a hash of the program and the pack) that keeps a browser from
mixing an old cached file with a new build.
"""
import hashlib
import json
import os
import sys

LOADED = ["game.wasm", "assets.pack"]  # fetched behind the progress bar, in this order
VERSIONED = ["game.js", "game.wasm", "assets.pack"]


def site_files(site):
    """Every file of the build, for the page's offline copy: all the folder holds but this list
    itself and the compressed copies of what it names."""
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative == "site.json" or name.endswith((".br", ".gz", ".part")):
                continue
            files.append({"name": relative, "bytes": os.path.getsize(path)})
    return sorted(files, key=lambda f: f["name"])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, assets = sys.argv[1], sys.argv[2]
    if not os.path.isdir(assets):
        sys.exit(f"pack_site: no asset folder at {assets}: the native build draws it "
                 "(scripts/web.sh builds it first)")
    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))
    if not names:
        sys.exit(f"pack_site: no assets in {assets}")
    entries = []
    temporary = os.path.join(site, "assets.pack.part")
    with open(temporary, "wb") as pack:
        for name in names:
            with open(os.path.join(assets, name), "rb") as f:
                data = f.read()
            pack.write(data)
            entries.append([name, len(data)])
    os.replace(temporary, os.path.join(site, "assets.pack"))

    version = hashlib.sha256()
    for name in VERSIONED:
        with open(os.path.join(site, name), "rb") as f:
            version.update(f.read())
    listing = {
        "version": version.hexdigest()[:16],
        "load": [{"name": n, "bytes": os.path.getsize(os.path.join(site, n))} for n in LOADED],
        "assets": entries,
        "files": site_files(site),
    }
    temporary = os.path.join(site, "site.json.part")
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(listing, f, separators=(",", ":"))
    os.replace(temporary, os.path.join(site, "site.json"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Turns the native asset folder into the browser's: the same names, the pictures a third the bytes.

usage: encode_pictures.py ASSET_DIR OUT_DIR [--jobs N] [--palette-png]

Each PNG is quantised to a palette of at most 256 colours (pngquant, dithered: without it the
art's gradients show bands) and stored as lossless WebP (cwebp) under its own PNG name; the
engine tells the two apart by their signatures. A picture whose palette would fall below the
quality floor keeps all its colours, still as lossless WebP, and a WebP that comes out larger
than its PNG leaves the PNG. A picture the tools cannot read is copied as it is, and said so.
Sounds and the rest are copied as they are. Only what changed is encoded again: OUT_DIR.json, beside the folder (which holds nothing but
the assets), records each picture's source hash and the settings it was made with. Files no
longer among the assets are removed from OUT_DIR. --palette-png keeps the quantised pictures as
PNG, for measuring the two against each other (bench/web/pictures.cjs).
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

QUALITY_FLOOR = 90  # pngquant's 0-100 scale: below it a picture keeps its full colours
PNGQUANT = ["pngquant", "256", "--speed", "1", "--strip",
            f"--quality={QUALITY_FLOOR}-100"]
CWEBP = ["cwebp", "-quiet", "-lossless", "-z", "9", "-metadata", "none"]
# What makes two encodings of the same source the same; a change here encodes everything again.
SETTINGS = " ".join(PNGQUANT + CWEBP) + " v1"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(message):
    sys.exit(f"encode_pictures: {message}")


def run(command):
    # pngquant would take every core for each picture; the pictures are spread over the jobs.
    result = subprocess.run(command, capture_output=True,
                            env={**os.environ, "OMP_NUM_THREADS": "1"})
    return result.returncode, result.stderr.decode(errors="replace").strip()


def encode(source, target, work, as_webp):
    """Writes the browser's copy of the picture `source` to `target`; says how it was made."""
    with open(source, "rb") as f:
        original = f.read()
    def as_it_is(why):
        # A picture the tools cannot read goes as it is: the engine says what is wrong with it
        # when the game asks for it, as the native build does, and the rest of the game plays.
        print(f"encode_pictures: {os.path.basename(source)} {why}; copied as it is",
              file=sys.stderr)
        shutil.copyfile(source, target)
        return "copied"

    if not original.startswith(PNG_SIGNATURE):
        return as_it_is("is not a PNG")
    palette = os.path.join(work, "palette.png")
    code, error = run(PNGQUANT + ["--force", "--output", palette, "--", source])
    # 99: the palette would fall below the floor; the picture keeps its full colours.
    kind = "palette" if code == 0 else "full"
    if code not in (0, 99):
        return as_it_is(f"could not be read by pngquant ({error or code})")
    if not as_webp:
        if kind == "palette" and os.path.getsize(palette) < len(original):
            os.replace(palette, target)
            return kind
        shutil.copyfile(source, target)
        return "png"
    webp = os.path.join(work, "picture.webp")
    code, error = run(CWEBP + [palette if kind == "palette" else source, "-o", webp])
    if code != 0:
        return as_it_is(f"could not be encoded by cwebp ({error or code})")
    if os.path.getsize(webp) >= len(original):
        shutil.copyfile(source, target)
        return "png"
    os.replace(webp, target)
    return kind


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def main():
    args = sys.argv[1:]
    jobs = min(4, os.cpu_count() or 1)
    as_webp = "--palette-png" not in args
    args = [a for a in args if a != "--palette-png"]
    settings = SETTINGS + ("" if as_webp else " palette-png")
    if "--jobs" in args:
        at = args.index("--jobs")
        try:
            jobs = max(1, int(args[at + 1]))
        except (IndexError, ValueError):
            sys.exit(__doc__)
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    assets, out = args
    if not os.path.isdir(assets):
        fail(f"no asset folder at {assets}: the native build draws it")
    for tool in ("pngquant", "cwebp"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (scripts/setup.sh installs it)")
    os.makedirs(out, exist_ok=True)
    record_path = os.path.normpath(out) + ".json"
    try:
        with open(record_path, encoding="utf-8") as f:
            record = json.load(f)
        if not isinstance(record, dict) or record.get("settings") != settings:
            record = {}
    except (OSError, ValueError):
        record = {}  # none yet, or unreadable: encode everything
    done = record.get("pictures", {}) if isinstance(record.get("pictures"), dict) else {}

    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))
    if not names:
        fail(f"no assets in {assets}")
    for stale in set(os.listdir(out)) - set(names):
        path = os.path.join(out, stale)
        if os.path.isfile(path):
            os.remove(path)

    pictures, todo = {}, []
    for name in names:
        source, target = os.path.join(assets, name), os.path.join(out, name)
        if not name.endswith(".png"):
            if not os.path.isfile(target) or digest(target) != digest(source):
                shutil.copyfile(source, target)
            continue
        source_hash = digest(source)
        entry = done.get(name)
        if (isinstance(entry, dict) and entry.get("source") == source_hash and
                os.path.isfile(target) and digest(target) == entry.get("output")):
            pictures[name] = entry
        else:
            todo.append((name, source_hash))

    def one(item):
        name, source_hash = item
        target = os.path.join(out, name)
        with tempfile.TemporaryDirectory(dir=out, prefix=".encoding-") as work:
            partial = os.path.join(work, name)
            kind = encode(os.path.join(assets, name), partial, work, as_webp)
            os.replace(partial, target)
        return name, {"source": source_hash, "output": digest(target), "kind": kind}

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for name, entry in pool.map(one, todo):
            pictures[name] = entry

    temporary = record_path + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump({"settings": settings, "pictures": dict(sorted(pictures.items()))}, f, indent=0)
    os.replace(temporary, record_path)
    before = sum(os.path.getsize(os.path.join(assets, n)) for n in pictures)
    after = sum(os.path.getsize(os.path.join(out, n)) for n in pictures)
    kinds = {}
    for entry in pictures.values():
        kinds[entry["kind"]] = kinds.get(entry["kind"], 0) + 1
    print(f"encode_pictures: {len(pictures)} pictures, {before} bytes as PNG, {after} for the "
          f"browser ({len(todo)} encoded now; "
          + ", ".join(f"{n} {k}" for k, n in sorted(kinds.items())) + ")")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the compressed copies of the site's files that a server sends in their place.

usage: compress_site.py SITE_DIR

Beside every text, JavaScript, JSON, WebAssembly and pack file of SITE_DIR goes NAME.br (brotli,
best) and NAME.gz (zopfli, a smaller gzip than gzip -9 gives), each only where it is smaller than
the file. A copy carries its file's modification time, so a server can tell a copy made from other
bytes. A copy that still holds the file's bytes is kept as it is; copies of files gone or grown
are removed. Pictures and sounds are compressed already and get none.
"""
import concurrent.futures
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSED_KINDS = {".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".pack",
                    ".svg", ".txt"}
TOOLS = ("brotli", "zopfli")


def brotli_bytes(path):
    return subprocess.run(["brotli", "--quality=11", "--stdout", "--", path], check=True,
                          capture_output=True).stdout


def zopfli_bytes(path):
    return subprocess.run(["zopfli", "--gzip", "-c", "--", path], check=True,
                          capture_output=True).stdout


def unbrotli(data):
    return subprocess.run(["brotli", "--decompress", "--stdout"], input=data, check=True,
                          capture_output=True).stdout


# (suffix, make the copy's bytes, read a copy back)
COPIES = [(".br", brotli_bytes, unbrotli), (".gz", zopfli_bytes, gzip.decompress)]


def still_holds(copy, original_bytes, unpack):
    """Whether an existing copy unpacks to exactly the file's bytes (a rebuilt file often has the
    same bytes under a new time, and a pack's brotli takes seconds)."""
    try:
        with open(copy, "rb") as f:
            return unpack(f.read()) == original_bytes
    except (OSError, EOFError, ValueError, gzip.BadGzipFile, subprocess.CalledProcessError):
        return False


def write_copy(path, suffix, make, unpack):
    """Brings NAME+suffix up to date; returns (copy's size or None, whether it was made anew)."""
    copy = path + suffix
    with open(path, "rb") as f:
        original = f.read()
    stat = os.stat(path)
    made = False
    if not still_holds(copy, original, unpack):
        data = make(path)
        if len(data) >= len(original):
            remove(copy)
            return None, False
        part = copy + ".part"
        with open(part, "wb") as f:
            f.write(data)
        os.replace(part, copy)
        made = True
    elif os.path.getsize(copy) >= len(original):
        remove(copy)
        return None, False
    os.utime(copy, ns=(stat.st_atime_ns, stat.st_mtime_ns))
    return os.path.getsize(copy), made


def remove(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = sys.argv[1]
    if not os.path.isdir(site):
        sys.exit(f"compress_site: no site folder at {site}")
    for tool in TOOLS:
        if shutil.which(tool) is None:
            sys.exit(f"compress_site: {tool} is missing (scripts/setup.sh installs it)")

    files, copies = [], []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(".part"):
                continue
            if any(name.endswith(suffix) for suffix, _, _ in COPIES):
                copies.append(path)
            elif os.path.splitext(name)[1].lower() in COMPRESSED_KINDS:
                files.append(path)
    # Copies left by a file that is gone, or no longer of a kind that gets one.
    wanted = {path + suffix for path in files for suffix, _, _ in COPIES}
    for path in copies:
        if path not in wanted:
            remove(path)

    jobs = [(path, suffix, make, unpack) for path in sorted(files) for suffix, make, unpack in COPIES]
    before = after = made = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda job: write_copy(*job), jobs))
    sizes = {}
    for (path, suffix, _, _), (size, fresh) in zip(jobs, results):
        made += fresh
        if size is not None:
            sizes.setdefault(path, []).append(size)
    for path in files:
        original = os.path.getsize(path)
        before += original
        after += min(sizes.get(path, [original]))
    print(f"compress_site: {len(files)} files, {before} bytes, {after} as the smallest copies "
          f"({made} copies made anew)")


if __name__ == "__main__":
    main()

"""What the site sends with each file: its type, how long a browser may keep it, which compressed
copy fits a request, and the headers every answer carries. serve.py answers with these; docs/web.md
gives the same table for any other host."""
import os
import re

# The types a browser insists on (modules as JavaScript, the program as WebAssembly), whatever the
# serving machine's own table says.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".png": "image/png",
    ".webp": "image/webp",
    ".mp3": "audio/mpeg",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}

# Compressed copies beside a file (NAME.br, NAME.gz), best first; compress_site.py writes them.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]

# A file fetched with its build's version (NAME?v=VERSION, VERSION as site.json says) or with a
# content hash in its name never changes under that address; everything else is asked again.
KEEP_FOR_GOOD = "public, max-age=31536000, immutable"
ASK_AGAIN = "no-cache"
HASHED_NAME = re.compile(r"\.[0-9a-f]{8,}\.[a-z0-9]+$")

# The page and the program run under this policy: their own files only, WebAssembly compiled from
# the program, the gallery's photos as blob: addresses, shown in a frame only by the site itself.
# A site that embeds the game adds its own origin to frame-ancestors.
CONTENT_SECURITY_POLICY = "; ".join([
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self' blob: data:",
    "media-src 'self' blob:",
    "connect-src 'self'",
    "worker-src 'self'",
    "manifest-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'self'",
    "frame-ancestors 'self'",
])

EVERY_ANSWER = [
    ("X-Content-Type-Options", "nosniff"),
    ("Content-Security-Policy", CONTENT_SECURITY_POLICY),
    ("Referrer-Policy", "no-referrer"),
]


def content_type(path):
    return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")


def accepted(header):
    """The codings an Accept-Encoding header allows, each with its weight (0 excluded)."""
    weights = {}
    for part in (header or "").split(","):
        coding, _, params = part.strip().partition(";")
        coding = coding.strip().lower()
        if not coding:
            continue
        weight = 1.0
        for param in params.split(";"):
            name, _, value = param.strip().partition("=")
            if name.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[coding] = weight
    return weights


def pick_copy(path, accept_encoding):
    """The compressed copy of `path` to send for this Accept-Encoding: (coding, copy's path), or
    (None, path). A copy older than its file is left alone: it was made from other bytes."""
    weights = accepted(accept_encoding)
    try:
        original = os.stat(path).st_mtime_ns
    except OSError:
        return None, path
    best = (0.0, None, path)
    for rank, (coding, suffix) in enumerate(ENCODINGS):
        weight = weights.get(coding, weights.get("*", 0.0))
        if weight <= 0 or weight <= best[0]:
            continue
        copy = path + suffix
        try:
            if os.stat(copy).st_mtime_ns < original:
                continue
        except OSError:
            continue
        best = (weight, coding, copy)
    return best[1], best[2]


def has_copies(path):
    return any(os.path.exists(path + suffix) for _, suffix in ENCODINGS)


def cache_control(name, query_version, site_version):
    """How long a browser may keep `name` asked for with ?v=query_version (None: without)."""
    if HASHED_NAME.search(name):
        return KEEP_FOR_GOOD
    if query_version is not None and site_version is not None and query_version == site_version:
        return KEEP_FOR_GOOD
    return ASK_AGAIN

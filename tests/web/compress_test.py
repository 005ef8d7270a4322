#!/usr/bin/env python3
"""web/compress_site.py on a small site: which files get .br and .gz copies, that each copy holds
its file's bytes, and that copies of files gone or changed do not outlive them."""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COMPRESS = os.path.join(SOURCE, "web", "compress_site.py")
TEXT = b"export function play() { return 'a make-over for the little one'; }\n" * 200


def unbrotli(data):
    return subprocess.run(["brotli", "-d", "-c"], input=data, capture_output=True,
                          check=True).stdout


class CompressTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.site = self.folder.name
        self.write("page.js", TEXT)
        self.write("packs/title.pack", TEXT * 3)
        self.write("tiny.json", b"{}")
        self.write("face.png", TEXT)  # a picture is compressed already, whatever its bytes

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        path = os.path.join(self.site, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, name):
        with open(os.path.join(self.site, name), "rb") as f:
            return f.read()

    def compress(self):
        done = subprocess.run([sys.executable, COMPRESS, self.site], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)

    def copies(self):
        return sorted(os.path.relpath(os.path.join(folder, name), self.site)
                      for folder, _, names in os.walk(self.site) for name in names
                      if name.endswith((".br", ".gz")))

    def test_copies_of_what_compresses_hold_its_bytes(self):
        self.compress()
        self.assertEqual(self.copies(), ["packs/title.pack.br", "packs/title.pack.gz",
                                         "page.js.br", "page.js.gz"])
        for name in ["page.js", "packs/title.pack"]:
            with self.subTest(name=name):
                self.assertEqual(unbrotli(self.read(name + ".br")), self.read(name))
                self.assertEqual(gzip.decompress(self.read(name + ".gz")), self.read(name))
                # The server sends a copy only while it is as new as its file.
                self.assertEqual(os.stat(os.path.join(self.site, name + ".br")).st_mtime_ns,
                                 os.stat(os.path.join(self.site, name)).st_mtime_ns)

    def test_a_changed_file_gets_new_copies_and_a_removed_one_loses_them(self):
        self.compress()
        self.write("page.js", TEXT + b"// the next build\n")
        os.remove(os.path.join(self.site, "packs/title.pack"))
        self.write("old.js.gz", b"left from a build long gone")
        self.compress()
        self.assertEqual(self.copies(), ["page.js.br", "page.js.gz"])
        self.assertEqual(unbrotli(self.read("page.js.br")), TEXT + b"// the next build\n")
        self.assertEqual(gzip.decompress(self.read("page.js.gz")), TEXT + b"// the next build\n")

    def test_a_broken_copy_is_made_again(self):
        self.write("page.js.gz", b"not gzip at all")
        self.write("page.js.br", b"not brotli either")
        self.compress()
        self.assertEqual(gzip.decompress(self.read("page.js.gz")), TEXT)
        self.assertEqual(unbrotli(self.read("page.js.br")), TEXT)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/debian-source.sh: the deb-src lines it makes of a system's apt sources, and its refusals."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = None

# (what the system's apt folder holds, the deb-src lines expected), for a bookworm system.
CASES = [
    ("deb822: each suite of the release, keyring kept", {
        "sources.list.d/debian.sources": """\
            Types: deb
            URIs: http://mirror.example/debian
            Suites: bookworm bookworm-updates
            Components: main contrib
            Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

            Types: deb
            URIs: http://mirror.example/debian-security
            Suites: bookworm-security
            Components: main
            Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
            """,
    }, [
        "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian bookworm main contrib",
        "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian bookworm-updates main contrib",
        "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian-security bookworm-security main",
    ]),
    ("one-line: options kept, comments and other releases' suites left out", {
        "sources.list": """\
            # the main archive
            deb [signed-by=/etc/keys/archive.gpg] http://mirror.example/debian bookworm main
            deb http://mirror.example/debian-security bookworm-security main
            deb http://vendor.example/apt nodistro main
            deb http://mirror.example/debian trixie main
            deb-src http://mirror.example/debian bookworm main
            """,
    }, [
        "deb-src [signed-by=/etc/keys/archive.gpg] http://mirror.example/debian bookworm main",
        "deb-src http://mirror.example/debian-security bookworm-security main",
    ]),
    ("disabled stanzas, binary-less stanzas and inline keys", {
        "sources.list.d/a.sources": """\
            Types: deb
            URIs: http://mirror.example/debian
            Suites: bookworm
            Components: main
            Enabled: no

            Types: deb-src
            URIs: http://mirror.example/debian
            Suites: bookworm
            Components: main

            Types: deb deb-src
            URIs: http://other.example/debian
            Suites: bookworm
            Components: main
            Signed-By:
             -----BEGIN PGP PUBLIC KEY BLOCK-----
             .
             -----END PGP PUBLIC KEY BLOCK-----
            """,
    }, [
        "deb-src http://other.example/debian bookworm main",
    ]),
    ("the same suite named in two files is asked for once", {
        "sources.list": "deb http://mirror.example/debian bookworm main\n",
        "sources.list.d/same.list": "deb http://mirror.example/debian bookworm main\n",
    }, [
        "deb-src http://mirror.example/debian bookworm main",
    ]),
    ("no suite of the release at all", {
        "sources.list.d/vendor.sources": """\
            Types: deb
            URIs: http://vendor.example/apt
            Suites: nodistro
            Components: main
            """,
    }, []),
]


def run(*args):
    return subprocess.run([SCRIPT, *args], capture_output=True, text=True)


class SourcesTest(unittest.TestCase):
    def test_deb_src_lines_follow_the_system_sources(self):
        for title, files, expected in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as etc:
                for name, text in files.items():
                    path = os.path.join(etc, name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(textwrap.dedent(text))
                result = run("--sources", etc, "bookworm")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.splitlines(), expected)


class RefusalTest(unittest.TestCase):
    def test_bad_calls_say_what_is_wrong_and_build_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            work, prefix = os.path.join(tmp, "work"), os.path.join(tmp, "prefix")
            for args, said in [
                (["libnothing", "--work", work, "--prefix", prefix], "no recipe for libnothing"),
                (["zlib", "--prefix", prefix], "--work and --prefix are both needed"),
                (["zlib", "--work", work, "--prefix", prefix, "--cmake-toolchain",
                  os.path.join(tmp, "none.cmake")], "no toolchain file"),
                (["zlib", "--work", work, "--prefix", prefix, "--frobnicate"], "unknown option"),
                (["zlib", "pugixml", "--work", work, "--prefix", prefix], "one package a call"),
            ]:
                with self.subTest(args=args):
                    result = run(*args)
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(said, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(work, "apt")))


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()

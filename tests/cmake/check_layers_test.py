#!/usr/bin/env python3
"""cmake/check_layers.py: the includes it lets through and the ones that fail the build.

usage: check_layers_test.py CHECK_LAYERS_PY
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = None

# Two layers: "low" (low/) and "high" (high/), high linking low publicly and "extra" (extra/)
# privately. Each case adds files to that tree and names what the checker must say, or nothing.
TABLE = """\
library low
home low
source low/base.cpp
library extra
home extra
source extra/helper.cpp
library high
home high
source high/top.cpp
public low
private extra
"""
TREE = {
    "low/base.h": "#pragma once\n",
    "low/base.cpp": '#include "low/base.h"\n',
    "extra/helper.h": "#pragma once\n",
    "extra/helper.cpp": '#include "extra/helper.h"\n',
    "high/top.h": '#pragma once\n#include "low/base.h"\n',
    "high/top.cpp": '#include "high/top.h"\n#include "extra/helper.h"\n#include <vector>\n',
}

CASES = [
    ("includes that point down pass", {}, []),
    ("a lower layer including a higher one fails", {"low/base.cpp": '#include "high/top.h"\n'},
     ["low/base.cpp:1: includes high/top.h of high, which low does not link"]),
    ("a public header including a private link fails",
     {"high/top.h": '#pragma once\n#include "extra/helper.h"\n'},
     ["high/top.h:2: includes extra/helper.h of extra, which high links only privately"]),
    ("a header-only file belongs to its folder's library",
     {"low/only.h": '#pragma once\n#include "high/top.h"\n'},
     ["low/only.h:2: includes high/top.h of high, which low does not link"]),
    ("a source file no list names fails", {"low/stray.cpp": "// new\n"},
     ["low/stray.cpp: in low's folder but in no library's source list"]),
    ("an include of a file in no library fails",
     {"outside/thing.h": "#pragma once\n", "low/base.cpp": '#include "outside/thing.h"\n'},
     ["low/base.cpp:1: includes outside/thing.h, which is in no library"]),
    # What another build compiles in a file's place (the browser's sound beside the desktop's) is
    # neither a stray nor read: its includes are that build's to check.
    ("a source another build compiles in its place is left alone",
     {"low/other.cpp": '#include "high/top.h"\n'}, [], "elsewhere low/other.cpp\n"),
]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, changes, expected, *table in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                for path, text in {**TREE, **changes}.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text)
                # A case's own table lines belong to the library "low".
                own = "source low/base.cpp\n" + "".join(table)
                (root / "layers.txt").write_text(TABLE.replace("source low/base.cpp\n", own))
                run = subprocess.run([sys.executable, CHECKER, str(root / "layers.txt"), str(root)],
                                     capture_output=True, text=True)
                said = [line.removeprefix("layers: ") for line in run.stderr.splitlines()]
                self.assertEqual(said, expected)
                self.assertEqual(run.returncode, 1 if expected else 0)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()

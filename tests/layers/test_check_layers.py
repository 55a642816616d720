#!/usr/bin/env python3
"""The layer check itself: it passes a house whose includes run down and names every one that
runs up, by file and line."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")


def house(root, files, layers="low\nhigh  # above low\n"):
    (root / "game").mkdir()
    (root / "game" / "LAYERS").write_text(layers)
    for top in ("engine", "platform", "render"):
        (root / top).mkdir()
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(root):
    done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout


class LayerCheck(unittest.TestCase):
    def check(self, files, **kw):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            house(root, files, **kw)
            return run(root)

    def test_includes_that_run_down_pass(self):
        code, out = self.check({
            "engine/Log.h": "#include <string>\n",
            "game/low/A.h": '#include "engine/Log.h"\n',
            "game/high/B.cpp": '#include "game/low/A.h"\n#include "game/high/B.h"\n',
            "game/high/B.h": "",
        })
        self.assertEqual(code, 0, out)

    def test_each_include_that_runs_up_is_named_by_file_and_line(self):
        cases = [
            ("game/low/A.cpp", '// one\n#include "game/high/B.h"\n', "game/low/A.cpp:2:"),
            ("engine/Log.cpp", '#include "game/low/A.h"\n', "engine/Log.cpp:1:"),
            ("game/low/A.cpp", '#include "render/Draw.h"\n', "game/low/A.cpp:1:"),
            ("render/Draw.cpp", '#include "platform/File.h"\n', "render/Draw.cpp:1:"),
        ]
        for name, text, where in cases:
            with self.subTest(name=name, text=text):
                code, out = self.check({name: text, "game/high/B.h": "", "game/low/A.h": ""})
                self.assertEqual(code, 1, out)
                self.assertIn(where, out)

    def test_a_folder_missing_from_the_order_fails(self):
        code, out = self.check({"game/low/A.h": "", "game/high/B.h": "", "game/stray/C.h": ""})
        self.assertEqual(code, 1)
        self.assertIn("game/stray", out)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-deps against small trees: what it lets through and what it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/check-deps")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class CheckDepsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        # core <- scene <- render; a game library on render, a test on the game.
        write(self.root, "engine/core/CMakeLists.txt", "tavrin_module(eng_core DEPS glm::glm)\n")
        write(self.root, "engine/core/Log.h", "#pragma once\n#include <string>\n")
        write(self.root, "engine/scene/CMakeLists.txt", "tavrin_module(eng_scene DEPS eng_core)\n")
        write(self.root, "engine/scene/Scene.h", '#pragma once\n#include "engine/core/Log.h"\n')
        write(self.root, "engine/render/CMakeLists.txt",
              "tavrin_module(eng_render DEPS eng_scene\n  PkgConfig::GLES)  # comment\n")
        write(self.root, "engine/render/Camera.cpp", '#include "engine/scene/Scene.h"\n#include "engine/core/Log.h"\n')
        write(self.root, "game/view/CMakeLists.txt", "tavrin_module(game_view DEPS eng_render)\n")
        write(self.root, "game/view/View.cpp", '#include "engine/render/Camera.h"\n#include "Helper.h"\n')
        write(self.root, "game/view/Helper.h", "#pragma once\n")
        write(self.root, "engine/render/Camera.h", "#pragma once\n")
        write(self.root, "tests/game/view/CMakeLists.txt", "tavrin_test(test_game_view LIBS game_view)\n")
        write(self.root, "tests/game/view/ViewTest.cpp", '#include "game/view/Helper.h"\n#include "engine/core/Log.h"\n')

    def tearDown(self):
        self.dir.cleanup()

    def run_check(self):
        done = subprocess.run([sys.executable, CHECK, self.root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_a_tree_that_keeps_to_its_declarations_passes(self):
        # Through declared dependencies of dependencies (render reaches core through scene).
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_an_undeclared_include_names_the_file_line_header_and_both_libraries(self):
        write(self.root, "engine/scene/Scene.cpp", '#include "engine/scene/Scene.h"\n\n#include "engine/render/Camera.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('engine/scene/Scene.cpp:3: includes "engine/render/Camera.h" of eng_render, '
                      "which eng_scene does not declare", out)
        self.assertEqual(len(out.strip().splitlines()), 1, out)

    def test_a_cycle_in_the_declarations_is_printed(self):
        write(self.root, "engine/core/CMakeLists.txt", "tavrin_module(eng_core DEPS glm::glm)\n"
              "target_link_libraries(eng_core PUBLIC eng_render)\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertRegex(out, r"cycle: (eng_core -> eng_render -> eng_scene -> eng_core|"
                              r"eng_render -> eng_scene -> eng_core -> eng_render|"
                              r"eng_scene -> eng_core -> eng_render -> eng_scene)")


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-deps against small trees: what it lets through and what it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/check-deps")
README_BEGIN = "<!-- floors: begin (written by scripts/check-deps --update-readme) -->"
README_END = "<!-- floors: end -->"
# The fixture's floors: core 0, scene 1, render 2, the game library 3; the test program is not listed.
FIXTURE_LAYOUT = """```
floor  folder          library     declares
    3  game/view/      game_view   eng_render
    2  engine/render/  eng_render  eng_scene
    1  engine/scene/   eng_scene   eng_core
    0  engine/core/    eng_core    -
```
"""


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

    def run_check(self, *flags):
        done = subprocess.run([sys.executable, CHECK, *flags, self.root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def write_readme(self, block):
        write(self.root, "README.md", "# Fixture\n\n" + README_BEGIN + "\n" + block + README_END + "\n\nMore.\n")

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

    def test_the_layout_prints_each_library_on_its_floor_top_first(self):
        code, out = self.run_check("--layout")
        self.assertEqual(code, 0, out)
        self.assertEqual(out, FIXTURE_LAYOUT)

    def test_a_floor_is_one_above_the_highest_floor_declared(self):
        # The game library stands on render (floor 2) and on hud (floor 1): one above the higher.
        write(self.root, "game/hud/CMakeLists.txt", "tavrin_module(game_hud DEPS eng_core)\n")
        write(self.root, "game/view/CMakeLists.txt", "tavrin_module(game_view DEPS eng_render game_hud)\n")
        code, out = self.run_check("--layout")
        self.assertEqual(code, 0, out)
        rows = {words[2]: (words[0], words[3:]) for words in (line.split() for line in out.splitlines()[2:-1])}
        self.assertEqual(rows["game_view"], ("3", ["eng_render", "game_hud"]))
        self.assertEqual(rows["game_hud"], ("1", ["eng_core"]))
        self.assertEqual(rows["eng_core"], ("0", ["-"]))

    def test_redundant_and_repeated_declarations_of_a_library_are_named(self):
        cases = [
            ("through a project library", "tavrin_module(eng_render DEPS eng_scene eng_core PkgConfig::GLES)\n",
             "engine/render/CMakeLists.txt: eng_render declares eng_core, which it already reaches through eng_scene"),
            ("an imported library", "tavrin_module(eng_render DEPS eng_scene PkgConfig::GLES glm::glm)\n",
             "engine/render/CMakeLists.txt: eng_render declares glm::glm, which it already reaches through eng_scene"),
            ("twice", "tavrin_module(eng_render DEPS eng_scene PkgConfig::GLES eng_scene)\n",
             "engine/render/CMakeLists.txt: eng_render declares eng_scene twice"),
            ("a plain library", "add_library(eng_render STATIC Camera.cpp)\n"
             "target_link_libraries(eng_render PUBLIC eng_scene eng_core)\n",
             "engine/render/CMakeLists.txt: eng_render declares eng_core, which it already reaches through eng_scene"),
        ]
        for name, cmake, expected in cases:
            with self.subTest(name):
                write(self.root, "engine/render/CMakeLists.txt", cmake)
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertEqual(out.strip().splitlines(), [expected])

    def test_what_the_browser_build_adds_stands_beside_the_desktops_declarations(self):
        # The web build links a library of its own over the desktop's: no redundant edge, and the
        # files that use it under the web's #if still reach it.
        write(self.root, "engine/web/CMakeLists.txt", "tavrin_module(eng_web DEPS eng_render)\n")
        write(self.root, "engine/web/Page.h", "#pragma once\n")
        write(self.root, "game/view/CMakeLists.txt", "add_library(game_view STATIC View.cpp)\n"
              "target_link_libraries(game_view PUBLIC eng_render)\n"
              "if(EMSCRIPTEN)\n  target_link_libraries(game_view PUBLIC eng_web)\nendif()\n")
        write(self.root, "game/view/Web.cpp", '#include "engine/web/Page.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        # The same declaration outside the block hides eng_render behind eng_web.
        write(self.root, "game/view/CMakeLists.txt", "add_library(game_view STATIC View.cpp)\n"
              "target_link_libraries(game_view PUBLIC eng_render eng_web)\n")
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("game_view declares eng_render, which it already reaches through eng_web", out)

    def test_a_test_program_may_name_the_library_it_exercises(self):
        write(self.root, "tests/game/view/CMakeLists.txt", "tavrin_test(test_game_view LIBS game_view eng_core)\n")
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_what_a_library_keeps_private_is_not_passed_on(self):
        # The tool links core PRIVATE, so a library on the tool that uses core must declare it.
        write(self.root, "tools/baker/CMakeLists.txt", "add_library(tools_baker STATIC Baker.cpp)\n"
              "target_link_libraries(tools_baker PRIVATE eng_core)\n")
        write(self.root, "tools/baker/Baker.cpp", '#include "engine/core/Log.h"\n')
        write(self.root, "tools/sheet/CMakeLists.txt", "add_library(tools_sheet STATIC Sheet.cpp)\n"
              "target_link_libraries(tools_sheet PUBLIC tools_baker eng_core)\n")
        write(self.root, "tools/sheet/Sheet.cpp", '#include "engine/core/Log.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        write(self.root, "tools/sheet/CMakeLists.txt", "add_library(tools_sheet STATIC Sheet.cpp)\n"
              "target_link_libraries(tools_sheet PUBLIC tools_baker)\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('tools/sheet/Sheet.cpp:1: includes "engine/core/Log.h" of eng_core, '
                      "which tools_sheet does not declare", out)

    def test_a_library_inside_another_librarys_folder_is_refused(self):
        write(self.root, "game/view/popup/CMakeLists.txt", "tavrin_module(game_view_popup DEPS game_view)\n")
        write(self.root, "game/view/popup/Popup.cpp", '#include "game/view/Helper.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(out.strip().splitlines(), [
            "game/view/popup/CMakeLists.txt: game_view_popup is a library inside the folder of game_view; "
            "a folder below a library is part of it: fold it in, or give it a folder of its own"])

    def test_a_declared_name_that_is_no_target_is_named(self):
        # What a library folded into another leaves behind in the DEPS of its users; a system
        # library (m) is none of the check's business.
        write(self.root, "tests/game/view/CMakeLists.txt", "tavrin_test(test_game_view LIBS game_view game_popup m)\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(out.strip().splitlines(), ["tests/game/view/CMakeLists.txt: test_game_view declares "
                                                    "game_popup, which is no target of the project"])

    def test_the_readmes_floors_block_must_match_the_layout(self):
        self.write_readme(FIXTURE_LAYOUT)
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

        # A library moved up a floor: the README's block is now stale.
        write(self.root, "engine/render/CMakeLists.txt", "tavrin_module(eng_render DEPS game_hud)\n")
        write(self.root, "game/hud/CMakeLists.txt", "tavrin_module(game_hud DEPS eng_scene)\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("README.md: the floors block differs from the declarations "
                      "(scripts/check-deps --update-readme writes it)", out)
        self.assertIn("+    3  engine/render/  eng_render  game_hud", out)

        code, out = self.run_check("--update-readme")
        self.assertEqual(code, 0, out)
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        with open(os.path.join(self.root, "README.md"), encoding="utf-8") as f:
            text = f.read()
        self.assertTrue(text.startswith("# Fixture\n\n" + README_BEGIN + "\n```\n"), text)
        self.assertTrue(text.endswith("```\n" + README_END + "\n\nMore.\n"), text)

    def test_a_readme_without_the_floors_block_fails(self):
        write(self.root, "README.md", "# Fixture\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("README.md: no floors block", out)
        code, out = self.run_check("--update-readme")
        self.assertEqual(code, 1)
        self.assertIn("README.md: no floors block to write", out)


if __name__ == "__main__":
    unittest.main()

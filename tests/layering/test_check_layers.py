"""The layer check itself: a wrong include planted in a small tree is found, in either form and in a
subfolder, as is a pair of files that include each other, and the includes that are allowed, or that name
no layer, pass."""

import os
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from check_layers import ALLOWED, check  # noqa: E402


class LayerCheckTest(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(tempfile.mkdtemp(prefix="quelmar-layers-"))
        self.addCleanup(shutil.rmtree, root, True)
        for name in ALLOWED:
            (root / name).mkdir()
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        return root

    def test_allowed_includes_pass(self):
        root = self.tree({
            "core/a.h": '#include <cmath>\n#include "core/b.h"\n',
            "entry/parse.cpp": '#include "core/a.h"\n#include <entry/key.h>\n#include <gtest/gtest.h>\n',
            "batch/deep/run.cpp": '#include "terminal/x.h"\n#include "session/session.h"\n',
            "view/screen.cpp": '#include <outcome/outcome.h>\n#include "text/layout.h"\n',
        })
        self.assertEqual(check(root), [])

    def test_a_planted_wrong_include_is_found_in_either_form_and_any_folder(self):
        for name, text in (("core/a.cpp", '#include "session/session.h"\n'),
                           ("console/x.h", '  #  include <terminal/curses.h>\n'),
                           ("entry/more/deep.cpp", '#include "outcome/outcome.h"\n'),
                           ("terminal/t.cpp", '#include <entry/typed_input.h>\n'),
                           ("commands/c.cpp", '#include "view/screen_view.h"\n'),
                           ("view/v.cpp", '#include <session/session.h>\n'),
                           ("session/s.cpp", '#include "record/tape_log.h"\n')):
            with self.subTest(file=name):
                root = self.tree({name: text})
                header = text.split("include", 1)[1].strip()[1:-1]
                self.assertEqual(check(root), [f'include against the layers: {name}: "{header}"'])

    def test_a_relative_include_is_refused_even_within_the_layers(self):
        for name, header, line in (("commands/c.cpp", "../view/screen_view.h", '#include "../view/screen_view.h"\n'),
                                   ("commands/d.cpp", "../core/a.h", '#include "../core/a.h"\n'),
                                   ("view/v.cpp", "./screen_view.h", '#include "./screen_view.h"\n'),
                                   ("view/w.cpp", "screen_view.h", '#include "screen_view.h"\n'),
                                   ("batch/deep/x.cpp", "batch/../session/s.h", '#include <batch/../session/s.h>\n')):
            with self.subTest(file=name):
                root = self.tree({name: line})
                self.assertEqual(check(root), [f'relative include: {name}: "{header}"'])

    def test_a_library_header_by_its_own_name_is_no_relative_include(self):
        root = self.tree({"terminal/t.cpp": "#include <curses.h>\n#include <sys/stat.h>\n"})
        self.assertEqual(check(root), [])

    def test_files_that_include_each_other_are_named(self):
        root = self.tree({
            "batch/run.h": '#include "batch/options.h"\n',
            "batch/options.h": '#include "batch/run.h"\n',
            "batch/one_way.h": '#include "batch/options.h"\n',
        })
        self.assertEqual(check(root), ["modules that include each other: batch/options -> batch/run -> batch/options"])

    def test_a_cycle_through_sources_and_longer_cycles_are_named(self):
        # Each source includes the other's header: the two modules depend on each other.
        root = self.tree({
            "view/help.h": "\n", "view/help.cpp": '#include "view/help.h"\n#include "view/screen.h"\n',
            "view/screen.h": "\n", "view/screen.cpp": '#include "view/screen.h"\n#include "view/help.h"\n',
            "batch/a.h": '#include "batch/b.h"\n', "batch/b.cpp": '#include "batch/c.h"\n',
            "batch/c.h": "\n", "batch/c.cpp": '#include "batch/a.h"\n',
            "batch/d.cpp": '#include "batch/a.h"\n',
        })
        self.assertEqual(check(root), ["modules that include each other: batch/a -> batch/b -> batch/c -> batch/a",
                                       "modules that include each other: view/help -> view/screen -> view/help"])

    def test_an_unknown_folder_is_named(self):
        root = self.tree({"gadgets/g.cpp": "\n"})
        self.assertEqual(check(root), ["src/gadgets: a folder that is no known layer"])


if __name__ == "__main__":
    unittest.main()

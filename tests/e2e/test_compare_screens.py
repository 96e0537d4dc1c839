"""tools/compare-screens as the README shows it: a build against itself is identical, with and without
--new-commands, and a build that shows another screen is caught."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import binary_path  # noqa: E402

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "compare-screens")


def compare(old, new, *options):
    return subprocess.run([sys.executable, TOOL, "--sessions", "2", "--keys", "2000", *options, old, new],
                          capture_output=True, text=True, timeout=280)


class CompareScreensTest(unittest.TestCase):
    def test_a_build_against_itself_is_identical(self):
        for options in ((), ("--new-commands", "NGA")):
            with self.subTest(options=options):
                result = compare(binary_path(), binary_path(), *options)
                self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
                self.assertRegex(result.stdout, r"manual examples: \d+ runs, .*: identical; JSON and tape logs, .*: identical")
                self.assertRegex(result.stdout, r"random sessions from seed 1: 2 runs, .*: identical;")

    def test_a_build_that_shows_another_screen_is_caught(self):
        with tempfile.TemporaryDirectory() as folder:
            # The same program, with Z0 75 from the start: every status line differs.
            other = os.path.join(folder, "other")
            with open(other, "w") as script:
                script.write(f'#!/bin/sh\nexec "{binary_path()}" --z0 75 "$@"\n')
            os.chmod(other, stat.S_IRWXU)
            result = compare(binary_path(), other)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("differ", result.stdout)


if __name__ == "__main__":
    unittest.main()

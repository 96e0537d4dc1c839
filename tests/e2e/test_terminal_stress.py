"""A short stress run of the real terminal back-end through a pseudo-terminal: random bytes at full
speed (every byte value, escape sequences, broken UTF-8, bracketed-paste markers; no Ctrl-C, Ctrl-\\ or
Ctrl-Z, which end or suspend the program by design) mixed with window-size changes. The program must keep
running within its memory bound, quit on Esc and Y, and leave the terminal's line modes as it found them.
tools/terminal-stress runs the same for longer."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pty_session import MEMORY_BOUND_KIB  # noqa: E402
from terminal_stress import run_stress  # noqa: E402


class TerminalStressTest(unittest.TestCase):
    def test_random_bytes_and_resizes_at_full_speed(self):
        figures = run_stress(total_bytes=1 << 18, seed=9, resize_every=4)
        self.assertTrue(figures.survived, "the program ended during the stress")
        if MEMORY_BOUND_KIB:
            self.assertLess(figures.peak_kib, MEMORY_BOUND_KIB)
        self.assertEqual(figures.exit_status, 0)
        self.assertTrue(figures.modes_restored, "line modes differ from those before the start")


if __name__ == "__main__":
    unittest.main()

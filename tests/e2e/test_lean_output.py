"""The program is lean with the terminal and the machine: a typed key costs a few bytes, a tape block a
few hundred (the terminal scrolls the tape itself), and waiting for a key costs nothing at all."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from running_costs import CostMeter, idle_usage  # noqa: E402
from tmux_session import TmuxSession  # noqa: E402

# A typed character goes where the cursor already stands, in the colours curses puts the terminal
# back to after every update: it costs itself, at most 4 bytes of UTF-8. The bound leaves room for one
# cursor address (up to 8 bytes) but not for a change of colours, which with the return to the normal
# colours at the end of the update costs some 30 bytes.
ECHO_LIMIT = 16
# Two register lines with their colour changes and the scroll of the tape; a repaint of the tape
# would be well over a thousand.
TAPE_BLOCK_LIMIT = 300
IDLE_SECONDS = 2.0


class OutputSizeTest(unittest.TestCase):
    def test_echoed_keys_and_tape_blocks_are_small_on_every_kind_of_terminal(self):
        # 256 colours, 8 colours with bright white as bold, and no colour at all.
        for term in ("xterm-256color", "xterm", "vt100"):
            with self.subTest(term=term), TmuxSession(term=term) as session:
                meter = CostMeter(session)
                meter.pass_help_screen()
                typed = "50+j25"
                for key, written in zip(typed, meter.echoes(typed)):
                    self.assertLessEqual(len(written), ECHO_LIMIT, f"echo of {key!r}: {written!r}")
                written = meter.entry_block()
                self.assertLessEqual(len(written), TAPE_BLOCK_LIMIT, f"tape block of the entry: {written!r}")
                written = meter.command_block("E")
                self.assertLessEqual(len(written), TAPE_BLOCK_LIMIT, f"tape block of E: {written!r}")


class IdleTest(unittest.TestCase):
    def test_waiting_for_a_key_takes_no_cpu_time_and_no_wake_up(self):
        # A blocking read sleeps until a key comes: no tick of CPU time, and not one wake-up, which a
        # poll with a timeout or a timer would show however little CPU time it took.
        with TmuxSession() as session:
            CostMeter(session).pass_help_screen()
            before, after = idle_usage(session.program_pid(), IDLE_SECONDS)
            self.assertEqual(after.state, "S", "not asleep in the wait for a key")
            self.assertEqual(after.cpu_ticks, before.cpu_ticks, "CPU time used while waiting")
            self.assertEqual(after.wakeups, before.wakeups, "woken while waiting")


if __name__ == "__main__":
    unittest.main()

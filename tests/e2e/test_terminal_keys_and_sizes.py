"""The real terminal where a fault would otherwise pass unseen: the keys of the application mode that
the program switches the terminal to, each navigation key's step through the scroll-back, the size that
LINES and COLUMNS give a terminal that reports none, and the restore that waits for a link stuck for a
moment."""

import os
import re
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import HELP_TITLE, CalculatorTestCase, is_status_line  # noqa: E402
from pty_session import PtySession  # noqa: E402
from tmux_session import DEADLINE_SECONDS, POLL_SECONDS  # noqa: E402
from test_terminal_endings import ALTERNATE_SCREEN_OFF, start_at_help_screen  # noqa: E402

_SCROLLED_BACK = re.compile(r"Tape rows (\d+)-(\d+) of (\d+)  PgUp PgDn Up Down Home  End Esc: live tape")


def scroll_back_position(rows):
    """(first, last, kept) of the rows shown while scrolled back, or None at the live tape."""
    match = _SCROLLED_BACK.fullmatch(rows[24].rstrip())
    return tuple(int(group) for group in match.groups()) if match else None


class NavigationKeysTest(CalculatorTestCase):
    def test_the_keys_in_application_mode_step_through_the_scroll_back(self):
        # The terminal's cursor keys are in application mode while the program runs: tmux then sends
        # Up, Down, Home and End as Esc O A and the like.
        self.assertEqual(self.session.pane_format("keypad_cursor_flag"), "1")
        self.calculator.type_text("E" * 30 + "7+j7\r")
        live = self.session.wait_until(
            lambda rows: "7.000" in rows[20] and rows[22].rstrip().endswith("►") and is_status_line(rows[24]),
            "thirty-one blocks")

        self.session.send_keys("Up")
        position = scroll_back_position(self.session.wait_until(scroll_back_position, "one row back"))
        kept = position[2]
        self.assertGreater(kept, 3 * 24)  # room for pages in both directions
        self.assertEqual(position, (kept, kept, kept))
        # Each key and the first row that it shows, a page being the 24 rows of the tape.
        steps = (("PPage", kept - 24), ("Up", kept - 25), ("Down", kept - 24), ("Home", 1), ("NPage", 25),
                 ("NPage", 49), ("Down", 50), ("PPage", 26), ("Home", 1), ("Up", 1))
        for key, first in steps:
            self.session.send_keys(key)
            rows = self.session.wait_until(lambda rows: (scroll_back_position(rows) or (0,))[0] == first,
                                           f"{key} to row {first}")
            self.assertEqual(scroll_back_position(rows), (first, min(first + 23, kept), kept), key)
        self.session.send_keys("End")
        self.session.wait_until(lambda rows: rows == live, "the live tape")
        self.session.send_keys("Up", "NPage")  # a page down from one row back is the live tape
        self.session.wait_until(lambda rows: rows == live, "the live tape after PgDn")


class SizeFromTheUserTest(unittest.TestCase):
    """A terminal that reports no size (0 x 0, as a serial line does) takes LINES and COLUMNS, down to
    one row or one column."""

    def run_without_size(self, lines, columns):
        """The bytes the program writes from its start to its end by SIGTERM."""
        with PtySession(rows=0, columns=0, environment={"LINES": lines, "COLUMNS": columns}) as session:
            self.assertTrue(session.wait_for_output(b"\x1b[?1049h"), "the program did not start its screen")
            session.wait_for_output(b"Q")
            session.process.send_signal(signal.SIGTERM)
            self.assertEqual(session.wait_for_exit(), -signal.SIGTERM)
            self.assertTrue(session.wait_for_output(b"\x1b[?1049l"), "the terminal was not restored")
            return session.output_since(0)

    def test_the_notice_fits_what_lines_and_columns_say(self):
        notice = b"QUELMAR needs a terminal of at least 80 x 25 characters;"
        cases = (
            # LINES, COLUMNS, what shows, what may not show
            ("1", "100", [notice], [b"this one has", b"Please"]),       # the first line only
            ("30", "1", [], [b"QU", b"th", b"Pl"]),                       # the first letter of each line
            ("1", "1", [], [b"QU", b"th", b"Pl"]),
            ("24", "100", [notice, b"this one has 100 x 24.", b"Please make it larger."], []),
        )
        for lines, columns, shown, unshown in cases:
            with self.subTest(lines=lines, columns=columns):
                output = self.run_without_size(lines, columns)
                for text in shown:
                    self.assertIn(text, output)
                for text in unshown:
                    self.assertNotIn(text, output)

    def test_a_size_large_enough_shows_the_calculator(self):
        with PtySession(rows=0, columns=0, environment={"LINES": "40", "COLUMNS": "100"}) as session:
            self.assertTrue(session.wait_for_output(HELP_TITLE.encode()), "no help screen")
            session.write(b"\r")
            self.assertTrue(session.wait_for_output(b"+ & E J L P Q S T V W X"), "no status line")
            self.assertEqual(session.quit(), 0)

def in_handler_of(pid, number):
    """Whether the process blocks the signal `number`, as it does while its handler of that signal runs
    (the program blocks none of its ending signals otherwise, but for a moment while it copies a
    restore sequence)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("SigBlk:"):
                return (int(line.split()[1], 16) >> (number - 1)) & 1 == 1
    return False


class LinkStuckForAMomentTest(unittest.TestCase):
    def test_the_restore_waits_for_room_and_goes_out_whole(self):
        # The signal's restore finds no room in the terminal's output; the link takes output again once
        # the handler is seen at work, well within the second it waits.
        session = start_at_help_screen(self)
        session.stick()  # to the last byte: not even a short restore fits
        mark = session.output_length()
        session.process.send_signal(signal.SIGTERM)
        deadline = time.monotonic() + DEADLINE_SECONDS
        while (session.process.poll() is None and not in_handler_of(session.process.pid, signal.SIGTERM)
               and time.monotonic() < deadline):
            time.sleep(POLL_SECONDS)
        session.unstick()
        self.assertEqual(session.wait_for_exit(), -signal.SIGTERM)
        self.assertTrue(session.wait_for_output(ALTERNATE_SCREEN_OFF, since=mark), "the restore was given up")


if __name__ == "__main__":
    unittest.main()

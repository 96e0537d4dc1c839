"""Looking back at the register tape in a real terminal: PgUp to the first row and back with End shows
the rows exactly as they were shown, colours included; a key typed while scrolled back acts as at the
prompt; a resize or a suspend while scrolled back leaves a correct screen; a terminal whose description
lacks the navigation keys still has them through their escape sequences."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import type_into_tmux  # noqa: E402
from calculator_screen import PROMPT_ROW_TEXT, Calculator, CalculatorTestCase, is_status_line  # noqa: E402
from test_terminal_robustness import started_from_shell  # noqa: E402
from tmux_session import compile_terminfo  # noqa: E402

LEGEND = "  PgUp PgDn Up Down Home  End Esc: live tape"
_SCROLLED_BACK = re.compile(r"Tape rows (\d+)-(\d+) of (\d+)" + re.escape(LEGEND))


def scrolled_back_to(first):
    """A condition on the rows: row 25 says the view starts at kept row `first`."""

    def condition(rows):
        match = _SCROLLED_BACK.fullmatch(rows[24].rstrip())
        return match is not None and int(match.group(1)) == first

    return condition


def normalised(screen):
    """A visible screen with the blanks on black at the end of each row left out: tmux shows a row that
    was cleared and one that was written with blanks on black alike, but captures them differently."""
    blank = (" ", 0, False)
    rows = []
    for row in screen:
        cells = [(" ", 0, False) if cell == (" ", None, False) else cell for cell in row]
        while cells and cells[-1] == blank:
            cells.pop()
        rows.append(cells)
    return rows


def at_prompt(rows):
    return rows[22].rstrip() == PROMPT_ROW_TEXT and is_status_line(rows[24])


class ScrollBackTest(CalculatorTestCase):
    def type_group(self, first, count):
        """`count` - 1 entries from `first` on, then J: `count` tape blocks; waits for the last."""
        keys = "".join(f"{n}+j{n}\r" for n in range(first, first + count - 1)) + "J"
        type_into_tmux(self.session, keys)
        last = first + count - 2
        return self.session.wait_until(
            lambda rows: rows[19][19] == "J" and f"{last}.000" in rows[20] and at_prompt(rows), f"block {last}, J")

    def visible_rows(self, first, last):
        return normalised(self.session.visible_screen())[first - 1:last]

    def test_pages_back_to_the_first_row_and_end_brings_back_the_same_screen(self):
        # Four blocks, then seven groups of eight: a page (24 rows) a group, sixty blocks in all.
        self.type_group(1, 4)
        shown = [normalised(self.session.visible_screen())]
        for group in range(7):
            self.type_group(10 + 10 * group, 8)
            shown.append(normalised(self.session.visible_screen()))
        live_rows = self.session.rows()

        # Three rows a block from the start-up block on; the blank rows above it at the first prompt (four
        # blocks before the first screen kept) are no part of the tape.
        first_tape_row = next(n for n, row in enumerate(shown[0]) if row)
        kept = 60 * 3 - (first_tape_row + 4 * 3)
        for page in range(1, 7):
            self.session.send_keys("PPage")
            self.session.wait_until(scrolled_back_to(kept - 24 * page + 1), f"page {page} back")
            # The rows above the prompt row as they were shown a page ago; the next block below them.
            self.assertEqual(self.visible_rows(1, 22), shown[7 - page][:22], f"page {page}")
        self.session.send_keys("PPage")
        rows = self.session.wait_until(scrolled_back_to(1), "the oldest kept row")
        self.assertEqual(rows[24].rstrip(), f"Tape rows 1-24 of {kept}" + LEGEND)
        # The oldest kept row is the start-up block's first, as the first screen kept showed it.
        self.assertEqual(self.visible_rows(1, 22 - first_tape_row), shown[0][first_tape_row:22])
        status = self.session.styled_row(25)
        self.assert_colours(status, 1, 21, 0, 3)
        self.assert_colours(status, 22, 23, 0, 0)
        self.assert_colours(status, 24, 45, 0, 3)
        self.assertEqual(self.session.cursor(), (25, 80))

        self.session.send_keys("End")
        self.session.wait_until(lambda rows: rows == live_rows, "the live tape")
        self.assertEqual(normalised(self.session.visible_screen()), shown[7])
        self.assertEqual(self.session.cursor(), (23, 21))

    def test_keys_while_scrolled_back(self):
        self.type_group(1, 12)
        live = self.session.rows()
        for back, home in (("Up", "Escape"), ("Home", "End")):
            self.session.send_keys("PPage", back)
            self.session.wait_until(lambda rows: rows[24].startswith("Tape rows"), "the scrolled-back view")
            self.session.send_keys(home)
            self.session.wait_until(lambda rows: rows == live, f"the live tape after {home}, no quit question")
        self.session.send_keys("PPage")
        self.session.wait_until(lambda rows: rows[24].startswith("Tape rows"), "the scrolled-back view")
        self.calculator.type_text("e")  # back to the live tape, and E exchanges X and Y
        self.calculator.wait_for_block(live, "E", "  11.000  + -j  11.000 ", "  10.000  +  j  10.000 ")

    def test_a_resize_while_scrolled_back_leaves_a_correct_screen(self):
        self.type_group(1, 12)
        live = self.session.rows()
        self.session.send_keys("Home")
        view = self.session.wait_until(scrolled_back_to(1), "the oldest kept row")
        self.session.resize(60, 20)
        self.session.wait_for_text("Please make it larger.")
        self.session.resize(100, 30)
        rows = self.session.wait_until(lambda rows: [row[:80] for row in rows[:25]] == view, "the view again")
        self.assertEqual([row[80:].strip() for row in rows], [""] * 30)
        self.session.resize(80, 25)
        self.session.wait_until(lambda rows: rows == view, "the view at 80 by 25")
        self.session.send_keys("End")
        self.session.wait_until(lambda rows: rows == live, "the live tape")


class SuspendWhileScrolledBackTest(unittest.TestCase):
    def test_ctrl_z_and_fg_bring_back_the_view_and_end_the_live_tape(self):
        session = started_from_shell(self)
        session.send_keys("Enter")
        calculator = Calculator()
        calculator.session = session
        calculator.wait_for_prompt()
        type_into_tmux(session, "".join(f"{n}+j{n}\r" for n in range(1, 13)))
        live = session.wait_until(lambda rows: "12.000" in rows[20] and at_prompt(rows), "block 12")
        session.send_keys("PPage")
        view = session.wait_until(lambda rows: rows[24].startswith("Tape rows"), "the scrolled-back view")
        session.send_keys("C-z")
        session.wait_for_text("Stopped")
        session.shell_command("fg")
        session.wait_until(lambda rows: rows == view, "the view as it stood")
        session.send_keys("End")
        session.wait_until(lambda rows: rows == live, "the live tape")


class WithoutNavigationKeysInTheTerminalDescriptionTest(ScrollBackTest):
    """A terminal description without kpp, knp, khome, kend, kcuu1 and kcud1: the keys still arrive as the
    escape sequences that the terminal sends, and the program takes them apart itself."""

    term = "quelmar-nonav"

    def start_session(self):
        self.terminfo = compile_terminfo(self, "quelmar-nonav|xterm without navigation keys,\n"
                                               "\tkpp@, knp@, khome@, kend@, kcuu1@, kcud1@, use=xterm-256color,\n")
        super().start_session()

    def test_the_description_lacks_them(self):
        description = subprocess.run(["infocmp", "-1", self.term], capture_output=True, text=True,
                                     env=dict(os.environ, TERMINFO=self.terminfo), check=True).stdout
        for capability in ("kpp=", "knp=", "khome=", "kend=", "kcuu1=", "kcud1="):
            self.assertNotIn(capability, description)


if __name__ == "__main__":
    unittest.main()

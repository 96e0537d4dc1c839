"""The calculator in a real terminal: start-up screen, keys, colours on colour and monochrome terminals,
resizing, signals and the ways the program refuses to start."""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import (  # noqa: E402
    HELP_TITLE, PRESS_ENTER, PROMPT_ROW_TEXT, STATUS_LINE, CalculatorTestCase, leave_help_screen,
)
from tmux_session import (  # noqa: E402
    DEADLINE_SECONDS, POLL_SECONDS, StyledCell, TmuxSession, binary_path, compile_terminfo)

EMPTY_Y_ROW = " " * 38 + "Y     0.000  *  j   0.000"
EMPTY_X_ROW = " " * 38 + "X     0.000  *  j   0.000"

# Colours of the status line as (first column, last column, foreground, background), palette numbers.
STATUS_LINE_COLOURS = [
    (1, 13, 0, 3), (14, 14, 0, 0), (15, 21, 0, 3), (22, 22, 0, 0), (23, 29, 0, 3), (30, 31, 0, 0),
    (32, 54, 0, 3), (55, 56, 0, 0), (57, 59, 0, 3), (60, 61, 0, 0), (62, 69, 0, 3), (70, 71, 0, 0),
    (72, 72, 0, 3), (73, 75, 7, 0), (76, 77, 0, 0), (78, 80, 0, 3),
]


def expected_look(foreground, background, colours):
    """How a cell of these palette colours shows in tmux: (foreground, background, bold, reverse).
    `colours` is the terminal's colour count: 16 or more, 8, or 0 for monochrome."""
    if colours >= 16:
        return foreground, background, False, False
    if colours == 8:
        return foreground & 7, background & 7, foreground >= 8, False
    return None, None, foreground >= 8, background != 0


def expected_cell(char, foreground, background, colours=16):
    return StyledCell(char, *expected_look(foreground, background, colours))


class TerminalTestCase(CalculatorTestCase):
    """A calculator that starts on its help screen, for the terminal's side of things."""

    past_help_screen = False

    def pass_help_screen(self):
        leave_help_screen(self.session, "x")  # any key leaves it

    def wait_for_prompt(self):
        """Waits until the start-up status line is back and the prompt glyph stands alone at row 23."""
        self.calculator.wait_for_prompt(STATUS_LINE)

    def quit_and_expect_restored_terminal(self):
        self.session.send_keys("Escape")
        self.session.wait_for_text("Quit?  Press Y to confirm.", row=25)
        self.session.send_keys("y")
        self.assertEqual(self.session.wait_for_exit(), 0)
        self.assert_terminal_restored()

    def assert_terminal_restored(self):
        self.assertTrue(self.session.line_modes_restored(), "line mode and echo not restored")
        self.assertEqual(self.session.pane_format("alternate_on"), "0", "still on the alternate screen")
        self.assertEqual(self.session.pane_format("cursor_flag"), "1", "cursor left hidden")
        self.assertEqual(self.session.pane_format("keypad_cursor_flag"), "0", "cursor keys left in keypad mode")
        self.assertEqual(self.session.pane_format("scroll_region_lower"), str(self.session.height - 1),
                         "scroll region left short")


class StartUpTest(TerminalTestCase):
    def test_help_screen_comes_first_with_the_press_enter_prompt(self):
        rows = self.session.wait_for_text(HELP_TITLE, row=2)
        self.assertEqual(rows[1][29:51], HELP_TITLE)
        self.assertEqual(rows[24][71:80], PRESS_ENTER)

    def test_a_key_shows_the_first_tape_block_prompt_and_status_line(self):
        self.pass_help_screen()
        rows = self.session.wait_for_row(25, STATUS_LINE)
        self.assertEqual(rows[19].rstrip(), EMPTY_Y_ROW)
        self.assertEqual(rows[20].rstrip(), EMPTY_X_ROW)
        for blank_row in (1, 19, 22, 24):
            self.assertEqual(rows[blank_row - 1].strip(), "", f"row {blank_row}")
        self.assertEqual(rows[22].rstrip(), PROMPT_ROW_TEXT)
        self.assertEqual(self.session.cursor(), (23, 21))


class KeyTest(TerminalTestCase):
    def setUp(self):
        super().setUp()
        self.pass_help_screen()
        self.wait_for_prompt()

    def test_exchange_draws_a_new_tape_block_and_scrolls_the_old_one_up(self):
        self.session.send_keys("E")
        rows = self.session.wait_for_row(20, " " * 19 + "E" + EMPTY_Y_ROW[20:])
        self.assertEqual(rows[16].rstrip(), EMPTY_Y_ROW)
        self.assertEqual(rows[17].rstrip(), EMPTY_X_ROW)
        self.assertEqual(rows[20].rstrip(), EMPTY_X_ROW)
        self.wait_for_prompt()

    def test_invalid_key_is_reported_in_white_on_red(self):
        self.session.send_keys("k")
        rows = self.session.wait_for_text(" Invalid command <K> ", row=25)
        self.assertTrue(rows[24].startswith(" Invalid command <K> "))
        self.assertEqual(rows[24][71:80], PRESS_ENTER)
        cells = self.session.styled_row(25)
        for column in list(range(1, 22)) + list(range(72, 81)):
            cell = cells[column - 1]
            self.assertEqual(cell.visible(), expected_cell(cell.char, 7, 4).visible(), f"column {column}")
        self.session.send_keys("Enter")
        self.wait_for_prompt()

    def test_help_screen_and_back_to_the_tape(self):
        self.session.send_keys("H")
        self.session.wait_for_text(HELP_TITLE, row=2)
        self.session.send_keys("Escape")  # any key leaves the help screen; Esc opens no quit dialog here
        rows = self.session.wait_for_row(25, STATUS_LINE)
        self.assertEqual(rows[19].rstrip(), EMPTY_Y_ROW)
        self.assertEqual(rows[20].rstrip(), EMPTY_X_ROW)
        self.wait_for_prompt()

    def test_every_enter_key_does_nothing_and_function_keys_are_ignored(self):
        # Were any of them passed on as another key, the invalid-command message would swallow the E.
        # Home and End come from tmux in sequences that the xterm entry does not list.
        keys = ("Enter", "C-j", "KPEnter", "F1", "F5", "Up", "Left", "PageDown", "IC", "DC", "Home", "End")
        self.session.send_keys(*keys)
        self.session.send_keys("E")
        rows = self.session.wait_for_row(20, " " * 19 + "E" + EMPTY_Y_ROW[20:])
        self.assertEqual(rows[16].rstrip(), EMPTY_Y_ROW)
        self.assertEqual(rows[14].strip(), "", "a command ran in between")
        self.wait_for_prompt()

    def test_typed_characters_arrive_as_code_page_codes(self):
        for typed, shown in (("µ", "µ"), ("Ω", "Ω"), ("é", "é")):
            with self.subTest(typed=typed):
                self.session.type_text(typed)
                self.session.wait_for_text(f" Invalid command <{shown}> ", row=25)
                self.session.send_keys("Enter")
                self.wait_for_prompt()

    def test_backspace_reaches_the_program_as_code_8(self):
        # Code 8 is no command; the message shows it as its code-page picture.
        for key in ("BSpace", "C-h"):
            with self.subTest(key=key):
                self.session.send_keys(key)
                self.session.wait_for_text(" Invalid command <◘> ", row=25)
                self.session.send_keys("Enter")
                self.wait_for_prompt()

    def test_quit_confirmed_ends_with_status_0_and_the_terminal_restored(self):
        self.quit_and_expect_restored_terminal()

    def test_quit_dialog_resumes_on_any_other_key(self):
        self.session.send_keys("Escape")
        self.session.wait_for_text("Quit?  Press Y to confirm.", row=25)
        self.session.send_keys("n")
        self.wait_for_prompt()

    def test_a_new_tape_block_costs_a_few_hundred_bytes(self):
        # The tape moves by the terminal's own scrolling, and only changed cells are sent: far below the
        # 2000 cells of a repaint.
        def exchange():
            self.session.send_keys("E")
            self.session.wait_for_row(20, " " * 19 + "E" + EMPTY_Y_ROW[20:])
            self.wait_for_prompt()

        written = self.session.bytes_written_by(exchange)
        self.assertGreater(len(written), 0)
        self.assertLess(len(written), 600, written)


class ResizeTest(TerminalTestCase):
    def setUp(self):
        super().setUp()
        self.pass_help_screen()
        self.wait_for_prompt()

    def shrink_and_grow_back(self):
        self.session.resize(60, 20)
        rows = self.session.wait_for_text("60 x 20")
        self.assertIn("80 x 25", "".join(rows))
        self.session.resize(80, 25)

    def test_small_terminal_shows_a_notice_then_the_screen_unchanged(self):
        self.session.send_keys("E")
        self.session.wait_for_row(20, " " * 19 + "E" + EMPTY_Y_ROW[20:])
        self.wait_for_prompt()
        before, cursor = self.session.visible_screen(), self.session.cursor()
        self.shrink_and_grow_back()
        self.session.wait_until(lambda rows: self.session.visible_screen() == before, "the screen as before")
        self.assertEqual(self.session.cursor(), cursor)
        self.quit_and_expect_restored_terminal()

    def test_resize_in_the_middle_of_the_quit_dialog(self):
        self.session.send_keys("Escape")
        self.session.wait_for_text("Quit?  Press Y to confirm.", row=25)
        before = self.session.visible_screen()
        self.shrink_and_grow_back()
        self.session.wait_until(lambda rows: self.session.visible_screen() == before, "the dialog as before")
        self.session.send_keys("Y")
        self.assertEqual(self.session.wait_for_exit(), 0)
        self.assert_terminal_restored()

    def test_larger_terminal_keeps_the_screen_at_the_top_left(self):
        before = self.session.rows()
        self.session.resize(100, 30)
        rows = self.session.wait_until(lambda rows: len(rows[0]) == 100 and rows[24].startswith(STATUS_LINE),
                                       "the larger screen")
        self.assertEqual([row[:80] for row in rows[:25]], before)
        self.assertTrue(all(row[80:].strip() == "" for row in rows))
        self.assertTrue(all(row.strip() == "" for row in rows[25:]))


class SmallTerminalAtStartTest(unittest.TestCase):
    def test_the_notice_waits_until_the_terminal_is_large_enough(self):
        with TmuxSession(width=70, height=24) as session:
            rows = session.wait_for_text("70 x 24")
            self.assertIn("80 x 25", "".join(rows))
            session.resize(80, 25)
            rows = session.wait_for_text(HELP_TITLE, row=2)
            self.assertEqual(rows[24][71:80], PRESS_ENTER)


class SignalTest(TerminalTestCase):
    def setUp(self):
        pass  # a session per signal

    def test_signals_restore_the_terminal_and_end_the_program_by_that_signal(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGSEGV,
                       signal.SIGABRT, signal.SIGFPE, signal.SIGBUS):
            with self.subTest(signal=number.name):
                self.start_session()
                self.pass_help_screen()
                self.session.send_signal(number)
                self.assertEqual(self.session.wait_for_exit(), 128 + number)
                self.assert_terminal_restored()

    def test_ctrl_c_interrupts_like_sigint(self):
        self.start_session()
        self.pass_help_screen()
        self.session.send_keys("C-c")
        self.assertEqual(self.session.wait_for_exit(), 128 + signal.SIGINT)
        self.assert_terminal_restored()


class TerminalKindTest(unittest.TestCase):
    """The same screen on terminals of 16 or more colours, of 8 colours and without colour."""

    def terminfo(self):
        """Terminal descriptions of xterm with exactly 16 colours and with only 4, compiled for the test:
        Debian's base set has neither (xterm-16color comes with the larger ncurses-term)."""
        return compile_terminfo(self,
                                "quelmar-16color|xterm with 16 colours,\n\tcolors#16, pairs#256, use=xterm-256color,\n"
                                "quelmar-4color|xterm with 4 colours,\n\tcolors#4, pairs#16, use=xterm-256color,\n")

    def test_colours_follow_what_the_terminal_can_show(self):
        compiled = self.terminfo()
        # Fewer than 8 colours cannot show the palette: such a terminal is shown in monochrome.
        kinds = (("xterm-256color", 256, None), ("quelmar-16color", 16, compiled), ("xterm", 8, None),
                 ("xterm-mono", 0, None), ("quelmar-4color", 0, compiled))
        for term, colours, terminfo in kinds:
            with self.subTest(term=term):
                with TmuxSession(term=term, terminfo=terminfo) as session:
                    leave_help_screen(session, "x")
                    session.wait_for_row(25, STATUS_LINE)
                    status = session.styled_row(25)
                    for first, last, foreground, background in STATUS_LINE_COLOURS:
                        for column in range(first, last + 1):
                            cell = status[column - 1]
                            expected = expected_cell(cell.char, foreground, background, colours)
                            self.assertEqual(cell.visible(), expected.visible(), f"status line column {column}")
                    tape = session.styled_row(20)
                    self.assertEqual(tape[38], expected_cell("Y", 15, 0, colours), "bright white")
                    self.assertEqual(tape[44], expected_cell("0", 7, 0, colours), "white")


class AsciiLocaleTest(TerminalTestCase):
    locale = "C"

    def test_glyphs_fall_back_to_ascii_stand_ins(self):
        rows = self.session.wait_for_text(HELP_TITLE, row=2)
        self.assertEqual(rows[24][71:80], " Press <-")
        self.session.send_keys("x")
        rows = self.session.wait_for_row(25, STATUS_LINE.replace("Ω", "O"))
        self.assertEqual(rows[22].rstrip(), " " * 19 + ">")
        self.assertTrue(all(character.isascii() for row in rows for character in row))


class NoTerminalTest(unittest.TestCase):
    """Without a terminal the program says why in one line and ends with status 1 straight away."""

    def run_program(self, stdin, stdout, term="xterm-256color"):
        environment = dict(os.environ, TERM=term)
        return subprocess.run([binary_path()], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              env=environment, timeout=DEADLINE_SECONDS)

    def assert_refused(self, result, reason):
        self.assertEqual(result.returncode, 1)
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(reason, lines[0])

    def test_standard_input_not_a_terminal(self):
        result = self.run_program(subprocess.DEVNULL, subprocess.PIPE)
        self.assert_refused(result, "standard input is not a terminal")
        self.assertEqual(result.stdout, b"")

    def test_standard_output_not_a_terminal(self):
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        with os.fdopen(terminal, "rb") as stdin:
            result = self.run_program(stdin, subprocess.PIPE)
        self.assert_refused(result, "standard output is not a terminal")
        self.assertEqual(result.stdout, b"")

    def test_terminal_types_curses_cannot_use(self):
        for term, reason in (("no-such-terminal", '"no-such-terminal" is not in the terminal database'),
                             ("dumb", '"dumb" cannot move the cursor'), ("", "TERM is not set"),
                             ("x\x1b[2J\ny", '"x\\x1B[2J\\x0Ay" is not in the terminal database')):
            with self.subTest(term=term):
                controller, terminal = pty.openpty()
                self.addCleanup(os.close, controller)
                with os.fdopen(terminal, "r+b", buffering=0) as tty:
                    result = self.run_program(tty, tty, term=term)
                self.assert_refused(result, reason)


class ClosedTerminalTest(unittest.TestCase):
    def test_a_terminal_that_closes_ends_the_program_with_status_1(self):
        controller, terminal = pty.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        environment = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        program = subprocess.Popen([binary_path()], stdin=terminal, stdout=terminal, stderr=subprocess.PIPE,
                                   env=environment)
        self.addCleanup(program.kill)
        os.close(terminal)
        shown = b""
        deadline = time.monotonic() + DEADLINE_SECONDS
        while HELP_TITLE.strip().encode() not in shown:
            self.assertLess(time.monotonic(), deadline, "the help screen did not appear")
            if select.select([controller], [], [], POLL_SECONDS)[0]:
                shown += os.read(controller, 4096)
        os.close(controller)
        self.assertEqual(program.wait(timeout=DEADLINE_SECONDS), 1)
        self.assertEqual(program.stderr.read().decode().splitlines(), ["quelmar: the terminal has closed"])
        program.stderr.close()


if __name__ == "__main__":
    unittest.main()

"""The calculator's screen as a user reads it, for the end-to-end tests of the commands: start past the
help screen, type entries and dialog answers, and wait for a tape block or a message on row 25.

Every key is sent only once the screen shows that the program waits for it, and every wait polls the
screen until the expected text appears or the deadline passes.
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import StyledCell, TmuxSession  # noqa: E402

HELP_TITLE = " QUELMAR COMMAND MENU "
PROMPT_ROW_TEXT = " " * 19 + "►"
PRESS_ENTER = " Press ◄┘"
KEY_LEGEND = "  + & E J L P Q S T V W X  * /  Mn Rn ?n  Help  Esc"
EMPTY_REGISTER = "   0.000  *  j   0.000 "

_STATUS_LINE = re.compile(r"F=.{9}Hz Z=.{4}Ω V=.{5}" + re.escape(KEY_LEGEND))

# tmux leaves out the blanks at the end of a row: cells the program cleared, blank on black.
_CLEARED_CELL = StyledCell(" ", None, 0, False, False)

# Columns (0-based slices) of a tape block's rows.
_LABEL = slice(19, 38)
_NAME = slice(38, 41)
_REGISTER = slice(41, 64)


def status_line(frequency="   1.000 ", z0="  50", velocity="1.000"):
    """Row 25 while the program waits for a command, for the settings as the status line writes them."""
    return f"F={frequency}Hz Z={z0}Ω V={velocity}{KEY_LEGEND}"


STATUS_LINE = status_line()  # with the start-up settings


def is_status_line(row):
    return _STATUS_LINE.fullmatch(row) is not None


def _at_first_prompt(rows):
    """The first tape block of two empty registers, the prompt glyph alone at row 23 and a status line,
    in any locale (the glyphs have ASCII stand-ins in the C locale)."""
    prompt = rows[22].rstrip()
    return (
        newest_block(rows) == ("", EMPTY_REGISTER, EMPTY_REGISTER)
        and len(prompt) == 20
        and prompt[:19].strip() == ""
        and rows[24].startswith("F=")
        and rows[24].endswith("Esc")
    )


def leave_help_screen(session, key="Enter"):
    """Waits for the help screen the program starts with, leaves it with `key` (any key does) and waits
    for the first tape block at the prompt; returns the rows."""
    session.wait_for_text(HELP_TITLE, row=2)
    session.send_keys(key)
    return session.wait_until(_at_first_prompt, "the first tape block at the prompt")


def newest_block(rows):
    """The operation label, the Y register line and the X register line of the newest tape block, which
    stands on rows 20 and 21 while the program waits for a command."""
    return rows[19][_LABEL].rstrip(), rows[19][_REGISTER], rows[20][_REGISTER]


def _is_block(rows, label, y_line, x_line):
    return (
        rows[19][:19].strip() == ""
        and rows[19][_LABEL] == label.ljust(19)
        and rows[19][_NAME] == "Y  "
        and rows[19][_REGISTER] == y_line
        and rows[20][:38].strip() == ""
        and rows[20][_NAME] == "X  "
        and rows[20][_REGISTER] == x_line
    )


class Calculator:
    """One run of the calculator in tmux at 80 by 25."""

    def __init__(self, term="xterm-256color", locale="C.UTF-8", arguments=(), terminfo=None):
        self.session = TmuxSession(term=term, locale=locale, arguments=arguments, terminfo=terminfo)

    # ----- lifecycle -------------------------------------------------------------------------------

    def start(self):
        """Starts the program, leaves the help screen and waits for the first prompt."""
        self.session.start()
        leave_help_screen(self.session)
        return self.wait_for_prompt()

    def close(self):
        self.session.close()

    # ----- waiting ---------------------------------------------------------------------------------

    def wait_until(self, condition, what):
        return self.session.wait_until(condition, what)

    def wait_for_prompt(self, status=None):
        """Waits until the program waits for a command: the prompt glyph alone at row 23, column 20, and
        the status line on row 25 (exactly `status` when given)."""

        def ready(rows):
            if rows[22].rstrip() != PROMPT_ROW_TEXT:
                return False
            return rows[24] == status if status is not None else is_status_line(rows[24])

        return self.wait_until(ready, "the command prompt" + (f" with the status line {status!r}" if status else ""))

    def wait_for_block(self, before, label, y_line, x_line):
        """Waits for a new tape block with this label and these register lines at the prompt, the tape
        of `before` (the rows seen at the prompt before the command) moved up by one block."""

        def drawn(rows):
            return (
                rows[:18] == before[3:21]
                and _is_block(rows, label, y_line, x_line)
                and rows[22].rstrip() == PROMPT_ROW_TEXT
                and is_status_line(rows[24])
            )

        return self.wait_until(drawn, f"a tape block {label!r} with Y {y_line!r} and X {x_line!r}")

    def wait_for_row_25(self, text):
        """Waits until row 25 reads `text`, trailing blanks aside (a prompt waiting for its answer)."""
        return self.wait_until(lambda rows: rows[24].rstrip() == text.rstrip(), f"row 25 to read {text!r}")

    def wait_for_message(self, text):
        """Waits until row 25 begins with `text` and ends with the press-Enter prompt."""
        return self.wait_until(
            lambda rows: rows[24].startswith(text) and rows[24][71:] == PRESS_ENTER,
            f"the message {text!r} with the press-Enter prompt",
        )

    # ----- keys ------------------------------------------------------------------------------------

    def type_text(self, text):
        """Types literal text; a leading "-" goes as a key of its own, since send-keys would take the
        text for a flag."""
        if text.startswith("-"):
            self.session.send_keys("-")
            text = text[1:]
        if text:
            self.session.type_text(text)

    def command(self, key):
        """Presses a command key at the prompt; returns the rows seen at the prompt before it."""
        before = self.wait_for_prompt()
        self.type_text(key)
        return before

    def entry(self, line):
        """Types an impedance entry at the prompt, the first key, the rest as the program echoes it, and
        Enter; returns the rows seen at the prompt before it."""
        before = self.wait_for_prompt()
        first, rest = line[0], line[1:]
        self.type_text(first)
        self.wait_until(lambda rows: rows[22][:21] == PROMPT_ROW_TEXT + first, f"the echo of {first!r}")
        if rest:
            self.type_text(rest)
            self.wait_until(lambda rows: rows[22][21:].startswith(rest), f"the echo of {rest!r}")
        self.session.send_keys("Enter")
        return before

    def answer(self, prompt, text):
        """Waits for the dialog's prompt alone on row 25, types `text` and Enter."""
        self.wait_for_row_25(prompt)
        if text:
            self.type_text(text)
            self.wait_for_row_25(prompt + text)
        self.session.send_keys("Enter")

    def key_after(self, prompt, key):
        """Waits for the prompt alone on row 25, then presses one key (a tmux key name or a character)."""
        self.wait_for_row_25(prompt)
        self.session.send_keys(key)

    def dismiss(self, message):
        """Waits for a message with the press-Enter prompt and presses Enter."""
        rows = self.wait_for_message(message)
        self.session.send_keys("Enter")
        return rows

    def bells_during(self, action):
        """The number of bell characters the program writes to the terminal while action() runs; action
        must wait for the screen that follows the last bell."""
        return self.session.bytes_written_by(action).count(b"\x07")

    # ----- colours ---------------------------------------------------------------------------------

    def styled_row(self, number):
        return self.session.styled_row(number)


class CalculatorTestCase(unittest.TestCase):
    """Each test runs its own calculator on the terminal `term` in the locale `locale`, with the command-line
    `arguments`, started past the help screen unless `past_help_screen` is false. `terminfo` names a
    directory of terminal descriptions searched first."""

    term = "xterm-256color"
    terminfo = None
    locale = "C.UTF-8"
    arguments = ()
    past_help_screen = True

    def setUp(self):
        self.start_session()

    def start_session(self):
        self.calculator = Calculator(term=self.term, locale=self.locale, arguments=self.arguments,
                                     terminfo=self.terminfo)
        self.session = self.calculator.session
        self.addCleanup(self.calculator.close)
        if self.past_help_screen:
            self.calculator.start()
        else:
            self.session.start()

    def assert_colours(self, cells, first, last, foreground, background):
        """Columns first to last (1-based) show in these palette colours; a blank shows no foreground."""
        for column in range(first, last + 1):
            cell = cells[column - 1] if column <= len(cells) else _CLEARED_CELL
            with self.subTest(column=column, char=cell.char):
                self.assertEqual(cell.background, background)
                if cell.char != " ":
                    self.assertEqual(cell.foreground, foreground)
                self.assertFalse(cell.reverse)

"""Memories (M, R, ?) and the settings dialogs (F, Z, V) in a real terminal: the memory prompts, the
recalled register on the tape, the viewed one on the message line, and the status line after a dialog."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import (  # noqa: E402
    EMPTY_REGISTER, PRESS_ENTER, PROMPT_ROW_TEXT, CalculatorTestCase, status_line,
)

BLACK, CYAN, RED, WHITE, BRIGHT_WHITE = 0, 3, 4, 7, 15
STORE_PROMPT = "Store X in which memory? (press 1-9) : "
RECALL_PROMPT = "Recall which memory into X? (press 1-9) : "
VIEW_PROMPT = "View which memory? (press 1-9) : "
STORED = "  30.000  + -j  40.000 "

F_PROMPT = "F [   1.000 Hz]  : "
Z0_PROMPT = "Z0 [  50.000 Ω]  : "
V_PROMPT = "Velocity factor [   1.000 ]  : "


class MemoryTest(CalculatorTestCase):
    def setUp(self):
        super().setUp()
        calculator = self.calculator
        before = calculator.entry("30+j-40")
        calculator.wait_for_block(before, "", EMPTY_REGISTER, STORED)
        tape = calculator.command("M")[:24]
        calculator.key_after(STORE_PROMPT, "3")
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)  # no tape block, no confirmation

    def test_store_then_recall_puts_the_same_value_in_x_and_y(self):
        before = self.calculator.command("R")
        self.calculator.key_after(RECALL_PROMPT, "3")
        self.calculator.wait_for_block(before, "R", STORED, STORED)

    def test_view_shows_the_register_line_on_the_message_line(self):
        calculator = self.calculator
        tape = calculator.command("?")
        calculator.key_after(VIEW_PROMPT, "a")  # not a memory number: the same prompt again
        calculator.session.send_keys("3")
        rows = calculator.wait_for_message(STORED)
        self.assertEqual(rows[24], STORED + " " * 48 + PRESS_ENTER)
        # The register line keeps its own foregrounds: the resistance black, the form sign bright
        # white, the j-part, the reactance and the press-Enter prompt white, all on cyan.
        cells = calculator.styled_row(25)
        self.assert_colours(cells, 1, 9, BLACK, CYAN)
        self.assert_colours(cells, 10, 11, BRIGHT_WHITE, CYAN)
        self.assert_colours(cells, 12, 23, WHITE, CYAN)
        self.assert_colours(cells, 72, 80, WHITE, CYAN)
        calculator.dismiss(STORED)
        self.assertEqual(calculator.wait_for_prompt()[:24], tape[:24])

    def test_an_empty_memory_is_reported_and_esc_cancels_a_recall(self):
        calculator = self.calculator
        tape = calculator.command("R")[:24]
        calculator.key_after(RECALL_PROMPT, "5")
        calculator.wait_for_message("  Empty memory ")
        self.assert_colours(calculator.styled_row(25), 1, 15, WHITE, RED)
        calculator.dismiss("  Empty memory ")
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)

        calculator.command("R")
        rows = calculator.wait_for_row_25(RECALL_PROMPT)
        self.assertEqual(rows[22][:21], PROMPT_ROW_TEXT + "R")
        calculator.session.send_keys("Escape")
        self.assertEqual(calculator.wait_for_prompt(status_line())[:24], tape)


class SettingsDialogTest(CalculatorTestCase):
    def set_setting(self, key, prompt, answer, status):
        calculator = self.calculator
        tape = calculator.command(key)[:24]
        calculator.answer(prompt, answer)
        self.assertEqual(calculator.wait_for_prompt(status)[:24], tape)

    def assert_refused_with(self, bells, prompt, answer):
        """The answer is refused, with this many bells, and the prompt is shown alone again."""
        calculator = self.calculator
        rung = calculator.bells_during(lambda: (calculator.answer(prompt, answer), calculator.wait_for_row_25(prompt)))
        self.assertEqual(rung, bells, f"bells after {answer!r}")

    def test_each_dialog_changes_its_field_of_the_status_line(self):
        calculator = self.calculator
        calculator.command("F")
        calculator.wait_for_row_25(F_PROMPT)
        self.assert_colours(calculator.styled_row(25), 1, len(F_PROMPT) - 1, BLACK, CYAN)
        self.assert_refused_with(1, F_PROMPT, "10x")
        calculator.answer(F_PROMPT, "14.2M")
        calculator.wait_for_prompt(status_line(frequency="  14.200M"))

        self.set_setting("Z", Z0_PROMPT, "75", status_line(frequency="  14.200M", z0="  75"))

        calculator.command("V")
        self.assert_refused_with(1, V_PROMPT, "0.6x")
        self.assert_refused_with(0, V_PROMPT, "1.01")  # out of range: asked again without a bell
        calculator.answer(V_PROMPT, "0.66")
        changed = status_line(frequency="  14.200M", z0="  75", velocity="0.660")
        calculator.wait_for_prompt(changed)

        # Each dialog shows the current value; an empty answer keeps it.
        self.set_setting("F", "F [  14.200MHz]  : ", "", changed)
        self.set_setting("V", "Velocity factor [ 660.000m]  : ", "", changed)

    def test_z0_out_of_range_rings_the_bell_and_asks_again(self):
        calculator = self.calculator
        calculator.command("Z")
        self.assert_refused_with(1, Z0_PROMPT, "12000")
        self.assert_refused_with(1, Z0_PROMPT, "50R")
        calculator.answer(Z0_PROMPT, "75")
        calculator.wait_for_prompt(status_line(z0="  75"))

    def test_two_answers_on_one_line_are_refused_with_redo_from_start(self):
        calculator = self.calculator
        calculator.command("F")

        def redo():
            calculator.answer(F_PROMPT, "1,5")
            # The message and the prompt again go to the line ends of the message line, which scroll
            # the tape; the frequency part of the prompt is written once more behind them.
            calculator.wait_until(
                lambda rows: rows[22].rstrip() == "Redo from start" and rows[23].rstrip() == "Hz]  :",
                "Redo from start and the prompt again",
            )

        self.assertEqual(calculator.bells_during(redo), 0)
        calculator.type_text("100")
        calculator.wait_until(lambda rows: rows[23].rstrip() == "Hz]  : 100", "the answer typed on row 24")
        calculator.session.send_keys("Enter")
        rows = calculator.wait_until(
            lambda rows: rows[24] == status_line(frequency=" 100.000 ") and rows[22][19] == "►", "the command prompt"
        )
        self.assertEqual(rows[22][20:].strip(), "")


if __name__ == "__main__":
    unittest.main()

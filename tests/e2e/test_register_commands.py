"""The register commands in a real terminal: form conversion (S, P), conjugate (J), exchange (E), series
and parallel combination (+, &) and scaling by a typed factor (*, /), read from the register tape."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import EMPTY_REGISTER, CalculatorTestCase  # noqa: E402

BLACK, CYAN, RED, WHITE, BRIGHT_WHITE = 0, 3, 4, 7, 15
MULTIPLY_PROMPT = "Multiply X by  : "
DIVIDE_PROMPT = "Divide X by  : "


class FormAndCombinationTest(CalculatorTestCase):
    def press(self, key, y_line, x_line):
        before = self.calculator.command(key)
        return self.calculator.wait_for_block(before, key, y_line, x_line)

    def enter(self, line, y_line, x_line):
        before = self.calculator.entry(line)
        return self.calculator.wait_for_block(before, "", y_line, x_line)

    def test_parallel_and_series_forms_conjugate_and_exchange(self):
        self.enter("50+j50", EMPTY_REGISTER, "  50.000  +  j  50.000 ")
        self.press("P", EMPTY_REGISTER, " 100.000  &  j 100.000 ")
        self.press("S", EMPTY_REGISTER, "  50.000  +  j  50.000 ")
        self.press("J", EMPTY_REGISTER, "  50.000  + -j  50.000 ")
        self.press("E", "  50.000  + -j  50.000 ", EMPTY_REGISTER)

    def test_series_and_parallel_combination_use_up_y(self):
        self.enter("50+j50", EMPTY_REGISTER, "  50.000  +  j  50.000 ")
        self.enter("100&j100", "  50.000  +  j  50.000 ", " 100.000  &  j 100.000 ")
        self.press("+", EMPTY_REGISTER, " 100.000  +  j 100.000 ")

        # Y is empty now: the next combination is refused, in white on red, without a tape block.
        calculator = self.calculator
        tape = calculator.command("+")[:24]
        calculator.wait_for_message(" Can't be done ")
        self.assert_colours(calculator.styled_row(25), 1, 15, WHITE, RED)
        calculator.dismiss(" Can't be done ")
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)

        self.enter("50+j50", " 100.000  +  j 100.000 ", "  50.000  +  j  50.000 ")
        self.enter("50+j50", "  50.000  +  j  50.000 ", "  50.000  +  j  50.000 ")
        self.press("&", EMPTY_REGISTER, "  50.000  &  j  50.000 ")


class ScalingTest(CalculatorTestCase):
    def scale(self, key, prompt, factor):
        calculator = self.calculator
        before = calculator.command(key)
        calculator.answer(prompt, factor)
        return before

    def test_multiply_and_divide_label_the_tape_with_the_factor(self):
        calculator = self.calculator
        before = calculator.entry("50+j25")
        calculator.wait_for_block(before, "", EMPTY_REGISTER, "  50.000  +  j  25.000 ")

        before = calculator.command("*")
        calculator.wait_for_row_25(MULTIPLY_PROMPT)
        self.assert_colours(calculator.styled_row(25), 1, len(MULTIPLY_PROMPT) - 1, BLACK, CYAN)
        calculator.answer(MULTIPLY_PROMPT, "2")
        rows = calculator.wait_for_block(before, "X * 2", EMPTY_REGISTER, " 100.000  +  j  50.000 ")
        self.assertEqual(rows[19][19:24], "X * 2")

        # The label and the register names in bright white, the numbers and the j-part in white.
        cells = calculator.styled_row(20)
        self.assert_colours(cells, 20, 24, BRIGHT_WHITE, BLACK)
        self.assert_colours(cells, 39, 41, BRIGHT_WHITE, BLACK)
        self.assert_colours(cells, 42, 50, WHITE, BLACK)
        self.assert_colours(cells, 51, 52, BRIGHT_WHITE, BLACK)
        self.assert_colours(cells, 53, 64, WHITE, BLACK)
        cells = calculator.styled_row(21)
        self.assert_colours(cells, 39, 41, BRIGHT_WHITE, BLACK)
        self.assert_colours(cells, 42, 50, WHITE, BLACK)
        self.assert_colours(cells, 52, 52, BRIGHT_WHITE, BLACK)
        self.assert_colours(cells, 53, 64, WHITE, BLACK)

        before = calculator.entry("50+j25")
        calculator.wait_for_block(before, "", " 100.000  +  j  50.000 ", "  50.000  +  j  25.000 ")
        before = self.scale("/", DIVIDE_PROMPT, ".5")
        calculator.wait_for_block(before, "X / .5", " 100.000  +  j  50.000 ", " 100.000  +  j  50.000 ")

    def test_a_refused_factor_rings_the_bell_and_a_zero_factor_changes_nothing(self):
        calculator = self.calculator
        before = calculator.entry("50+j25")
        calculator.wait_for_block(before, "", EMPTY_REGISTER, "  50.000  +  j  25.000 ")

        tape = calculator.command("*")[:24]
        # A sign is refused: the bell, and the prompt again on a cleared line.
        bells = calculator.bells_during(
            lambda: (calculator.answer(MULTIPLY_PROMPT, "-2"), calculator.wait_for_row_25(MULTIPLY_PROMPT))
        )
        self.assertEqual(bells, 1)
        calculator.answer(MULTIPLY_PROMPT, "0")
        rows = calculator.wait_for_prompt()
        self.assertEqual(rows[:24], tape)

if __name__ == "__main__":
    unittest.main()

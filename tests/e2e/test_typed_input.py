"""Impedances typed in the R-X format, in a real terminal: prefix letters and henry or farad units at a
frequency set through the F dialog, and the three messages that refuse an entry."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import EMPTY_REGISTER, PRESS_ENTER, CalculatorTestCase, status_line  # noqa: E402

WHITE, RED, BLACK = 7, 4, 0
AT_100_MHZ = status_line(frequency=" 100.000M")


class TypedEntryTest(CalculatorTestCase):
    def setUp(self):
        super().setUp()
        calculator = self.calculator
        calculator.command("F")
        calculator.answer("F [   1.000 Hz]  : ", "100M")
        calculator.wait_for_prompt(AT_100_MHZ)

    def test_prefix_letters_and_units_at_the_frequency_set(self):
        calculator = self.calculator
        before = calculator.entry("1k+10nH")
        rows = calculator.wait_for_block(before, "", EMPTY_REGISTER, "   1.000k +  j   6.283 ")
        self.assertEqual(rows[24], AT_100_MHZ)

        before = calculator.entry("75+100pF")
        calculator.wait_for_block(before, "", "   1.000k +  j   6.283 ", "  75.000  + -j  15.915 ")

        before = calculator.entry("2m&j-100")
        calculator.wait_for_block(before, "", "  75.000  + -j  15.915 ", "   2.000m & -j 100.000 ")

    def test_refused_entries_leave_the_registers_and_the_tape_as_they_were(self):
        calculator = self.calculator
        before = calculator.entry("50+j25")
        calculator.wait_for_block(before, "", EMPTY_REGISTER, "  50.000  +  j  25.000 ")
        before = calculator.entry("1k&-j2")  # the sign before the j: the negative reactance written
        calculator.wait_for_block(before, "", "  50.000  +  j  25.000 ", "   1.000k & -j   2.000 ")

        for line, message in (
            ("50", "Incorrect R-X format"),
            ("5+j2&3", "Incorrect R-X format"),
            ("1000G+j0", "Resistance too large"),
            ("50+2kH", "Reactance too large"),  # 1.2566E12 ohms at 100 MHz
        ):
            with self.subTest(line=line):
                tape = calculator.wait_for_prompt(AT_100_MHZ)[:24]
                shown = f" {message} "
                bells = calculator.bells_during(lambda: (calculator.entry(line), calculator.wait_for_message(shown)))
                self.assertEqual(bells, 1)
                cells = calculator.styled_row(25)
                self.assert_colours(cells, 1, len(shown), WHITE, RED)
                self.assert_colours(cells, len(shown) + 1, 71, WHITE, BLACK)
                self.assert_colours(cells, 72, 80, WHITE, RED)
                self.assertEqual("".join(cell.char for cell in cells[71:]), PRESS_ENTER)

                calculator.dismiss(shown)
                rows = calculator.wait_for_prompt(AT_100_MHZ)
                self.assertEqual(rows[:24], tape)

        # The registers still hold the last two accepted entries.
        before = calculator.command("E")
        calculator.wait_for_block(before, "E", "   1.000k & -j   2.000 ", "  50.000  +  j  25.000 ")


if __name__ == "__main__":
    unittest.main()

"""The transmission-line command T and the read-outs Q, W, X and L in a real terminal: the new register
on the tape, or the result on the message line and no tape block."""

import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import batch_screen  # noqa: E402
from calculator_screen import (  # noqa: E402
    EMPTY_REGISTER, PRESS_ENTER, PROMPT_ROW_TEXT, CalculatorTestCase, status_line,
)

BLACK, CYAN = 0, 3
LINE_PROMPT = "Add transmission line to X.  Length, mm(>1) or wavelengths(<1)  : "
CANT_BE_DONE = " Can't be done "


class ReadoutTestCase(CalculatorTestCase):
    def enter(self, line, y_line, x_line):
        before = self.calculator.entry(line)
        self.calculator.wait_for_block(before, "", y_line, x_line)

    def read_out(self, key, *results):
        """Presses the key and reads each result line in turn, black on cyan; afterwards the tape is as it
        was and no block has been added."""
        calculator = self.calculator
        tape = calculator.command(key)[:24]
        for result in results:
            rows = calculator.wait_for_message(result)
            self.assertEqual(rows[22][:21], PROMPT_ROW_TEXT + key)  # the key is echoed at the prompt
            self.assert_colours(calculator.styled_row(25), 1, len(result.rstrip()), BLACK, CYAN)
            calculator.dismiss(result)
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)

    def set_setting(self, key, prompt, answer, status):
        self.calculator.command(key)
        self.calculator.answer(prompt, answer)
        self.calculator.wait_for_prompt(status)


class TransmissionLineTest(ReadoutTestCase):
    def test_an_eighth_wave_transforms_x_and_a_half_wave_changes_nothing(self):
        calculator = self.calculator
        self.enter("100+j0", EMPTY_REGISTER, " 100.000  +  j   0.000 ")

        before = calculator.command("T")
        calculator.wait_for_row_25(LINE_PROMPT)
        self.assert_colours(calculator.styled_row(25), 1, len(LINE_PROMPT) - 1, BLACK, CYAN)
        calculator.answer(LINE_PROMPT, "0.125")
        calculator.wait_for_block(before, "T", EMPTY_REGISTER, "  40.000  + -j  30.000 ")

        tape = calculator.command("T")[:24]
        calculator.answer(LINE_PROMPT, "0.5")
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)

        # X still holds the transformed value.
        before = calculator.command("J")
        calculator.wait_for_block(before, "J", EMPTY_REGISTER, "  40.000  +  j  30.000 ")


class QualityFactorTest(ReadoutTestCase):
    def test_q_of_a_series_impedance_and_of_a_pure_resistance(self):
        self.enter("50+j100", EMPTY_REGISTER, "  50.000  +  j 100.000 ")
        self.read_out("Q", " Q =   2.0 ")

        self.enter("50+j0", "  50.000  +  j 100.000 ", "  50.000  +  j   0.000 ")
        calculator = self.calculator
        tape = calculator.command("Q")[:24]
        calculator.dismiss(CANT_BE_DONE)
        self.assertEqual(calculator.wait_for_prompt()[:24], tape)


class VswrTest(ReadoutTestCase):
    def test_one_line_for_z0_50_and_two_lines_for_z0_75(self):
        self.enter("25+j0", EMPTY_REGISTER, "  25.000  +  j   0.000 ")
        self.read_out("W", "For Z0= 50Ω: VSWR =  2.00  Return loss =  9.5dB")

        self.set_setting("Z", "Z0 [  50.000 Ω]  : ", "75", status_line(z0="  75"))
        self.read_out(
            "W",
            "For Z0= 75Ω: VSWR =  3.00  Return loss =  6.0dB",
            "For Z0=50Ω: VSWR =  2.00  Return loss =  9.5dB",  # the second heading is written as text
        )

    def test_a_pure_reactance_cannot_be_done_and_takes_a_second_key(self):
        calculator = self.calculator
        self.enter("0+j50", EMPTY_REGISTER, "   0.000  +  j  50.000 ")
        tape = calculator.command("W")[:24]
        calculator.dismiss(CANT_BE_DONE)
        # The line's own press-Enter prompt, over the status line just redrawn.
        calculator.wait_for_row_25(status_line()[:71] + PRESS_ENTER)
        calculator.session.send_keys("Enter")
        self.assertEqual(calculator.wait_for_prompt(status_line())[:24], tape)


class InductanceAndLineLengthTest(ReadoutTestCase):
    def test_inductance_at_1_mhz_and_line_length_at_100_mhz(self):
        self.set_setting("F", "F [   1.000 Hz]  : ", "1M", status_line(frequency="   1.000M"))
        self.enter("0+j100", EMPTY_REGISTER, "   0.000  +  j 100.000 ")
        self.read_out("X", "  15.915µH")

        self.set_setting("F", "F [   1.000MHz]  : ", "100M", status_line(frequency=" 100.000M"))
        self.enter("0+j50", "   0.000  +  j 100.000 ", "   0.000  +  j  50.000 ")
        self.read_out("L", " Length = 374.750 mm")


class ReadoutsChangeNothingTest(unittest.TestCase):
    """A read-out leaves X as it was: the read-outs of its reactance, X (the element, with its unit F or H)
    and L, show the same before and after W, through quelmar --batch."""

    @staticmethod
    def parallel_entries(count, seed=16):
        rng = random.Random(seed)
        number = lambda: f"{rng.uniform(1, 999):.3f}{rng.choice(['', *'pnumkMG'])}"
        return [f"{number()}&{rng.choice(['', '-'])}{number()}" for _ in range(count)]

    def test_w_keeps_every_parallel_value(self):
        # Tiny resistances beside huge reactances have a series reactance below 1E-15, which a conversion
        # back would floor: 1m & -2G came back as an inductor of 159.155MH.
        for entry in ["1m&-2G", "1p&-1G", "2.2u&470M", "100&0", *self.parallel_entries(60)]:
            with self.subTest(entry=entry):
                for readout in ("X", "L"):
                    before = batch_screen(f"{entry}\r{readout}")[24]
                    # W may show "Can't be done" first; the second Enter is then the line's own.
                    after = batch_screen(f"{entry}\rW\r\r{readout}")[24]
                    self.assertEqual(after, before, readout)


if __name__ == "__main__":
    unittest.main()

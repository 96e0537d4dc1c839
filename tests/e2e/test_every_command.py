"""One session in a real terminal that uses every key of the command table once, as a user working
through a problem would, and reads each result off the screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import EMPTY_REGISTER, HELP_TITLE, CalculatorTestCase, status_line  # noqa: E402


class EveryCommandTest(CalculatorTestCase):
    def press(self, key, label, y_line, x_line):
        before = self.calculator.command(key)
        return self.calculator.wait_for_block(before, label, y_line, x_line)

    def enter(self, line, y_line, x_line):
        before = self.calculator.entry(line)
        return self.calculator.wait_for_block(before, "", y_line, x_line)

    def scale(self, key, prompt, factor, label, x_line):
        calculator = self.calculator
        before = calculator.command(key)
        calculator.answer(prompt, factor)
        return calculator.wait_for_block(before, label, EMPTY_REGISTER, x_line)

    def read_out(self, key, message):
        calculator = self.calculator
        calculator.command(key)
        calculator.dismiss(message)
        calculator.wait_for_prompt()

    def test_a_session_through_all_twenty_commands(self):
        calculator = self.calculator
        self.enter("50+j50", EMPTY_REGISTER, "  50.000  +  j  50.000 ")
        self.press("P", "P", EMPTY_REGISTER, " 100.000  &  j 100.000 ")
        self.press("S", "S", EMPTY_REGISTER, "  50.000  +  j  50.000 ")
        self.press("J", "J", EMPTY_REGISTER, "  50.000  + -j  50.000 ")
        self.enter("50+j50", "  50.000  + -j  50.000 ", "  50.000  +  j  50.000 ")
        self.press("E", "E", "  50.000  +  j  50.000 ", "  50.000  + -j  50.000 ")
        self.press("+", "+", EMPTY_REGISTER, " 100.000  +  j   0.000 ")
        self.enter("100+j100", " 100.000  +  j   0.000 ", " 100.000  +  j 100.000 ")
        self.press("&", "&", EMPTY_REGISTER, "  66.667  &  j 200.000 ")
        self.scale("*", "Multiply X by  : ", "3", "X * 3", " 200.000  &  j 600.000 ")
        self.scale("/", "Divide X by  : ", "6", "X / 6", "  33.333  &  j 100.000 ")

        # A quarter wave of 50-ohm line turns 30 + j10 (the series form of X) into 2500 / (30 + j10).
        before = calculator.command("T")
        calculator.answer("Add transmission line to X.  Length, mm(>1) or wavelengths(<1)  : ", ".25")
        calculator.wait_for_block(before, "T", EMPTY_REGISTER, "  75.000  + -j  25.000 ")

        self.read_out("Q", " Q =   0.3 ")
        self.read_out("W", "For Z0= 50Ω: VSWR =  1.77  Return loss = 11.1dB")
        self.read_out("X", "   6.366mF")
        self.read_out("L", " Length = 127.777Gmm")

        calculator.command("M")
        calculator.key_after("Store X in which memory? (press 1-9) : ", "1")
        calculator.wait_for_prompt()
        calculator.command("?")
        calculator.key_after("View which memory? (press 1-9) : ", "1")
        calculator.dismiss("  75.000  + -j  25.000 ")
        before = calculator.command("R")
        calculator.key_after("Recall which memory into X? (press 1-9) : ", "1")
        calculator.wait_for_block(before, "R", "  75.000  + -j  25.000 ", "  75.000  + -j  25.000 ")

        calculator.command("F")
        calculator.answer("F [   1.000 Hz]  : ", "100M")
        calculator.wait_for_prompt(status_line(frequency=" 100.000M"))
        calculator.command("Z")
        calculator.answer("Z0 [  50.000 Ω]  : ", "75")
        calculator.wait_for_prompt(status_line(frequency=" 100.000M", z0="  75"))
        calculator.command("V")
        calculator.answer("Velocity factor [   1.000 ]  : ", ".66")
        status = status_line(frequency=" 100.000M", z0="  75", velocity="0.660")
        tape = calculator.wait_for_prompt(status)[:24]

        calculator.command("H")
        calculator.session.wait_for_text(HELP_TITLE, row=2)
        calculator.session.send_keys("Enter")
        self.assertEqual(calculator.wait_for_prompt(status)[:24], tape, "the tape comes back after H")

        calculator.wait_for_prompt()
        calculator.session.send_keys("Escape")
        calculator.wait_for_message("  Quit?  Press Y to confirm.")
        calculator.session.send_keys("y")
        self.assertEqual(calculator.session.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

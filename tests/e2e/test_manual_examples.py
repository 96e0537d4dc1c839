"""Every example of the user manual QUELMAR.TXT, typed into the real program in tmux and compared with
the screen it shows.

An example begins at a line "Example N: title" and ends at the next example or the next numbered
section heading. Its lines that stand at column 3 and start with a marker are the steps:

  keys  keys to press, separated by blanks: Enter, Esc and Backspace name keys, every other word is
        typed as it stands
  tape  the newest block of the register tape, its Y row and then its X row, from column 20 on
  line  row 25 (message line or status line) up to column 71, left of the press-Enter prompt

The manual shows the screen as a terminal without UTF-8 does, with the ASCII stand-ins of the glyphs,
so the program runs in the C locale here. Each example starts in a new run, just past the help screen.
Every example also runs through quelmar --batch --keys, which reads the keys as the manual writes them:
the screen it writes for the keys up to each step must show that step, and for all the keys it must be
the screen of the run in tmux.
"""

import os
import re
import sys
import unittest
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import batch_screen, type_into_tmux, wait_for_screen  # noqa: E402
from calculator_screen import leave_help_screen  # noqa: E402
from tmux_session import TmuxSession  # noqa: E402

MANUAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "QUELMAR.TXT")

MANUAL_WIDTH = 80
TAPE_COLUMN = 20  # where the operation label of a tape block starts
TAPE_ROWS = (20, 21)  # the Y row and the X row of the newest block
MESSAGE_WIDTH = 71  # the press-Enter prompt takes columns 72 to 80
KEY_BYTES = {"Enter": "\r", "Esc": "\x1b", "Backspace": "\x7f", "Space": " "}

EXAMPLE_HEADING = re.compile(r"^\s*Example (\d+): \S")
SECTION_HEADING = re.compile(r"^\d+\.(\d+)? +\S")
STEP = re.compile(r"^  (keys|tape|line)  (.*)$")



@dataclass
class Step:
    keys: list
    number: int  # line number in the manual, for the failure message
    tape: list = field(default_factory=list)
    line: str | None = None


@dataclass
class Example:
    title: str
    number: int
    steps: list = field(default_factory=list)


def read_manual():
    with open(MANUAL, "rb") as file:
        return file.read()


def parse_examples(lines):
    """The examples of the manual; fails on a step outside an example or a check without keys before it."""
    examples = []
    current = None
    for number, text in enumerate(lines, start=1):
        if heading := EXAMPLE_HEADING.match(text):
            current = Example(text.strip(), int(heading.group(1)))
            examples.append(current)
            continue
        if SECTION_HEADING.match(text):
            current = None
            continue
        step = STEP.match(text)
        if not step:
            continue
        marker, content = step.group(1), step.group(2).rstrip()
        if current is None:
            raise AssertionError(f"line {number}: a '{marker}' line outside an example")
        if marker == "keys":
            current.steps.append(Step(content.split(), number))
            continue
        if not current.steps:
            raise AssertionError(f"line {number}: a '{marker}' line before any keys")
        last = current.steps[-1]
        if marker == "tape":
            last.tape.append(content)
        elif last.line is None:
            last.line = content
        else:
            raise AssertionError(f"line {number}: a second 'line' after the same keys")
    return examples


def screen_matches(step, rows):
    if step.tape and [rows[row - 1].rstrip() for row in TAPE_ROWS] != [
        (" " * (TAPE_COLUMN - 1) + text).rstrip() for text in step.tape
    ]:
        return False
    return step.line is None or rows[24][:MESSAGE_WIDTH].rstrip() == step.line


class ManualTextTest(unittest.TestCase):
    def test_manual_is_ascii_within_80_columns(self):
        text = read_manual()
        self.assertTrue(text.isascii(), "the manual holds a character outside ASCII")
        for number, line in enumerate(text.decode().split("\n"), start=1):
            self.assertLessEqual(len(line), MANUAL_WIDTH, f"line {number} is wider than {MANUAL_WIDTH}")
            self.assertNotIn("\t", line, f"line {number} holds a tab")
            self.assertEqual(line, line.rstrip(), f"line {number} has trailing blanks")

    def test_examples_are_numbered_in_order_and_each_shows_a_screen(self):
        examples = parse_examples(read_manual().decode().split("\n"))
        self.assertTrue(examples)
        self.assertEqual([example.number for example in examples], list(range(1, len(examples) + 1)))
        for example in examples:
            self.assertTrue(example.steps, f"{example.title} has no keys")
            for step in example.steps:
                self.assertTrue(step.keys, f"line {step.number}: keys line without keys")
                self.assertTrue(step.tape or step.line is not None, f"line {step.number}: keys without a screen to compare")
                self.assertIn(len(step.tape), (0, len(TAPE_ROWS)), f"line {step.number}: a tape block has a Y and an X row")


def batch_keys(steps):
    """The keys of these steps as the bytes typed: what tmux types, and the input of a raw batch run."""
    return "".join(KEY_BYTES.get(key, key) for step in steps for key in step.keys)


def batch_rows(steps):
    """The screen that quelmar --batch --keys writes for the keys of these steps, one line of the script
    for each, as rows padded to the screen's width. An example that shows an error message ends with
    exit status 3."""
    script = "".join(" ".join(step.keys) + "\n" for step in steps)
    return [line.ljust(MANUAL_WIDTH) for line in batch_screen(script, locale="C", options=["--keys"])]


class ManualExamplesTest(unittest.TestCase):
    def run_example(self, example):
        for count, step in enumerate(example.steps, start=1):
            self.assertTrue(
                screen_matches(step, batch_rows(example.steps[:count])),
                f"quelmar --batch, QUELMAR.TXT line {step.number} ({example.title})",
            )
        with TmuxSession(locale="C") as session:
            leave_help_screen(session)
            for count, step in enumerate(example.steps):
                type_into_tmux(session, batch_keys([step]), "C", typed_before=batch_keys(example.steps[:count]))
                expected = "\n".join([f"tape {text}" for text in step.tape] + [f"line {step.line}"] * (step.line is not None))
                session.wait_until(
                    lambda rows, step=step: screen_matches(step, rows),
                    f"QUELMAR.TXT line {step.number} ({example.title}):\n{expected}\n",
                )
            final = [row.rstrip() for row in batch_rows(example.steps)]
            wait_for_screen(session, final, f"the screen of quelmar --batch after {example.title}")


def add_example_tests():
    for example in parse_examples(read_manual().decode().split("\n")):
        def test(self, example=example):
            self.run_example(example)

        test.__doc__ = example.title
        setattr(ManualExamplesTest, f"test_example_{example.number:02d}", test)


add_example_tests()

if __name__ == "__main__":
    unittest.main()

"""The tape log of --tape FILE: checked line by line against the screens of the same session (batch
--every-screen gives them), appended to a file that exists, in the encoding of the locale; a file that
cannot be opened, a full device and a FIFO without a reader, in batch mode and in a real terminal."""

import os
import re
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from calculator_screen import HELP_TITLE, PRESS_ENTER, CalculatorTestCase  # noqa: E402
from tmux_session import TmuxSession  # noqa: E402

HEADER = re.compile(r"QUELMAR \d+\.\d+\.\d+ tape \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}  (.*)")

# Entries, every read-out (W twice: against Z0 and against 50 ohms), the settings, an error, a notice,
# a refused dialog answer ("Redo from start"), a memory view, a long label and a help screen.
SESSION_KEYS = (
    "50+j25\r75&-100\r+" "Q\r" "W\r" "X\r" "L\r" "F100M\r" "Z75\r" "V0.66\r" "W\r\r"
    "1k+10nH\r" "M1" "?1\r" "K\r" "*123456789012345678901\r" "S" "0+j0.0000001\rX\r\r"
    "F1,2\r3\r" "T0.1\r" "H " "E" "J"
)


def screens_of(output):
    """The screens of an every-screen run, each a list of 25 rows."""
    lines = output.split("\n")
    return [lines[at + 1:at + 26] for at, line in enumerate(lines) if line.startswith("--- ") and "cursor at" in line]


def shows_tape_row(row, line):
    """A tape row of the log as the screen shows it. A block written where a dialog's "Redo from start"
    has scrolled into the tape leaves that text in columns 1 to 19 beside it; the log has the block's
    own row."""
    return row == line or (line.startswith(" " * 19) and row[19:] == line[19:])


def shows(screen, line):
    """Whether the screen shows the log's line: as a row of the tape, as row 25 left of the press-Enter
    prompt, or as a setting of the status line."""
    return (any(shows_tape_row(row, line) for row in screen[:24]) or screen[24][:71].rstrip() == line
            or (line[:2] in ("F=", "Z=", "V=") and line in screen[24][:29]))


class TapeAgainstTheScreens(unittest.TestCase):
    def run_session(self, locale="C.UTF-8", encoding="utf-8"):
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        self.addCleanup(lambda: [os.unlink(os.path.join(directory, name)) for name in os.listdir(directory)]
                        and os.rmdir(directory))
        tape = os.path.join(directory, "session.tape")
        result = run_batch("--batch", "--every-screen", "--tape", tape, keys=SESSION_KEYS.encode(), locale=locale)
        # The session shows an error on purpose: the run names it and ends with status 3.
        self.assertEqual((result.returncode, result.stderr),
                         (3, b'quelmar: key 57 brought the error message "Invalid command <K>"\n'))
        with open(tape, "rb") as file:
            lines = file.read().decode(encoding).split("\n")
        self.assertEqual(lines[-1], "")  # every line ends with a newline
        return lines[:-1], screens_of(result.stdout.decode(encoding)), tape

    def test_every_line_is_on_a_screen_and_every_result_in_the_log(self):
        lines, screens, _ = self.run_session()
        header = HEADER.fullmatch(lines[0])
        self.assertIsNotNone(header, lines[0])
        self.assertEqual(header.group(1), screens[0][24][:29])  # the settings as the status line shows them

        # Each line in the order of the screens: the first screen from the last one matched on that shows it.
        at = 0
        for line in lines[1:]:
            found = next((n for n in range(at, len(screens)) if shows(screens[n], line)), None)
            self.assertIsNotNone(found, f"{line!r} is on no screen from screen {at + 1} on")
            at = found
        # Each message and read-out that waits for Enter is in the log, in order; the help screen is none.
        results = iter(lines)
        for screen in screens:
            if screen[24][71:] == PRESS_ENTER and HELP_TITLE.strip() not in screen[1]:
                shown = screen[24][:71].rstrip()
                self.assertTrue(any(line == shown for line in results), f"{shown!r} is not in the log")

        self.assertIn(" Q =   0.1", lines)
        self.assertIn(" Invalid command <K>", lines)
        self.assertIn(" Zero reactance", lines)
        self.assertIn("Redo from start", lines)
        w = lines.index("For Z0= 75Ω: VSWR =  1.34  Return loss = 16.6dB")
        self.assertEqual(lines[w + 1], "For Z0=50Ω: VSWR =  1.99  Return loss =  9.6dB")
        self.assertEqual([line for line in lines if line[:2] in ("F=", "Z=", "V=")],
                         ["F= 100.000MHz", "Z=  75Ω", "V=0.660", "F=   3.000 Hz"])
        # The long label takes a row of its own above the Y row, as on the tape.
        label = lines.index(" " * 19 + "X * 1.234567890123457D+20")
        self.assertTrue(lines[label + 1].startswith(" " * 38 + "Y  "))

    def test_appended_and_in_the_ascii_stand_ins_of_the_c_locale(self):
        first, _, tape = self.run_session()
        os.chmod(tape, 0o600)
        result = run_batch("--batch", "--tape", tape, keys=b"7+j7\r", locale="C")
        self.assertEqual(result.returncode, 0)
        with open(tape, "rb") as file:
            lines = file.read().split(b"\n")[:-1]
        self.assertEqual([line.decode() for line in lines[:len(first)]], first)
        appended = lines[len(first):]
        self.assertRegex(appended[0].decode("ascii"), HEADER)
        self.assertTrue(appended[0].endswith(b"Z=  50O V=1.000"))
        self.assertEqual(appended[-1], b" " * 38 + b"X     7.000  +  j   7.000")
        self.assertEqual(stat.S_IMODE(os.stat(tape).st_mode), 0o600)  # an existing file keeps its mode

    def test_a_new_file_is_made_with_the_mode_the_umask_leaves(self):
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        tape = os.path.join(directory, "new.tape")
        previous = os.umask(0o027)
        try:
            result = run_batch("--batch", "--tape", tape, keys=b"")
        finally:
            os.umask(previous)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(stat.S_IMODE(os.stat(tape).st_mode), 0o640)
        os.unlink(tape)
        os.rmdir(directory)


class TapeThatCannotBeWritten(unittest.TestCase):
    def test_a_file_that_cannot_be_opened_is_refused_before_anything_else(self):
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        self.addCleanup(os.rmdir, directory)
        fifo = os.path.join(directory, "no-reader")
        os.mkfifo(fifo)
        self.addCleanup(os.unlink, fifo)
        cases = (
            (os.path.join(directory, "missing", "tape"), "No such file or directory"),
            (directory, "Is a directory"),
            (fifo, "No such device or address"),  # refused at once, not waited for
        )
        for path, reason in cases:
            with self.subTest(path=path):
                result = run_batch("--batch", "--tape", path, keys=b"1+j1\r")
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), f"quelmar: cannot open the tape log '{path}': {reason}\n")
        # A control byte in the name is shown as \xHH.
        path = os.path.join(directory, "missing\x07dir", "tape")
        result = run_batch("--batch", "--tape", path, keys=b"")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"'" + path.replace("\x07", "\\x07").encode() + b"'", result.stderr)
        self.assertEqual(result.stderr.count(b"\n"), 1)

    def test_a_run_refused_before_its_first_key_makes_no_file(self):
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        self.addCleanup(os.rmdir, directory)
        tape = os.path.join(directory, "session.tape")
        for arguments, keys, status in ((("--keys",), b"50+j25 \x01\n", 2),
                                        ((os.path.join(directory, "no-keys"),), b"", 1)):
            with self.subTest(arguments=arguments):
                result = run_batch("--batch", "--tape", tape, *arguments, keys=keys)
                self.assertEqual(result.returncode, status)
                self.assertFalse(os.path.exists(tape))

    def test_a_full_device_in_batch_mode_stops_the_log_and_nothing_else(self):
        keys = b"50+j25\r75&-100\r+"
        result = run_batch("--batch", "--tape", "/dev/full", keys=keys)
        without = run_batch("--batch", keys=keys)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, without.stdout)  # the run went on exactly as without the log
        self.assertEqual(result.stderr,
                         b"quelmar: the tape log has stopped: cannot write '/dev/full': No space left on device\n")


class ReaderThatTakesNothing(unittest.TestCase):
    """A FIFO whose reader holds it open and reads nothing, as a suspended pager does."""

    def setUp(self):
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        self.fifo = os.path.join(directory, "stalled")
        os.mkfifo(self.fifo)
        self.addCleanup(os.rmdir, directory)
        self.addCleanup(os.unlink, self.fifo)
        self.reader = os.open(self.fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, self.reader)

    def test_a_batch_run_ends_and_says_the_log_stopped(self):
        keys = b"50+j25\r" * 20000
        result = run_batch("--batch", "--tape", self.fifo, keys=keys)  # run_batch gives up after 60 s
        without = run_batch("--batch", keys=keys)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, without.stdout)
        self.assertEqual(result.stderr.decode(), f"quelmar: the tape log has stopped: cannot write '{self.fifo}': "
                                                 "its reader has fallen behind\n")
        taken = b""
        while True:
            try:
                chunk = os.read(self.reader, 65536)
            except BlockingIOError:
                break
            if not chunk:
                break
            taken += chunk
        self.assertTrue(taken.endswith(b"\n"))  # the FIFO holds whole lines only

    def run_in_a_terminal(self, hundreds_of_blocks):
        """Types that many hundred tape blocks into a session in tmux (a block takes about 130 bytes of
        the log), then Q, and quits; returns the exit status and the pane as it stands after the end."""
        with TmuxSession(arguments=("--tape", self.fifo)) as session:
            session.wait_for_text(HELP_TITLE, row=2)
            session.send_keys("Enter")
            session.wait_for_text("F=", row=25)
            for _ in range(hundreds_of_blocks):
                session.type_text("50+j25\r" * 100)
            # A key typed after them acts as soon as the program has come to it.
            session.send_bytes(b"\rQ")
            session.wait_for_text(" Q =   0.5 ", row=25)
            session.send_keys("Enter", "Escape")
            session.wait_for_text("Quit?", row=25)
            session.send_keys("y")
            return session.wait_for_exit(), "".join(session.rows())

    def test_in_a_terminal_keys_act_at_once_after_the_stall(self):
        # More than the pipe and the 1 MiB behind it hold: the log stops during the session.
        status, _ = self.run_in_a_terminal(100)
        self.assertEqual(status, 0)
        taken = os.read(self.reader, 1 << 20)
        self.assertTrue(taken.startswith(b"QUELMAR "))
        self.assertTrue(taken.endswith(b"\n"))

    def test_in_a_terminal_what_still_waits_at_the_end_makes_the_exit_status_1(self):
        # More than the pipe holds, far less than 1 MiB: the log is still going when the session ends,
        # and the reader, given a second, takes nothing of what waits.
        status, pane = self.run_in_a_terminal(8)
        self.assertEqual(status, 1)
        self.assertIn(f"quelmar: the tape log has stopped: cannot write '{self.fifo}': its reader has fallen behind",
                      pane)


class FullDeviceInATerminal(CalculatorTestCase):
    arguments = ("--tape", "/dev/full")
    past_help_screen = False

    def test_one_message_then_the_session_goes_on(self):
        # The header and the first tape block cannot be written: the message line says so once.
        self.session.wait_for_text(HELP_TITLE, row=2)
        self.session.send_keys("Enter")
        self.calculator.wait_for_message(" Tape log stopped: No space left on device ")
        self.assert_colours(self.session.styled_row(25), 1, 43, 7, 4)
        self.session.send_keys("Enter")
        before = self.calculator.entry("50+j25")
        self.calculator.wait_for_block(before, "", "   0.000  *  j   0.000 ", "  50.000  +  j  25.000 ")
        self.calculator.command("Q")
        self.calculator.dismiss(" Q =   0.5")
        self.calculator.wait_for_prompt()
        self.session.send_keys("Escape")
        self.calculator.wait_for_message("  Quit?")
        self.session.send_keys("y")
        self.assertEqual(self.session.wait_for_exit(), 0)


class TapeInATerminal(CalculatorTestCase):
    def start_session(self):
        self.directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        self.tape = os.path.join(self.directory, "session.tape")
        self.arguments = ("--tape", self.tape)
        super().start_session()
        self.addCleanup(os.rmdir, self.directory)
        self.addCleanup(os.unlink, self.tape)

    def test_the_log_holds_the_rows_and_results_as_the_screen_shows_them(self):
        rows = self.calculator.wait_for_prompt()
        before = self.calculator.entry("75&-100")
        after = self.calculator.wait_for_block(before, "", "   0.000  *  j   0.000 ", "  75.000  & -j 100.000 ")
        self.calculator.command("W")
        result = self.calculator.wait_for_message("For Z0= 50Ω")[24][:71].rstrip()
        self.session.send_keys("Enter")
        self.calculator.wait_for_prompt()
        with open(self.tape, encoding="utf-8") as file:
            lines = file.read().split("\n")
        self.assertRegex(lines[0], HEADER)
        self.assertEqual(lines[1:], [rows[19].rstrip(), rows[20].rstrip(), after[19].rstrip(), after[20].rstrip(),
                                     result, ""])


class UnwritableTapeInATerminal(unittest.TestCase):
    def test_refused_with_one_line_and_the_terminal_untouched(self):
        with TmuxSession(arguments=("--tape", "/nonexistent/dir/tape")) as session:
            self.assertEqual(session.wait_for_exit(), 1)
            self.assertTrue(session.line_modes_restored())
            self.assertEqual(session.pane_format("alternate_on"), "0")  # the screen was never taken
            rows = session.rows()
            self.assertEqual((rows[0] + rows[1]).rstrip(),
                             "quelmar: cannot open the tape log '/nonexistent/dir/tape': No such file or directory")
            self.assertEqual([row.strip() for row in rows[2:]], [""] * 23)


if __name__ == "__main__":
    unittest.main()

"""quelmar --batch: keys from a pipe or a file, the final screen on standard output, compared with the
screen of the same keys typed in the real program in tmux."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import batch_screen, run_batch, type_into_tmux, wait_for_screen  # noqa: E402
from tmux_session import TmuxSession, binary_path  # noqa: E402

STATUS_LINE = "F=   1.000 Hz Z=  50Ω V=1.000  + & E J L P Q S T V W X  * /  Mn Rn ?n  Help  Esc"
PROMPT_ROW = " " * 19 + "►"
SESSION = "50+j25\r75&-100\r+W"


class BatchInputTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="quelmar-batch-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)

    def key_file(self, keys):
        path = os.path.join(self.directory, "keys")
        with open(path, "wb") as file:
            file.write(keys)
        return path

    def test_starts_at_the_command_prompt(self):
        lines = batch_screen("")
        self.assertEqual(len(lines), 25)
        self.assertEqual(lines[19], " " * 38 + "Y     0.000  *  j   0.000")
        self.assertEqual(lines[20], " " * 38 + "X     0.000  *  j   0.000")
        self.assertEqual(lines[22], PROMPT_ROW)
        self.assertEqual(lines[24], STATUS_LINE)

    def test_pipe_file_and_dash_give_the_same_screen(self):
        piped = run_batch("--batch", keys=SESSION.encode())
        path = self.key_file(SESSION.encode())
        for arguments in (["--batch", path], [path, "--batch"], ["--batch", "-"], ["--batch", "--", path]):
            with self.subTest(arguments=arguments):
                result = run_batch(*arguments, keys=SESSION.encode() if "-" in arguments else b"")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout, piped.stdout)
        self.assertIn("For Z0= 50Ω: VSWR =  1.99  Return loss =  9.6dB", piped.stdout.decode())

    def test_line_feed_carriage_return_and_both_are_enter(self):
        screens = {ending: batch_screen(SESSION.replace("\r", ending)) for ending in ("\r", "\n")}
        self.assertEqual(screens["\r"], screens["\n"])
        # DEL and BS take back a typed character; Esc takes back the line.
        self.assertEqual(batch_screen("50+j2\x7f\b25\r75&-100\r+W"), screens["\r"])
        self.assertEqual(batch_screen("50+j99\x1b0+j25\r75&-100\r+W"), screens["\r"])

    def test_glyphs_follow_the_locale(self):
        utf8 = batch_screen("50+j25\rW", locale="C.UTF-8")
        plain = batch_screen("50+j25\rW", locale="C")
        self.assertEqual(utf8[22], PROMPT_ROW + "W")
        self.assertEqual(plain[22], " " * 19 + ">W")
        self.assertEqual(utf8[24][:14], "For Z0= 50Ω: V")
        self.assertEqual(plain[24][:14], "For Z0= 50O: V")
        self.assertEqual((utf8[24][-9:], plain[24][-9:]), (" Press ◄┘", " Press <-"))
        self.assertTrue(all(line.isascii() for line in plain))
        self.assertEqual(batch_screen("", locale="C")[24], STATUS_LINE.replace("Ω", "O"))

    def test_typed_characters_are_read_in_the_locales_encoding(self):
        # A micro sign typed in UTF-8 is one character; in the C locale its two bytes are undecodable.
        for locale, echo in (("C.UTF-8", PROMPT_ROW + "5µ"), ("C", " " * 19 + ">5??")):
            with self.subTest(locale=locale):
                self.assertEqual(batch_screen("5µ", locale=locale, troubled=True)[22], echo)
        # An undecodable byte is a key of its own, which is no command.
        for locale, shown in (("C.UTF-8", "¿"), ("C", "?")):
            with self.subTest(locale=locale):
                result = run_batch("--batch", keys=b"\xff", locale=locale)
                self.assertEqual(result.returncode, 3)
                self.assertEqual(result.stdout.decode().split("\n")[24][:20], f" Invalid command <{shown}>")

    def test_every_screen_marks_each_wait(self):
        result = run_batch("--batch", "--every-screen", keys=b"E\x1bY")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        lines = result.stdout.decode().split("\n")[:-1]
        self.assertEqual(len(lines), 3 * 26 + 1)
        self.assertEqual(
            [lines[n * 26] for n in range(3)],
            ["--- waiting for key 1, cursor at row 23 column 21 ---",
             "--- waiting for key 2, cursor at row 23 column 21 ---",
             "--- waiting for key 3, cursor at row 25 column 80 ---"],
        )
        self.assertEqual(lines[26 + 20], " " * 19 + "E                  Y     0.000  *  j   0.000")
        self.assertEqual(lines[-1], "--- the quit has been confirmed: the program has ended ---")
        # The last screen is the one that --batch alone writes.
        self.assertEqual(lines[-26:-1], batch_screen("E\x1bY"))

    def test_a_file_that_cannot_be_read(self):
        missing = os.path.join(self.directory, "missing keys")
        for path, reason in ((missing, "No such file or directory"), (self.directory, "Is a directory")):
            with self.subTest(path=path):
                result = run_batch("--batch", path)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), f"quelmar: cannot read {path}: {reason}\n")

    def test_a_name_with_control_characters_is_shown_safely(self):
        # One line on standard error, and no escape sequence reaches the terminal (the last is the CSI of
        # the C1 set, in UTF-8).
        for name, shown in (("a\nb", "a\\x0Ab"), ("\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"),
                            ("\x9b31m", "\\xC2\\x9B31m")):
            with self.subTest(name=name):
                result = run_batch("--batch", os.path.join(self.directory, name))
                self.assertEqual((result.returncode, result.stdout), (1, b""))
                self.assertEqual(result.stderr.decode(),
                                 f"quelmar: cannot read {self.directory}/{shown}: No such file or directory\n")

    def test_bad_options_and_arguments(self):
        path = self.key_file(b"E")
        for arguments, named in (
            (["--bach"], "--bach"),
            (["-b"], "-b"),
            (["--batch", "--every-scren"], "--every-scren"),
            (["--every-screen"], "--every-screen"),
            ([path], path),
            (["--batch", path, path], path),
        ):
            with self.subTest(arguments=arguments):
                result = run_batch(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode()
                self.assertEqual(message.count("\n"), 1, message)
                self.assertTrue(message.startswith("quelmar: "), message)
                self.assertIn(named, message)
                self.assertIn("--help", message)


class BatchFailureTest(unittest.TestCase):
    """Output that cannot be written, and input that fails part of the way: one line on standard error
    and exit status 1."""

    NO_ROOM = "quelmar: cannot write to standard output: No space left on device\n"

    def run_program(self, arguments, stdin, stdout):
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        return subprocess.run([binary_path(), *arguments], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              env=environment, timeout=60)

    def test_a_screen_that_cannot_be_written(self):
        with tempfile.TemporaryFile() as keys, open("/dev/full", "wb") as full:
            keys.write(b"50+j25\r")
            keys.seek(0)
            result = self.run_program(["--batch"], keys, full)
        self.assertEqual((result.returncode, result.stderr.decode()), (1, self.NO_ROOM))

    def test_every_screen_and_json_stop_reading_at_the_first_piece_that_cannot_be_written(self):
        # A megabyte of keys from a file on standard input: the file's offset, which the program shares,
        # shows how far it read before it gave up.
        megabyte = 1 << 20
        for option in ("--every-screen", "--json"):
            with self.subTest(option=option), tempfile.TemporaryFile() as keys, open("/dev/full", "wb") as full:
                keys.write(b"E" * megabyte)
                keys.seek(0)
                result = self.run_program(["--batch", option], keys, full)
                read = keys.tell()
                self.assertEqual((result.returncode, result.stderr.decode()), (1, self.NO_ROOM))
                self.assertLessEqual(read, 128 * 1024, "read on after the output had failed")

    def test_a_read_that_fails_after_screens_were_written(self):
        # The other end of a socket closes with data of ours unread, which resets the connection: the
        # keys sent before it are read, and the read after them fails.
        keyboard, program_side = socket.socketpair()
        program_side.sendall(b"unread")
        keyboard.sendall(b"E\r")
        process = subprocess.Popen([binary_path(), "--batch", "--every-screen"], stdin=program_side,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=dict(os.environ, LC_ALL="C.UTF-8"))
        program_side.close()
        keyboard.close()
        stdout, stderr = process.communicate(timeout=60)
        self.assertEqual((process.returncode, stderr.decode()),
                         (1, "quelmar: cannot read standard input: Connection reset by peer\n"))
        lines = stdout.decode().split("\n")[:-1]
        # The screens of the two keys read and of the wait whose read failed, and no marker for an end
        # of the keys.
        self.assertEqual([line for line in lines if line.startswith("---")],
                         ["--- waiting for key 1, cursor at row 23 column 21 ---",
                          "--- waiting for key 2, cursor at row 23 column 21 ---",
                          "--- waiting for key 3, cursor at row 23 column 21 ---"])
        self.assertEqual(len(lines), 3 * 26)


class BatchAgainstTerminalTest(unittest.TestCase):
    """The screen that --batch writes is the one a user sees after typing the same keys."""

    SESSIONS = {
        "entries and commands": "F100M\rV.66\r50+j25\r75&-100\r+PT100\rJ",
        "a result on the message line": "2.2k&-470\rQ\rW",
        "inside a dialog": "50+j25\r*2\r/",
        "the help screen over the tape": "50+j25\rH",
        "the tape back after the help screen": "50+j25\r75+j0\rH E",
        "an invalid command and a refused entry": "k\r5\r50+j2x",
        "the quit dialog declined": "50+j25\r\x1bn",
    }

    def compare(self, keys, locale):
        lines = batch_screen(keys, locale=locale, troubled=None)
        with TmuxSession(locale=locale) as session:
            session.wait_for_text(" QUELMAR COMMAND MENU ", row=2)
            session.send_keys("Enter")
            session.wait_for_text("F=", row=25)
            type_into_tmux(session, keys, locale)
            wait_for_screen(session, lines, f"the screen of quelmar --batch for {keys!r}")
            return session

    def test_sessions(self):
        for name, keys in self.SESSIONS.items():
            with self.subTest(session=name):
                self.compare(keys, "C.UTF-8")

    def test_rows_the_tape_writes_in_full(self):
        """A long entry leaves no tail beside the register it pushed; a shorted quarter wave is an open
        circuit, shown in the exponential form, and a second one a short again; a mantissa that rounds
        up to 100.000 keeps its exponent."""
        tape = " " * 38
        cases = {
            "50" + " " * 44 + "+j25\r": {19: tape + "Y     0.000  *  j   0.000", 20: tape + "X    50.000  +  j  25.000"},
            "0+j0\rT.25\rT.25\r": {17: tape + "X   % 50.000D+06G +  j   0.000", 20: tape + "X     0.000  +  j   0.000"},
            "10+j0\rP": {20: tape + "X    10.000  &  j %100.000D+06G"},
        }
        for keys, lines in cases.items():
            with self.subTest(keys=keys):
                screen = batch_screen(keys)
                self.assertEqual({row: screen[row] for row in lines}, lines)
                self.compare(keys, "C.UTF-8")

    def test_a_session_in_the_c_locale(self):
        self.compare(self.SESSIONS["entries and commands"] + "X", "C")

    def test_a_confirmed_quit_shows_the_screen_before_it(self):
        keys = "50+j25\r\x1bY"
        lines = batch_screen(keys)
        self.assertIn("Quit?  Press Y to confirm.", lines[24])
        with TmuxSession() as session:
            session.wait_for_text(" QUELMAR COMMAND MENU ", row=2)
            session.send_keys("Enter")
            session.wait_for_text("F=", row=25)
            type_into_tmux(session, keys[:-1])
            wait_for_screen(session, lines, "the quit dialog")
            session.type_text("Y")
            self.assertEqual(session.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

"""Nothing typed, no signal and no window size ends a session or leaves the terminal broken: bytes the
locale cannot decode, Alt combinations, Ctrl-S, the keypad in application mode, suspend and resume,
absurd window sizes, a closed input; and the two screen faults that long entries and frequencies caused."""

import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import (PROMPT_ROW_TEXT, Calculator, CalculatorTestCase, is_status_line,  # noqa: E402
                               newest_block, status_line)
from pty_session import HELP_TITLE, MEMORY_BOUND_KIB, PtySession, set_window_size  # noqa: E402
from tmux_session import DEADLINE_SECONDS, POLL_SECONDS, TmuxSession, binary_path  # noqa: E402

UNDECODABLE_GLYPH = "¿"  # code 168


def visible_screen(session):
    """What a viewer sees, 80 cells a row. A blank in the default colours looks like one in black (tmux's
    default background), which a full repaint may leave to the terminal's clear-screen; tmux leaves out
    blanks at the end of a row that were never written."""
    blank = (" ", 0, False)
    rows = [[blank if cell == (" ", None, False) else cell for cell in row] for row in session.visible_screen()]
    return [row + [blank] * (80 - len(row)) for row in rows]


def assert_terminal_restored(test, session):
    test.assertTrue(session.line_modes_restored(), "line modes not restored")
    test.assertEqual(session.pane_format("alternate_on"), "0", "still on the alternate screen")
    test.assertEqual(session.pane_format("cursor_flag"), "1", "cursor left hidden")
    test.assertEqual(session.pane_format("keypad_cursor_flag"), "0", "cursor keys left in keypad mode")


def quit_confirmed(test, calculator):
    calculator.wait_for_prompt()
    calculator.session.send_keys("Escape")
    calculator.wait_for_message("  Quit?  Press Y to confirm.")
    calculator.session.send_keys("y")
    test.assertEqual(calculator.session.wait_for_exit(), 0)
    assert_terminal_restored(test, calculator.session)


class KeyBytesTest(CalculatorTestCase):
    def test_an_undecodable_byte_is_an_invalid_command_and_the_session_goes_on(self):
        # One message per byte; a second undecodable byte is the key that dismisses the first message.
        for data in (b"\xff", b"\x80", b"\xe2\x82", b"\xc3", b"\xff" * 200):
            with self.subTest(data=data):
                before = self.calculator.wait_for_prompt()
                self.calculator.session.send_bytes(data)
                if len(data) % 2:
                    self.calculator.dismiss(f" Invalid command <{UNDECODABLE_GLYPH}>")
                self.assertEqual(self.calculator.wait_for_prompt()[:24], before[:24])
        self.calculator.entry("50+j25")
        quit_confirmed(self, self.calculator)

    def test_alt_combinations_are_ignored_and_never_answer_the_quit_dialog(self):
        calculator = self.calculator
        calculator.wait_for_prompt()
        calculator.session.send_keys("M-y", "M-Y", "M-e", "M-1")
        before = calculator.command("E")  # were any of them a key, the E would go elsewhere
        calculator.wait_for_block(before, "E", "   0.000  *  j   0.000 ", "   0.000  *  j   0.000 ")
        calculator.session.send_keys("Escape")
        calculator.wait_for_message("  Quit?  Press Y to confirm.")
        calculator.session.send_keys("M-y")
        calculator.session.send_keys("n")
        quit_confirmed(self, calculator)

    def test_control_strings_mouse_reports_and_alt_backspace_are_no_keys_wherever_keys_are_read(self):
        # Were any of their bytes keys, XTerm's version reply would run X, E and R, and PM would run P and
        # open M; a mouse report would type its coordinates.
        noise = (b"\x1bP>|XTerm(367)\x1b\\" b"\x1b^PM\x1b\\" b"\x1b]11;rgb:0000/0000/0000\x07" b"\x1b_APC\x1b\\"
                 b"\x1bXSOS\x1b\\" b"\x1b[M !!" b"\x1b[M\xff\xff\xff" b"\x1b[<0;10;5M" b"\x1b\x7f"
                 # The same in 8-bit controls (UTF-8's U+0080 to U+009F), and a mode-1005 mouse report.
                 b"\xc2\x9d11;rgb:0000/0000/0000\x07" b"\xc2\x9b1;5A" b"\xc2\x90>|XTerm(367)\xc2\x9c"
                 b"\xc2\x9ePM\xc2\x9c" b"\x1b[M \xc4\x80\xc2\x80")
        # A string that does not end is given up after 1024 bytes: the E right after them is a key again.
        unterminated = b"\x1b]0;" + b"x" * 1022
        calculator = self.calculator
        before = calculator.wait_for_prompt()
        calculator.session.send_bytes(noise + unterminated + b"E")
        calculator.wait_for_block(before, "E", "   0.000  *  j   0.000 ", "   0.000  *  j   0.000 ")
        before = calculator.wait_for_prompt()
        calculator.type_text("5")
        calculator.wait_until(lambda rows: rows[22][:21] == PROMPT_ROW_TEXT + "5", "the echo of 5")
        calculator.session.send_bytes(noise)  # in a typed line
        calculator.type_text("0+j25")
        calculator.wait_until(lambda rows: rows[22][20:].rstrip() == "50+j25", "the entry without noise")
        calculator.session.send_keys("Enter")
        calculator.wait_for_block(before, "", "   0.000  *  j   0.000 ", "  50.000  +  j  25.000 ")
        calculator.command("F")
        calculator.wait_for_row_25("F [   1.000 Hz]  : ")
        calculator.session.send_bytes(noise + b"2k")  # in a dialog's answer
        calculator.wait_for_row_25("F [   1.000 Hz]  : 2k")
        calculator.session.send_keys("Enter")
        calculator.wait_for_prompt(status_line(frequency="   2.000k"))
        quit_confirmed(self, calculator)

    def test_ctrl_s_and_ctrl_q_are_keys_and_a_signal_still_ends_the_program(self):
        calculator = self.calculator
        for key, glyph in (("C-s", "‼"), ("C-q", "◄")):
            with self.subTest(key=key):
                calculator.wait_for_prompt()
                calculator.session.send_keys(key)
                calculator.dismiss(f" Invalid command <{glyph}>")
        calculator.wait_for_prompt()
        calculator.session.send_keys("C-s", "a", "C-s")  # the a dismisses the first message
        calculator.wait_for_message(" Invalid command <‼>")
        calculator.session.send_signal(signal.SIGTERM)
        self.assertEqual(calculator.session.wait_for_exit(), 128 + signal.SIGTERM)
        assert_terminal_restored(self, calculator.session)


class KeypadTest(unittest.TestCase):
    """The keypad sends ESC O sequences in application mode, which some terminal descriptions list
    (xterm's: some digits and Enter) and others do not (tmux's and screen's: none)."""

    def test_keypad_enter_digits_point_and_operators_on_every_terminal_type(self):
        keys = ["KP1", "KP2", "KP3", "KP4", "KP.", "KP5", "KP+", "j", "KP6", "KP7", "KP8", "KP9", "KP0",
                "KP-", "KP*", "KP/"]
        for term in ("xterm-256color", "tmux-256color", "screen-256color"):
            with self.subTest(term=term):
                calculator = Calculator()
                calculator.session = TmuxSession(term=term)
                self.addCleanup(calculator.close)
                calculator.start()
                before = calculator.wait_for_prompt()
                calculator.session.send_keys(*keys)
                calculator.wait_until(lambda rows: rows[22][20:].rstrip() == "1234.5+j67890-*/", "the keypad echo")
                calculator.session.send_keys("BSpace", "BSpace", "BSpace", "KPEnter")
                rows = calculator.wait_for_block(before, "", "   0.000  *  j   0.000 ", "   1.235k +  j  67.890k")
                self.assertEqual(newest_block(rows)[0], "")
                quit_confirmed(self, calculator)


class ScreenFaultTest(CalculatorTestCase):
    def test_a_refused_long_entry_leaves_nothing_on_the_prompt_row(self):
        calculator = self.calculator
        calculator.entry("50+j25")
        calculator.entry("9" * 59)
        calculator.dismiss(" Incorrect R-X format")
        before = calculator.wait_for_prompt()
        self.assertEqual(before[22].rstrip(), PROMPT_ROW_TEXT)
        calculator.entry("1+j1")
        rows = calculator.wait_for_block(before, "", "  50.000  +  j  25.000 ", "   1.000  +  j   1.000 ")
        self.assertEqual(rows[19][64:].strip(), "", "text beside the Y register")

    def test_a_frequency_wider_than_the_status_line_allows_is_asked_again_with_the_bell(self):
        calculator = self.calculator
        prompt = "F [   1.000 Hz]  : "
        calculator.command("F")
        rung = calculator.bells_during(lambda: (calculator.answer(prompt, "1000G"), calculator.wait_for_row_25(prompt)))
        self.assertEqual(rung, 1)
        calculator.answer(prompt, "999.999G")
        rows = calculator.wait_for_prompt(status_line(frequency=" 999.999G"))
        self.assertTrue(is_status_line(rows[24]))
        self.assertEqual(rows[23].strip(), "")


class SuspendTest(unittest.TestCase):
    def start(self):
        calculator = Calculator()
        self.addCleanup(calculator.close)
        calculator.start()
        return calculator

    def test_a_flood_of_sigtstp_without_job_control_leaves_the_session_and_the_shell_modes_intact(self):
        # The shell of the test session has no job control, so the system ignores each stop itself: the
        # program gives the terminal back and takes it again every time.
        calculator = self.start()
        calculator.entry("50+j25")
        calculator.command("F")
        calculator.wait_for_row_25("F [   1.000 Hz]  : ")
        screen = visible_screen(calculator.session)
        pid = calculator.session.program_pid()
        for _ in range(1000):
            os.kill(pid, signal.SIGTSTP)
        calculator.session.wait_until(lambda rows: visible_screen(calculator.session) == screen, "the dialog again")
        calculator.answer("F [   1.000 Hz]  : ", "2k")
        calculator.wait_for_prompt(status_line(frequency="   2.000k"))
        quit_confirmed(self, calculator)

    def test_sigtstp_racing_a_termination_signal_cannot_undo_the_restore(self):
        calculator = self.start()
        pid = calculator.session.program_pid()
        os.kill(pid, signal.SIGTSTP)
        os.kill(pid, signal.SIGTERM)
        for _ in range(200):
            try:
                os.kill(pid, signal.SIGTSTP)
            except ProcessLookupError:
                break
        self.assertEqual(calculator.session.wait_for_exit(), 128 + signal.SIGTERM)
        assert_terminal_restored(self, calculator.session)


class JobControlShellSession(TmuxSession):
    """The program started by hand from an interactive bash, which has job control: Ctrl-Z stops it
    and fg brings it back."""

    def start(self):
        config = os.path.join(self.workdir, "tmux.conf")
        with open(config, "w") as file:
            file.write("set -g status off\nset -g history-limit 0\n")
        environment = ("env", f"TERM={self.term}", f"LC_ALL={self.locale}", "PS1=$ ", f"QUELMAR={self.binary}")
        shell = (*environment, "bash", "--norc", "--noprofile", "-i")
        size = ("-x", str(self.width), "-y", str(self.height))
        self._tmux("-f", config, "new-session", "-d", "-s", "quelmar", *size, "-c", self.workdir, "--", *shell)

    def shell_command(self, line):
        self.wait_until(lambda rows: any(row.rstrip() == "$" for row in rows), "the shell prompt")
        self.type_text(line)
        self.send_keys("Enter")

    def modes(self, name):
        with open(os.path.join(self.workdir, name)) as file:
            return file.read()


def started_from_shell(test, program_line='"$QUELMAR"', first_lines=()):
    """A job-control shell in tmux that has run `first_lines`, then started the program with
    `program_line`; returned at the program's help screen, and closed when the test ends."""
    session = JobControlShellSession()
    session.binary = binary_path()
    test.addCleanup(session.close)
    session.start()
    for line in (*first_lines, program_line):
        session.shell_command(line)
    session.wait_for_text(" QUELMAR COMMAND MENU ", row=2)
    return session


class JobControlTest(unittest.TestCase):
    def test_ctrl_z_gives_the_shell_its_modes_and_fg_brings_back_the_screen_mid_dialog(self):
        session = started_from_shell(self, first_lines=("stty -g > before",))
        calculator = Calculator()
        calculator.session = session
        session.send_keys("Enter")
        calculator.wait_for_prompt()
        calculator.entry("50+j25")
        calculator.command("Z")
        calculator.wait_for_row_25("Z0 [  50.000 Ω]  : ")
        calculator.type_text("7")
        screen = visible_screen(session)

        session.send_keys("C-z")
        session.wait_for_text("Stopped")
        self.assertEqual(session.pane_format("alternate_on"), "0")
        self.assertEqual(session.pane_format("cursor_flag"), "1")
        session.shell_command("stty -g > during")
        session.shell_command("fg")
        session.wait_until(lambda rows: visible_screen(session) == screen, "the dialog as it stood")
        calculator.type_text("5")
        session.send_keys("Enter")
        calculator.wait_for_prompt(status_line(z0="  75"))
        session.send_keys("Escape")
        calculator.wait_for_message("  Quit?  Press Y to confirm.")
        session.send_keys("y")
        session.shell_command('echo "status $?"; stty -g > after; echo "writ""ten"')
        session.wait_for_text("written")
        self.assertIn("status 0", "".join(session.rows()))
        self.assertEqual(session.modes("during"), session.modes("before"))
        self.assertEqual(session.modes("after"), session.modes("before"))


def process_state(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0]


class ScreenAndPaletteTest(unittest.TestCase):
    """The program enters the alternate screen once at the start, and never resets the terminal's colours
    (xterm's OSC 104 would take away a palette the user has set), at the start or after a suspend."""

    ENTER, LEAVE, RESET_COLOURS = b"\x1b[?1049h", b"\x1b[?1049l", b"\x1b]104"

    def test_the_screen_is_entered_once_and_the_palette_left_alone(self):
        with PtySession() as session:
            self.assertTrue(session.wait_for_output(HELP_TITLE))
            start = session.output_since(0)
            self.assertEqual((start.count(self.ENTER), start.count(self.LEAVE)), (1, 0))
            self.assertNotIn(self.RESET_COLOURS, start)
            # Ctrl-Z: the terminal is given back and taken again (this session has no shell to stop it in).
            mark = session.output_length()
            session.write(b"\x1a")
            self.assertTrue(session.wait_for_output(HELP_TITLE, since=mark))
            again = session.output_since(mark)
            self.assertEqual((again.count(self.LEAVE), again.count(self.ENTER)), (1, 1))
            self.assertLess(again.index(self.LEAVE), again.index(self.ENTER))
            self.assertNotIn(self.RESET_COLOURS, again)
            self.assertEqual(session.quit(), 0)


class OutputStoppedTest(unittest.TestCase):
    """Output stopped by another program's tcflow: the ways out still take at most the restore's second."""

    def test_ctrl_z_stops_the_program_and_fg_gives_the_screen_back(self):
        session = started_from_shell(self)
        pid = session.program_pid()
        terminal = os.open(session.pane_format("pane_tty"), os.O_RDWR | os.O_NOCTTY)
        self.addCleanup(os.close, terminal)
        termios.tcflow(terminal, termios.TCOOFF)
        session.send_keys("C-z")
        deadline = time.monotonic() + 1.5
        while process_state(pid) != "T" and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertEqual(process_state(pid), "T", "the suspend waited on the stopped output")
        termios.tcflow(terminal, termios.TCOON)
        session.wait_for_text("Stopped")
        self.assertEqual(session.pane_format("alternate_on"), "0")
        session.shell_command("fg")
        session.wait_for_text(" QUELMAR COMMAND MENU ", row=2)
        self.assertEqual(session.pane_format("alternate_on"), "1")
        session.send_keys("Enter")
        session.wait_for_text("F=", row=25)
        session.send_keys("Escape")
        session.wait_for_text("Quit?", row=25)
        session.send_keys("y")
        session.shell_command('echo "status $?"')
        session.wait_for_text("status 0")

    def test_once_the_terminal_is_given_back_ctrl_z_stops_the_program_again(self):
        # After a quit the program may still be at work for a second, giving a tape log's slow reader
        # what waits; by then the terminal, and with it job control, is the shell's again.
        directory = tempfile.mkdtemp(prefix="quelmar-tape-")
        fifo = os.path.join(directory, "slow")
        os.mkfifo(fifo)
        self.addCleanup(os.rmdir, directory)
        self.addCleanup(os.unlink, fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)  # holds the FIFO open, reads nothing
        self.addCleanup(os.close, reader)
        session = started_from_shell(self, f'"$QUELMAR" --tape {fifo}; echo "status $?"')
        session.send_keys("Enter")
        session.wait_for_text("F=", row=25)
        session.type_text("50+j25\r" * 600)  # more than the pipe holds: lines wait at the end
        session.wait_for_text("Z=", row=25)
        session.send_keys("Escape")
        session.wait_for_text("Quit?", row=25)
        session.send_keys("y")
        deadline = time.monotonic() + DEADLINE_SECONDS
        while session.pane_format("alternate_on") != "0" and time.monotonic() < deadline:
            time.sleep(0.01)
        session.send_keys("C-z")  # within the second that the reader is given
        session.wait_for_text("Stopped")
        session.wait_for_text("status 148")  # the shell's word on the stop
        session.shell_command("fg")
        session.shell_command('echo "fg: $?"')  # read by the shell once the program has ended
        # The log could not be given whole to a reader that reads nothing.
        session.wait_until(lambda rows: "fg: 1" in [row.rstrip() for row in rows], "the exit status 1")

    def test_a_terminal_that_cannot_address_its_cursor_is_refused_at_once(self):
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        self.addCleanup(os.close, terminal)
        termios.tcflow(terminal, termios.TCOOFF)
        process = subprocess.Popen([binary_path()], stdin=terminal, stdout=terminal, stderr=subprocess.PIPE,
                                   env=dict(os.environ, TERM="dumb"), start_new_session=True)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        try:
            status = process.wait(timeout=1.5)
        except subprocess.TimeoutExpired:
            status = None
        self.assertEqual(status, 1, "the refusal waited on the stopped output")
        self.assertEqual(process.stderr.read(), b'quelmar: the terminal type "dumb" cannot move the cursor\n')
        process.stderr.close()


class WindowSizeTest(unittest.TestCase):
    def test_absurd_sizes_cost_little_memory_and_the_screen_comes_back_at_80_by_25(self):
        for rows, columns in ((5000, 5000), (32768, 32768), (65535, 65535), (1, 65535), (65535, 1)):
            with self.subTest(size=(rows, columns)):
                with PtySession(rows, columns) as session:
                    self.assertTrue(session.wait_for_output(b"\x1b[?1049h"), "no screen")
                    session.resize(25, 80)
                    mark = session.output_length()
                    session.resize(rows, columns)
                    session.resize(25, 80)
                    self.assertTrue(session.wait_for_output(HELP_TITLE, since=mark), "the help screen did not come back")
                    if MEMORY_BOUND_KIB:
                        self.assertLess(session.memory_kib("VmHWM"), MEMORY_BOUND_KIB)
                    self.assertEqual(session.quit(), 0)
                    self.assertEqual(session.line_modes(), session.modes_before)

    def test_a_terminal_that_reports_no_size_takes_lines_and_columns(self):
        # Serial lines often report 0 x 0. The user's LINES and COLUMNS say what it is; without them the
        # terminal description does (24 rows for xterm), which is too small.
        needs = b"QUELMAR needs a terminal of at least 80 x 25 characters;"
        for size, environment, shown in (
            ((0, 0), {"LINES": "25", "COLUMNS": "80"}, HELP_TITLE),
            ((0, 80), {"LINES": "30"}, HELP_TITLE),
            ((0, 0), {}, b"this one has 80 x 24."),
            ((1, 80), {"LINES": "25", "COLUMNS": "80"}, needs),
        ):
            with self.subTest(size=size, environment=environment):
                with PtySession(*size, environment=environment) as session:
                    self.assertTrue(session.wait_for_output(shown), session.output_since(0)[-300:])
                    if shown != HELP_TITLE:
                        self.assertNotIn(HELP_TITLE, session.output_since(0))
                        mark = session.output_length()
                        session.resize(25, 80)
                        self.assertTrue(session.wait_for_output(HELP_TITLE, since=mark), "no help screen at 80 x 25")
                    self.assertEqual(session.quit(), 0)
                    self.assertEqual(session.line_modes(), session.modes_before)


class ClosedInputTest(unittest.TestCase):
    def test_input_that_ends_while_the_output_remains_ends_with_the_terminal_restored(self):
        keyboard, keyboard_terminal = pty.openpty()
        screen, screen_terminal = pty.openpty()
        for fd in (keyboard, screen):
            set_window_size(fd, 25, 80)
        modes_before = termios.tcgetattr(screen_terminal)
        environment = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        program = subprocess.Popen([binary_path()], stdin=keyboard_terminal, stdout=screen_terminal,
                                   stderr=subprocess.PIPE, env=environment)
        self.addCleanup(program.kill)
        os.close(keyboard_terminal)
        shown = bytearray()

        def read_screen_until(condition, what):
            # The last of the output may still be on its way after the program has ended.
            deadline = time.monotonic() + DEADLINE_SECONDS
            while not condition():
                self.assertLess(time.monotonic(), deadline, what)
                if select.select([screen], [], [], POLL_SECONDS)[0]:
                    shown.extend(os.read(screen, 65536))

        read_screen_until(lambda: HELP_TITLE in shown, "the help screen did not appear")
        os.close(keyboard)
        self.assertEqual(program.wait(timeout=DEADLINE_SECONDS), 1)
        read_screen_until(lambda: b"\x1b[?1049l" in shown[shown.rindex(b"\x1b[?1049h"):], "still on the alternate screen")
        self.assertEqual(program.stderr.read().decode().splitlines(), ["quelmar: the terminal has closed"])
        program.stderr.close()
        self.assertEqual(termios.tcgetattr(screen_terminal), modes_before)
        os.close(screen)
        os.close(screen_terminal)


if __name__ == "__main__":
    unittest.main()

"""Every way the program ends gives the terminal back: every signal whose default action ends a process, a
confirmed quit or a signal while the terminal takes no output, a terminal that goes away. Each run is on a
raw pseudo-terminal (or in tmux where the screen left behind matters)."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import leave_help_screen  # noqa: E402
from pty_session import HELP_TITLE, QUIT_QUESTION, PtySession  # noqa: E402
from tmux_session import DEADLINE_SECONDS, TmuxSession, compile_terminfo  # noqa: E402

# What the program sends last when it gives the terminal back on xterm: the alternate screen off.
ALTERNATE_SCREEN_ON, ALTERNATE_SCREEN_OFF = b"\x1b[?1049h", b"\x1b[?1049l"

# Signals whose default action is not to end the process (it ignores, stops or continues), and those that
# cannot be caught.
NOT_ENDING = {signal.SIGCHLD, signal.SIGURG, signal.SIGWINCH, signal.SIGCONT, signal.SIGTSTP, signal.SIGTTIN,
              signal.SIGTTOU, signal.SIGSTOP, signal.SIGKILL}
ENDING = sorted(set(signal.valid_signals()) - NOT_ENDING)


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return f"SIGRTMIN+{number - signal.SIGRTMIN}"


def start_at_help_screen(test, **options):
    session = PtySession(**options)
    test.addCleanup(session.close)
    test.assertTrue(session.wait_for_output(HELP_TITLE), "no help screen")
    return session


def open_quit_dialog(test, session):
    mark = session.output_length()
    session.write(b"x")  # leaves the help screen
    session.write(b"\x1b")
    test.assertTrue(session.wait_for_output(QUIT_QUESTION, since=mark), "no quit dialog")


def assert_given_back(test, session, status):
    test.assertEqual(session.process.wait(timeout=DEADLINE_SECONDS), status)
    test.assertEqual(session.line_modes(), session.modes_before, "line modes not restored")


class EverySignalTest(unittest.TestCase):
    def test_every_signal_that_ends_the_program_gives_the_terminal_back_first(self):
        self.assertIn(signal.SIGRTMAX, ENDING)
        for number in ENDING:
            with self.subTest(signal=signal_name(number)):
                session = start_at_help_screen(self)
                mark = session.output_length()
                session.process.send_signal(number)
                assert_given_back(self, session, -number)
                self.assertTrue(session.wait_for_output(ALTERNATE_SCREEN_OFF, since=mark),
                                "still on the alternate screen")
                session.close()

    def test_a_request_to_end_that_was_ignored_at_the_start_stays_ignored(self):
        for number in (signal.SIGUSR1, signal.SIGHUP, signal.SIGRTMIN):
            with self.subTest(signal=signal_name(number)):
                session = start_at_help_screen(self, ignored_signals=(number,))
                session.process.send_signal(number)
                open_quit_dialog(self, session)  # it still runs
                session.write(b"y")
                assert_given_back(self, session, 0)
                session.close()


class TerminalThatTakesNoOutputTest(unittest.TestCase):
    """A terminal stopped by another program's tcflow, or a link that is stuck, gets a second."""

    def test_a_confirmed_quit_or_a_signal_ends_within_the_second(self):
        for stop in ("stop_output", "stick"):
            for ending, status in (("quit", 0), ("SIGTERM", -signal.SIGTERM), ("SIGINT", -signal.SIGINT)):
                with self.subTest(stop=stop, ending=ending):
                    session = start_at_help_screen(self)
                    open_quit_dialog(self, session)
                    getattr(session, stop)()
                    if ending == "quit":
                        session.write(b"y")
                    else:
                        session.process.send_signal(getattr(signal, ending))
                    assert_given_back(self, session, status)
                    session.unstick()
                    session.close()

    def test_a_terminal_that_goes_away_ends_the_program(self):
        for stuck in (False, True):
            with self.subTest(stuck=stuck):
                session = start_at_help_screen(self)
                if stuck:
                    session.stick()
                session.hang_up()
                self.assertEqual(session.process.wait(timeout=DEADLINE_SECONDS), -signal.SIGHUP)
                session.close()


class IgnoredSuspendTest(unittest.TestCase):
    def test_ctrl_z_does_nothing_when_the_program_was_started_with_sigtstp_ignored(self):
        session = start_at_help_screen(self, ignored_signals=(signal.SIGTSTP,))
        mark = session.output_length()
        session.write(b"\x1a")  # Ctrl-Z: the terminal sends SIGTSTP
        session.write(b"x\x1b")
        self.assertTrue(session.wait_for_output(QUIT_QUESTION, since=mark), "no quit dialog")
        self.assertNotIn(ALTERNATE_SCREEN_OFF, session.output_since(mark), "the terminal was given back")
        session.write(b"y")
        assert_given_back(self, session, 0)


class RestoreWithoutScrollRegionTest(unittest.TestCase):
    """The restore is built from the terminal's description: the whole screen as the scroll region where the
    terminal has one (csr), nothing of the kind where it has none."""

    # xterm's sgr0, then the scroll region of 25 rows, then the cursor to the last row.
    WITH_REGION = b"\x1b(B\x1b[m\x1b[1;25r\x1b[25;1H"
    WITHOUT_REGION = b"\x1b(B\x1b[m\x1b[25;1H"

    def test_the_restore_sets_a_scroll_region_only_where_the_terminal_has_one(self):
        no_csr = compile_terminfo(self, "quelmar-nocsr|xterm without a scroll region,\n"
                                        "\tcsr@, use=xterm-256color,\n")
        for term, terminfo, restore in (("xterm-256color", None, self.WITH_REGION),
                                        ("quelmar-nocsr", no_csr, self.WITHOUT_REGION)):
            for ending in ("quit", "SIGTERM"):
                with self.subTest(term=term, ending=ending):
                    session = start_at_help_screen(self, term=term,
                                                   environment={"TERMINFO": terminfo} if terminfo else None)
                    if ending == "quit":
                        open_quit_dialog(self, session)
                        mark = session.output_length()
                        session.write(b"y")
                        assert_given_back(self, session, 0)
                    else:
                        mark = session.output_length()
                        session.process.send_signal(signal.SIGTERM)
                        assert_given_back(self, session, -signal.SIGTERM)
                    self.assertTrue(session.wait_for_output(ALTERNATE_SCREEN_OFF, since=mark))
                    end = session.output_since(mark)
                    self.assertIn(restore, end)
                    if terminfo:
                        self.assertNotIn(b"r\x1b[25;1H", end)  # no scroll region of any rows


class NoAlternateScreenTest(unittest.TestCase):
    """On a terminal without an alternate screen (vt100) the end leaves the cursor on the last row: below
    the calculator's screen after a signal, on a cleared screen after a quit."""

    def test_the_cursor_is_left_on_the_last_row(self):
        # SIGINT, for which the shell around the program writes no message of its own.
        for ending in ("SIGINT", "quit"):
            with self.subTest(ending=ending), TmuxSession(term="vt100") as session:
                leave_help_screen(session)
                if ending == "quit":
                    session.send_keys("Escape")
                    session.wait_for_text("Quit?  Press Y to confirm.", row=25)
                    session.send_keys("y")
                    self.assertEqual(session.wait_for_exit(), 0)
                    self.assertTrue(all(row.strip() == "" for row in session.rows()), "the screen is not cleared")
                else:
                    session.send_signal(signal.SIGINT)
                    self.assertEqual(session.wait_for_exit(), 128 + signal.SIGINT)
                    self.assertTrue(session.row(25).startswith("F="), "the calculator's screen is gone")
                self.assertEqual(session.cursor(), (25, 1))
                self.assertTrue(session.line_modes_restored())


if __name__ == "__main__":
    unittest.main()

"""What the program costs while it runs in a TmuxSession: the bytes it writes to the terminal for a key,
a tape block or the help screen, and the CPU time, wake-ups and memory the kernel counts for its process.

Every measured action waits until the screen shows its whole effect, so that everything the program
wrote for it has reached the terminal.
"""

import os
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_screen import HELP_TITLE, PRESS_ENTER, PROMPT_ROW_TEXT, is_status_line, leave_help_screen  # noqa: E402
from tmux_session import DEADLINE_SECONDS, POLL_SECONDS  # noqa: E402

PROMPT_ROW = 23
LABEL_COLUMNS = slice(19, 38)


def _at_prompt(rows):
    return rows[PROMPT_ROW - 1].rstrip() == PROMPT_ROW_TEXT and is_status_line(rows[24])


class CostMeter:
    """The bytes written for each step of a short session with the calculator in a started session."""

    def __init__(self, session):
        self.session = session
        self._typed = ""  # the entry typed so far behind the prompt glyph
        self._before_entry = None  # the rows at the prompt before its first key

    def pass_help_screen(self):
        """Leaves the help screen the program starts with for the first prompt."""
        leave_help_screen(self.session)
        return self._wait_for_prompt()

    def _wait_for_prompt(self):
        return self.session.wait_until(_at_prompt, "the prompt")

    def echoes(self, text):
        """Types `text` at the prompt, or behind what is typed there, key by key; the bytes written for
        each key's echo."""
        if not self._typed:
            self._before_entry = self._wait_for_prompt()
        return [self.session.bytes_written_by(lambda key=key: self._type_key(key)) for key in text]

    def _type_key(self, key):
        self.session.type_text(key)
        self._typed += key
        wanted = PROMPT_ROW_TEXT + self._typed
        self.session.wait_until(lambda rows: rows[PROMPT_ROW - 1].rstrip() == wanted, f"the echo of {key!r}")

    def entry_block(self):
        """Ends the typed entry with Enter; the bytes written until its tape block, which has no
        operation label, and the prompt stand."""
        self._typed = ""
        return self._tape_block_after("Enter", "", self._before_entry)

    def command_block(self, key):
        """A command of the first group at the prompt; the bytes written until its tape block stands."""
        return self._tape_block_after(key, key, self._wait_for_prompt())

    def _tape_block_after(self, key, label, before):
        def new_block_drawn(rows):
            moved_up = rows[:18] == before[3:21]
            return moved_up and rows[19][LABEL_COLUMNS].rstrip() == label and _at_prompt(rows)

        def press():
            self.session.send_keys(key)
            self.session.wait_until(new_block_drawn, f"the tape block of {key!r}")

        return self.session.bytes_written_by(press)

    def help_screen_and_back(self):
        """H at the prompt, then a key; the bytes written until the whole help screen stands, and those
        written until the tape stands again as before."""
        tape = self._wait_for_prompt()

        def show():
            self.session.send_keys("H")
            self.session.wait_until(
                lambda rows: HELP_TITLE in rows[1] and rows[24][71:] == PRESS_ENTER, "the help screen"
            )

        def leave():
            self.session.send_keys("Enter")
            self.session.wait_until(lambda rows: rows == tape, "the tape as before")

        return self.session.bytes_written_by(show), self.session.bytes_written_by(leave)


@dataclass(frozen=True)
class ProcessSample:
    """What the kernel counts for a process at one moment."""

    state: str  # "S" while it sleeps, as in a blocking read; "R" while it runs
    cpu_ticks: int  # user and system time, in clock ticks
    wakeups: int  # context switches: every time it went to sleep or was put off the processor
    peak_memory_kb: int  # largest resident set so far (VmHWM)


def sample_process(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()  # the name in parentheses may hold blanks
    status = {}
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            name, _, value = line.partition(":")
            status[name] = value.split()
    return ProcessSample(
        state=fields[0],
        cpu_ticks=int(fields[11]) + int(fields[12]),
        wakeups=int(status["voluntary_ctxt_switches"][0]) + int(status["nonvoluntary_ctxt_switches"][0]),
        peak_memory_kb=int(status["VmHWM"][0]),
    )


def wait_until_sleeping(pid):
    """Waits until the process sleeps; returns the sample that shows it."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while (sample := sample_process(pid)).state != "S":
        if time.monotonic() > deadline:
            raise AssertionError(f"process {pid} does not go to sleep (state {sample.state})")
        time.sleep(POLL_SECONDS)
    return sample


def idle_usage(pid, seconds):
    """The samples at the start and the end of `seconds` in which the process is left alone."""
    before = wait_until_sleeping(pid)
    time.sleep(seconds)  # the span observed, not a wait for the program
    return before, sample_process(pid)

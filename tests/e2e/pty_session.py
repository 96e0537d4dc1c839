"""Runs QUELMAR on a raw pseudo-terminal, with no terminal emulator in between: for the tests that need
to set the window size to anything, send signals, or write bytes faster than a user types.

The program (path in the environment variable QUELMAR_BINARY) gets the terminal as its controlling
terminal in a session of its own; its output is read all the time by a thread and kept. Every wait polls
that output or the process until a deadline; none sleeps a fixed time.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import termios
import threading
import time

from tmux_session import DEADLINE_SECONDS, POLL_SECONDS, binary_path

HELP_TITLE = b"QUELMAR COMMAND MENU"

# The bound on the program's memory, in KiB; None under AddressSanitizer (whose test preset sets
# ASAN_OPTIONS), whose shadow memory and quarantine say nothing about the program's own needs.
MEMORY_BOUND_KIB = None if "ASAN_OPTIONS" in os.environ else 64 * 1024
QUIT_QUESTION = b"Quit?  Press Y to confirm."


def set_window_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class PtySession:
    """One run of the program on a pseudo-terminal of the given size. Use as a context manager.
    `environment` adds to (or, with None as a value, removes from) the program's environment, in which
    LINES and COLUMNS are unset; `ignored_signals` are ignored when the program starts."""

    def __init__(self, rows=25, columns=80, term="xterm-256color", locale="C.UTF-8", environment=None,
                 ignored_signals=()):
        self.controller, self.terminal = pty.openpty()
        set_window_size(self.controller, rows, columns)
        self.modes_before = self.line_modes()
        program_environment = dict(os.environ, TERM=term, LC_ALL=locale)
        program_environment.pop("LINES", None)
        program_environment.pop("COLUMNS", None)
        for name, value in (environment or {}).items():
            if value is None:
                program_environment.pop(name, None)
            else:
                program_environment[name] = value

        def take_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
            for number in ignored_signals:
                signal.signal(number, signal.SIG_IGN)

        self.process = subprocess.Popen([binary_path()], stdin=self.terminal, stdout=self.terminal,
                                        stderr=subprocess.PIPE, env=program_environment, start_new_session=True,
                                        preexec_fn=take_terminal)
        self._output = bytearray()
        self._lock = threading.Lock()
        self._reading = threading.Event()  # cleared while the terminal is to take no more output
        self._reading.set()
        self._parked = threading.Event()  # set while the reader keeps off the output
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()
        self._reading.set()
        for fd in (self.controller, self.terminal):
            try:
                os.close(fd)
            except OSError:
                pass
        self._reader.join(DEADLINE_SECONDS)

    def _read(self):
        while True:
            if not self._reading.is_set():
                self._parked.set()
                self._reading.wait()
                self._parked.clear()
            try:
                # Polled, so that a hold takes effect without another read.
                if not select.select([self.controller], [], [], POLL_SECONDS)[0]:
                    continue
                chunk = os.read(self.controller, 65536)
            except (OSError, ValueError):
                return
            if not chunk:
                return
            with self._lock:
                self._output.extend(chunk)

    # ----- output ----------------------------------------------------------------------------------

    def output_length(self):
        with self._lock:
            return len(self._output)

    def output_since(self, mark):
        with self._lock:
            return bytes(self._output[mark:])

    def wait_for_output(self, text, since=0, deadline_seconds=DEADLINE_SECONDS):
        """Waits until the program has written `text` (bytes) after position `since` of its output;
        returns False when the deadline passes first. It waits on after the program has ended: the last
        of its output may still be on its way through the terminal."""
        deadline = time.monotonic() + deadline_seconds
        while text not in self.output_since(since):
            if time.monotonic() > deadline:
                return False
            time.sleep(POLL_SECONDS)
        return True

    # ----- input, size, signals ----------------------------------------------------------------------

    def write(self, data):
        """Writes all of `data` to the program's input, as fast as the terminal takes it."""
        view = memoryview(data)
        while view:
            written = os.write(self.controller, view)
            view = view[written:]

    def stick(self):
        """Makes the terminal take no more output, as a link that is stuck: the output is no longer read,
        and what the terminal holds of it is filled up to its limit."""
        self._reading.clear()
        if not self._parked.wait(DEADLINE_SECONDS):
            raise AssertionError("the output reader did not stop")
        filler = os.open(os.ttyname(self.terminal), os.O_WRONLY | os.O_NONBLOCK | os.O_NOCTTY)
        try:
            for size in (4096, 1):  # in large pieces, then the last room a byte at a time
                try:
                    while True:
                        os.write(filler, b" " * size)
                except BlockingIOError:
                    pass
        finally:
            os.close(filler)

    def unstick(self):
        self._reading.set()

    def stop_output(self):
        """Stops the terminal's output as another program may, with tcflow."""
        termios.tcflow(self.terminal, termios.TCOOFF)

    def hang_up(self):
        """The terminal goes away, as when its window closes: the kernel hangs it up."""
        os.close(self.controller)
        self._reading.set()

    def resize(self, rows, columns):
        """A new window size, and the SIGWINCH that tells of it."""
        set_window_size(self.controller, rows, columns)
        self.process.send_signal(signal.SIGWINCH)

    def line_modes(self):
        """The terminal's line modes as `stty -g` prints them."""
        return subprocess.run(["stty", "-g"], stdin=self.terminal, capture_output=True, text=True,
                              check=True).stdout

    def memory_kib(self, field):
        """A memory figure of the running program from /proc, in KiB: VmRSS now, VmHWM its peak."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise AssertionError(f"no {field} in /proc/{self.process.pid}/status")

    def wait_for_exit(self):
        return self.process.wait(timeout=DEADLINE_SECONDS)

    def quit(self):
        """Quits from wherever the program stands: Esc, and Y once the quit dialog shows; where it does
        not show (Esc only took back a typed line), Enter ends the line, dialog or message first.
        Returns the exit status."""
        deadline = time.monotonic() + DEADLINE_SECONDS
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError("the program did not quit")
            mark = self.output_length()
            self.write(b"\x1b")
            if self.wait_for_output(QUIT_QUESTION, since=mark, deadline_seconds=1.0):
                self.write(b"y")
                return self.wait_for_exit()
            self.write(b"\r")
        return self.process.returncode

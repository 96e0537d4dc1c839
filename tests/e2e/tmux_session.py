"""Runs QUELMAR in a real terminal for the end-to-end tests: a detached tmux session of 80 by 25 on a
private server, keys sent as a user types them, the screen read back with its colours.

The program (path in the environment variable QUELMAR_BINARY) runs under a small shell that records the
terminal's line modes before and after it and the program's exit status, so a test can tell that the
program gave the terminal back as it found it. Every wait polls the screen until a deadline; none sleeps
a fixed time.
"""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import uuid
from dataclasses import dataclass

# Generous, since the suite must pass on a loaded two-core machine; a passing wait returns at once.
DEADLINE_SECONDS = 30.0
POLL_SECONDS = 0.05

SCREEN_COLUMNS = 80
SCREEN_ROWS = 25

# PC text palette number of each ANSI colour (black, red, green, yellow, blue, magenta, cyan, white).
_PC_OF_ANSI = (0, 4, 2, 6, 1, 5, 3, 7)


def binary_path():
    path = os.environ.get("QUELMAR_BINARY")
    if not path:
        raise RuntimeError("set QUELMAR_BINARY to the quelmar program to test")
    return os.path.abspath(path)


def compile_terminfo(test_case, source):
    """Compiles terminal descriptions (tic's source text) into a directory of their own, removed when the
    test case ends, for the TERMINFO of a session; returns the directory."""
    directory = tempfile.mkdtemp(prefix="quelmar-terminfo-")
    test_case.addCleanup(shutil.rmtree, directory, True)
    source_file = os.path.join(directory, "quelmar.src")
    with open(source_file, "w") as file:
        file.write(source)
    subprocess.run(["tic", "-x", "-o", directory, source_file], check=True, capture_output=True)
    return directory


@dataclass(frozen=True)
class StyledCell:
    """One cell as tmux shows it. Colours are PC palette numbers (0 black, 3 cyan, 4 red, 7 white,
    15 bright white), None for the terminal's default colour."""

    char: str
    foreground: int | None
    background: int | None
    bold: bool
    reverse: bool

    def visible(self):
        """What a viewer sees of the cell: a blank shows neither its foreground nor boldness."""
        if self.char == " ":
            return " ", self.background, self.reverse
        return self.char, self.foreground, self.background, self.bold, self.reverse


def _pc_colour(ansi_index):
    return _PC_OF_ANSI[ansi_index & 7] + (ansi_index & 8)


def parse_styled_screen(text):
    """The cells of `capture-pane -e` output, row by row. tmux writes an SGR sequence only where the
    look changes, also across line ends, so the state carries from one row to the next."""
    rows = []
    foreground = background = None
    bold = reverse = False
    for line in text.split("\n"):
        cells = []
        for match in re.finditer(r"\x1b\[([0-9;:]*)m|\x1b[^\[]|(.)", line):
            if match.group(2) is not None:
                cells.append(StyledCell(match.group(2), foreground, background, bold, reverse))
                continue
            if match.group(1) is None:
                continue  # a sequence other than SGR: nothing to record
            codes = [int(code or 0) for code in re.split(r"[;:]", match.group(1))]
            while codes:
                code = codes.pop(0)
                if code == 0:
                    foreground = background = None
                    bold = reverse = False
                elif code == 1:
                    bold = True
                elif code == 22:
                    bold = False
                elif code == 7:
                    reverse = True
                elif code == 27:
                    reverse = False
                elif 30 <= code <= 37:
                    foreground = _pc_colour(code - 30)
                elif 90 <= code <= 97:
                    foreground = _pc_colour(code - 90 + 8)
                elif code == 39:
                    foreground = None
                elif 40 <= code <= 47:
                    background = _pc_colour(code - 40)
                elif 100 <= code <= 107:
                    background = _pc_colour(code - 100 + 8)
                elif code == 49:
                    background = None
                elif code in (38, 48) and len(codes) >= 2 and codes[0] == 5:
                    colour = _pc_colour(codes[1]) if codes[1] < 16 else codes[1]
                    codes = codes[2:]
                    if code == 38:
                        foreground = colour
                    else:
                        background = colour
        rows.append(cells)
    return rows


class TmuxSession:
    """One run of the program in its own tmux server. Use as a context manager; the server and its
    files are removed on leaving."""

    def __init__(self, term="xterm-256color", locale="C.UTF-8", width=SCREEN_COLUMNS, height=SCREEN_ROWS,
                 terminfo=None, arguments=()):
        self.term = term
        self.arguments = tuple(arguments)  # given to the program
        self.terminfo = terminfo  # a directory of terminal descriptions searched before the system's
        self.locale = locale
        self.width = width
        self.height = height
        self.socket = f"quelmar-e2e-{os.getpid()}-{uuid.uuid4().hex[:10]}"
        self.workdir = tempfile.mkdtemp(prefix="quelmar-e2e-")
        self._program_pid = None
        self._socket_path = None

    # ----- lifecycle -------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        config = os.path.join(self.workdir, "tmux.conf")
        with open(config, "w") as file:
            file.write("set -g status off\nset -g history-limit 0\n")
        # The shell records the line modes around the program and then the program's exit status. It
        # stays in the pane afterwards, so that tmux still reports the terminal's state (a dead pane's
        # cursor counts as hidden). It shares the program's process group, so Ctrl-C and Ctrl-\
        # reach it too: it catches them (a caught signal is not passed on as ignored) and carries on.
        wrapper = (
            'dir=$1; shift; trap : INT QUIT; ulimit -c 0; stty -g > "$dir/modes.before"; "$0" "$@"; status=$?; '
            'stty -g > "$dir/modes.after"; echo $status > "$dir/status.new"; mv "$dir/status.new" "$dir/status"; '
            "read _"
        )
        size = ("-x", str(self.width), "-y", str(self.height))
        environment = ("env", f"TERM={self.term}", f"LC_ALL={self.locale}")
        if self.terminfo:
            environment += (f"TERMINFO={self.terminfo}",)
        program = (*environment, "sh", "-c", wrapper, binary_path(), self.workdir, *self.arguments)
        self._tmux("-f", config, "new-session", "-d", "-s", "quelmar", *size, "-c", self.workdir, "--", *program)
        self._socket_path = self.pane_format("socket_path")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        if self._socket_path:
            with contextlib.suppress(FileNotFoundError):
                os.unlink(self._socket_path)  # tmux leaves it behind
        shutil.rmtree(self.workdir, ignore_errors=True)

    def _tmux(self, *args):
        # tmux itself runs in a UTF-8 locale (-u), whatever locale the program is given.
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        environment.pop("TMUX", None)
        command = ["tmux", "-u", "-L", self.socket, *args]
        result = subprocess.run(command, capture_output=True, text=True, env=environment, timeout=60)
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def pane_format(self, name):
        """A tmux format variable of the pane, e.g. alternate_on or cursor_flag."""
        return self._tmux("display-message", "-p", "-t", "quelmar", f"#{{{name}}}").strip()

    # ----- keys ------------------------------------------------------------------------------------

    def send_keys(self, *keys):
        """Keys by tmux name: 'Enter', 'Escape', 'BSpace', 'F1', 'Up', or single characters."""
        self._tmux("send-keys", "-t", "quelmar", *keys)

    def type_text(self, text):
        """Literal text, as if typed."""
        self._tmux("send-keys", "-t", "quelmar", "-l", text)

    def send_bytes(self, data):
        """Raw bytes, whatever they encode, in one write to the program."""
        self._tmux("send-keys", "-t", "quelmar", "-H", *(f"{byte:02x}" for byte in data))

    # ----- screen ----------------------------------------------------------------------------------

    def rows(self):
        """The visible screen as text, one string per row padded to the pane's width."""
        text = self._tmux("capture-pane", "-p", "-N", "-t", "quelmar")
        lines = text.split("\n")[: self.height]
        lines += [""] * (self.height - len(lines))
        return [line.ljust(self.width) for line in lines]

    def row(self, number):
        """Row `number` (1-based) as text."""
        return self.rows()[number - 1]

    def styled_rows(self):
        """The visible screen as rows of StyledCells."""
        text = self._tmux("capture-pane", "-p", "-e", "-N", "-t", "quelmar")
        return parse_styled_screen(text)[: self.height]

    def styled_row(self, number):
        """Row `number` (1-based) as StyledCells."""
        return self.styled_rows()[number - 1]

    def visible_screen(self):
        """Everything a viewer sees, for comparing two moments: characters and their visible looks."""
        return [[cell.visible() for cell in row] for row in self.styled_rows()]

    def cursor(self):
        """The cursor's (row, column), 1-based."""
        x, y = self.pane_format("cursor_x"), self.pane_format("cursor_y")
        return int(y) + 1, int(x) + 1

    def wait_until(self, condition, what):
        """Polls condition(rows) until it is true; returns the rows. Fails with the last screen seen."""
        deadline = time.monotonic() + DEADLINE_SECONDS
        while True:
            rows = self.rows()
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                screen = "\n".join(f"{n + 1:2}|{line}|" for n, line in enumerate(rows))
                raise AssertionError(f"timed out waiting for {what}; the screen shows:\n{screen}")
            time.sleep(POLL_SECONDS)

    def wait_for_text(self, text, row=None):
        """Waits until `text` appears on the screen, or on row `row` (1-based) when given."""
        if row is None:
            return self.wait_until(lambda rows: any(text in line for line in rows), repr(text))
        return self.wait_until(lambda rows: text in rows[row - 1], f"{text!r} on row {row}")

    def wait_for_row(self, row, text):
        """Waits until row `row` (1-based) reads exactly `text`, trailing blanks aside."""
        wanted = text.rstrip()
        return self.wait_until(lambda rows: rows[row - 1].rstrip() == wanted, f"row {row} to read {text!r}")

    # ----- window size -----------------------------------------------------------------------------

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "quelmar", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    # ----- the program's process -------------------------------------------------------------------

    def program_pid(self):
        """The program's process id: the child of the pane's shell that runs the binary."""
        if self._program_pid is None:
            shell = int(self.pane_format("pane_pid"))
            target = os.path.realpath(binary_path())
            deadline = time.monotonic() + DEADLINE_SECONDS
            while self._program_pid is None:
                self._program_pid = _child_running(shell, target)
                if self._program_pid is None:
                    if time.monotonic() > deadline:
                        raise AssertionError("the program's process did not appear")
                    time.sleep(POLL_SECONDS)
        return self._program_pid

    def send_signal(self, number):
        os.kill(self.program_pid(), number)

    def wait_for_exit(self):
        """Waits until the program has ended; returns its exit status, or 128 plus the number of the
        signal that ended it, as a shell reports it."""
        status_file = os.path.join(self.workdir, "status")
        deadline = time.monotonic() + DEADLINE_SECONDS
        while not os.path.exists(status_file):
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end")
            time.sleep(POLL_SECONDS)
        with open(status_file) as file:
            return int(file.read())

    def line_modes_restored(self):
        """After the program has ended: whether the terminal's line modes (canonical input, echo and the
        rest that stty reports) are again those it started with."""
        with open(os.path.join(self.workdir, "modes.before")) as before:
            with open(os.path.join(self.workdir, "modes.after")) as after:
                return before.read() == after.read()

    # ----- output --------------------------------------------------------------------------------

    def bytes_written_by(self, action):
        """Runs action() and returns the bytes the program wrote to the terminal meanwhile. action must
        wait until the screen shows its effect."""
        fifo = os.path.join(self.workdir, "output.fifo")
        os.mkfifo(fifo)
        received = bytearray()

        def collect():
            with open(fifo, "rb") as pipe:
                while chunk := pipe.read(4096):
                    received.extend(chunk)

        reader = threading.Thread(target=collect, daemon=True)
        reader.start()
        self._tmux("pipe-pane", "-o", "-t", "quelmar", f"exec cat > '{fifo}'")
        try:
            action()
        finally:
            self._tmux("pipe-pane", "-t", "quelmar")  # closing the pipe ends cat, and the reader at EOF
        reader.join(DEADLINE_SECONDS)
        os.unlink(fifo)
        if reader.is_alive():
            raise AssertionError("the output pipe did not close")
        return bytes(received)


def _child_running(parent, executable):
    """The pid of a child process of `parent` that runs `executable`, or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == parent and os.path.realpath(f"/proc/{entry}/exe") == executable:
                return int(entry)
        except (OSError, IndexError, ValueError):
            continue
    return None


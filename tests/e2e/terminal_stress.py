"""Random input for the real terminal back-end through a pseudo-terminal (PtySession), shared by the
stress test and tools/terminal-stress."""

import random
import time
from dataclasses import dataclass

from pty_session import HELP_TITLE, PtySession

# Ctrl-C, Ctrl-\ and Ctrl-Z end or suspend the program by design.
_SIGNAL_BYTES = {0x03, 0x1C, 0x1A}
_ALLOWED = bytes(value for value in range(256) if value not in _SIGNAL_BYTES)
_SEQUENCES = (
    b"\x1b[A", b"\x1b[1;5D", b"\x1b[15~", b"\x1bOP", b"\x1bOM", b"\x1bOp", b"\x1bOy", b"\x1bOk", b"\x1b[200~",
    b"\x1b[201~", b"\x1b", b"\x1by", b"\x1b[", b"\x1bO", b"\xe2\x82", b"\xc3", b"\xff", b"\x80", b"\xf0\x9f\x98",
    b"\xc2\xb5", b"\xce\xa9", b"\r", b"\x7f", b"\x13", b"\x11", b"50+j25\r", b"F1000G\r", b"9" * 70 + b"\r",
    b"\x1bP>|XTerm(367)\x1b\\", b"\x1b]11;rgb:0000/0000/0000\x07", b"\x1b^PM\x1b\\", b"\x1b_APC\x1b\\",
    b"\x1bXSOS\x1b\\", b"\x1b]", b"\x1bP", b"\x1b\\", b"\x1b[M !!", b"\x1b[M\xff\xff\xff", b"\x1b[<0;10;5M",
    b"\x1b\x7f",
)
_SIZES = ((25, 80), (24, 80), (25, 79), (30, 100), (1, 1), (5000, 5000), (65535, 65535), (80, 25), (40, 200))


@dataclass
class StressFigures:
    bytes_written: int = 0
    resizes: int = 0
    peak_kib: int = 0
    seconds: float = 0.0
    survived: bool = True
    exit_status: int | None = None
    modes_restored: bool = False


def random_chunk(generator, length):
    chunk = bytearray()
    while len(chunk) < length:
        if generator.random() < 0.3:
            chunk += generator.choice(_SEQUENCES)
        else:
            chunk += bytes(generator.choice(_ALLOWED) for _ in range(generator.randint(1, 64)))
    return bytes(chunk)


def run_stress(total_bytes, seed, chunk_bytes=4096, resize_every=16, report=None):
    """Writes `total_bytes` of random input in chunks, a window-size change after every `resize_every`
    chunks, then quits. `report(figures)` is called after each chunk when given."""
    generator = random.Random(seed)
    figures = StressFigures()
    start = time.monotonic()
    with PtySession() as session:
        if not session.wait_for_output(HELP_TITLE):
            raise AssertionError("the help screen did not appear")
        chunks = 0
        while figures.bytes_written < total_bytes:
            chunk = random_chunk(generator, chunk_bytes)
            session.write(chunk)
            figures.bytes_written += len(chunk)
            chunks += 1
            if chunks % resize_every == 0:
                session.resize(*generator.choice(_SIZES))
                figures.resizes += 1
            if session.process.poll() is not None:
                figures.survived = False
                break
            figures.peak_kib = session.memory_kib("VmHWM")
            if report:
                report(figures)
        if figures.survived:
            session.resize(25, 80)
            figures.resizes += 1
            figures.peak_kib = session.memory_kib("VmHWM")
            figures.exit_status = session.quit()
        figures.modes_restored = session.line_modes() == session.modes_before
    figures.seconds = time.monotonic() - start
    return figures

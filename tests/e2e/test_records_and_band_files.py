"""What the records and the band runs give a script, where a fault would be missed otherwise: every
solution of N in the JSON lines, as the screens show them one after another; a load file that cannot be
read, and a Touchstone file written on standard input's descriptor or to a full device."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from tmux_session import binary_path  # noqa: E402


def readouts_of(stdout, command):
    """The JSON read-outs of one command key."""
    objects = [json.loads(line) for line in stdout.decode().splitlines()]
    return [o for o in objects if o.get("type") == "readout" and o.get("command") == command]


def row_25_of_every_screen(stdout):
    """Row 25 of each screen that --every-screen writes, in order."""
    screens = stdout.decode().split("--- waiting for key ")[1:]
    return [screen.split("\n")[25] for screen in screens]


class MatchingSolutionsTest(unittest.TestCase):
    def test_every_solution_goes_out_as_the_screen_shows_it(self):
        # Each load has two L-networks: one of one element and one of two, and two of two elements.
        for load in ("25+j25", "100+j50"):
            with self.subTest(load=load):
                script = f"F 14M Enter {load} Enter N Enter Enter"
                record = run_batch("--batch", "--keys", "--json", keys=script.encode())
                self.assertEqual((record.returncode, record.stderr), (0, b""))
                [readout] = readouts_of(record.stdout, "N")
                lines = [solution["line"] for solution in readout["solutions"]]
                screens = run_batch("--batch", "--keys", "--every-screen", keys=script.encode())
                shown = [row[:-len("Press ◄┘")].rstrip() for row in row_25_of_every_screen(screens.stdout)
                         if " of 2 " in row]
                self.assertEqual(lines, shown)
                self.assertEqual([line[:9] for line in lines], [" 1 of 2  ", " 2 of 2  "])
                # An element a series or shunt part of the line.
                self.assertEqual([len(solution["elements"]) for solution in readout["solutions"]],
                                 [line.count("series") + line.count("shunt") for line in lines])


class LoadFileTest(unittest.TestCase):
    def test_a_file_that_fails_to_read_is_refused_with_the_reason(self):
        # Reading /proc/self/mem from its start fails with EIO: the run ends at once, nothing runs.
        result = subprocess.run([binary_path(), "--batch", "--load", "/proc/self/mem"], input=b"50+j25\r",
                                capture_output=True, timeout=30, env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertEqual(result.stderr, b"quelmar: cannot read /proc/self/mem: Input/output error\n")


class TouchstoneFileTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="quelmar-band-")
        self.addCleanup(shutil.rmtree, self.directory)
        self.keys = os.path.join(self.directory, "keys")
        with open(self.keys, "wb") as file:
            file.write(b"50+j25\r")

    def test_written_on_the_descriptor_that_standard_input_left_free(self):
        # With standard input closed, the Touchstone file is opened as descriptor 0.
        out = os.path.join(self.directory, "out.s1p")
        result = subprocess.run([binary_path(), "--batch", "--sweep", "1M:2M:2", "--touchstone", out, self.keys],
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=30,
                                env=dict(os.environ, LC_ALL="C.UTF-8"), preexec_fn=lambda: os.close(0))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(out) as file:
            data = [line.split() for line in file if line[0].isdigit()]
        self.assertEqual([row[0] for row in data], ["1000000", "2000000"])

    def test_a_full_device_is_reported_with_the_reason(self):
        result = run_batch("--batch", "--sweep", "1M:2M:2", "--touchstone", "/dev/full", self.keys)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode().splitlines()[-1],
                         "quelmar: cannot write the Touchstone file /dev/full: No space left on device")


if __name__ == "__main__":
    unittest.main()

"""Across a band: settings on the command line, sweeps, measured loads from Touchstone files, results
written as Touchstone, and the chart, through quelmar --batch as a script runs it; the settings in the real
terminal too."""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from calculator_screen import leave_help_screen  # noqa: E402
from tmux_session import TmuxSession, binary_path  # noqa: E402

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "dipole-20m.s1p")


def json_lines(result):
    return [json.loads(line) for line in result.stdout.decode().splitlines()]


class SweepTest(unittest.TestCase):
    def test_one_two_and_a_hundred_thousand_points(self):
        for points in (1, 2):
            result = run_batch("--batch", "--sweep", f"14M:14.35M:{points}", "--json", keys=b"50+j25\r")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            objects = json_lines(result)
            ends = [o for o in objects if o["type"] == "end"]
            self.assertEqual([o["point"] for o in ends], list(range(1, points + 1)))
            self.assertEqual(sorted({o["frequencyHz"] for o in objects if "point" in o}), [14e6, 14.35e6][:points])
            self.assertTrue(all("point" in o and "frequencyHz" in o for o in objects[:-1]))
            self.assertEqual(objects[-1]["type"], "band summary")

        result = run_batch("--batch", "--sweep", "1k:1G:100000:log", "--json", keys=b"Q")
        self.assertEqual(result.returncode, 3)  # Q of an empty X cannot be done, at every point
        self.assertEqual(result.stderr, b'quelmar: point 1 (1000 Hz): key 1 brought the error message "Can\'t be done"\n')
        ends = [line for line in result.stdout.splitlines() if b'"type":"end"' in line]
        self.assertEqual(len(ends), 100000)
        last = json.loads(ends[-1])
        self.assertEqual((last["point"], last["frequencyHz"]), (100000, 1e9))

    def test_screens_follow_a_marker_for_each_point(self):
        result = run_batch("--batch", "--sweep", "10M:20M:3", "--z0", "75", keys=b"")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        lines = result.stdout.decode().split("\n")
        markers = [line for line in lines if line.startswith("--- point")]
        self.assertEqual(markers, ["--- point 1 of 3: 10000000 Hz ---", "--- point 2 of 3: 15000000 Hz ---",
                                   "--- point 3 of 3: 20000000 Hz ---"])
        # The three screens, then the band's summary: no point has a VSWR, X being empty.
        self.assertEqual(lines[3 * 26:], [" No point of the band has a VSWR", ""])
        self.assertTrue(lines[25].startswith("F=  10.000MHz Z=  75Ω V=1.000"), lines[25])
        self.assertTrue(lines[2 * 26 + 25].startswith("F=  20.000MHz Z=  75Ω"), lines[2 * 26 + 25])

    def test_the_worst_status_and_the_first_failing_point(self):
        # Downward to 0 Hz, where X has no inductance: the third point fails, the others do not.
        result = run_batch("--batch", "--sweep", "2M:K:3", "--json", keys=b"0+j50\rX\r")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(result.stderr, b'quelmar: point 3 (0 Hz): key 7 brought the error message "Can\'t be done"\n')
        readouts = [o["point"] for o in json_lines(result) if o.get("command") == "X" and o["type"] == "readout"]
        self.assertEqual(readouts, [1, 2])

    def test_refusals_before_anything_runs(self):
        for arguments, words in ((["--sweep", "14M:14.35M"], b"START:STOP:POINTS"),
                                 (["--sweep", "14M:14.35M:0"], b"POINTS is a whole number"),
                                 (["--freq", "1000G"], b"above 999.999G"),
                                 (["--vf", "2"], b"velocity factor")):
            result = run_batch("--batch", *arguments, keys=b"")
            self.assertEqual((result.returncode, result.stdout), (2, b""), arguments)
            self.assertIn(words, result.stderr)
            self.assertEqual(result.stderr.count(b"\n"), 1)


class LoadTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="quelmar-band-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)

    def path(self, name, text=None):
        path = os.path.join(self.directory, name)
        if text is not None:
            with open(path, "w", newline="") as file:
                file.write(text)
        return path

    def test_each_frequency_of_the_file_starts_with_its_load(self):
        result = run_batch("--batch", "--load", EXAMPLE, "--json", keys=b"")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        starts = [o for o in json_lines(result) if o["type"] == "tape" and o["key"] == 0]
        with open(EXAMPLE) as file:
            data = [line.split() for line in file if line[0] not in "!#"]
        self.assertEqual(len(starts), len(data))
        for start, (megahertz, magnitude, degrees) in zip(starts, data):
            s = complex(float(magnitude) * math.cos(math.radians(float(degrees))),
                        float(magnitude) * math.sin(math.radians(float(degrees))))
            z = 50 * (1 + s) / (1 - s)
            self.assertAlmostEqual(start["frequencyHz"], float(megahertz) * 1e6, delta=1e-6)
            self.assertEqual(start["x"]["form"], "series")
            self.assertAlmostEqual(start["x"]["resistanceOhm"], z.real, delta=1e-9)
            self.assertAlmostEqual(start["x"]["reactanceOhm"], z.imag, delta=1e-9)

    def test_a_file_that_breaks_the_format_is_refused_with_its_line(self):
        for text, line in (("# MHz S MA R 50\n14 0.5 0\n14.1 0.5\n", 3), ("# MHz S MA R 50\r\n14 0.5 0\r\n13 0.5 0\r\n", 3),
                           ("# GHz S MA R 50\n1000 0.1 0\n", 2), ("[Version] 2.0\n[Number of Ports] 2\n", 2)):
            result = run_batch("--batch", "--load", self.path("bad.s1p", text), keys=b"W")
            self.assertEqual((result.returncode, result.stdout), (2, b""), text)
            self.assertRegex(result.stderr.decode(), rf"^quelmar: .*bad\.s1p, line {line}: [^\n]+\n$")
        missing = run_batch("--batch", "--load", self.path("missing.s1p"), keys=b"")
        self.assertEqual(missing.returncode, 1)
        self.assertIn(b"cannot read", missing.stderr)

    def test_results_written_as_touchstone_read_back_by_the_programs_own_reader(self):
        written = self.path("matched.s1p")
        keys = b"0+104.316pF\r&0+380.753nH\r+"
        first = run_batch("--batch", "--load", EXAMPLE, "--touchstone", written, "--json", keys=keys)
        self.assertEqual((first.returncode, first.stderr), (0, b""))
        finals = {}
        for o in json_lines(first):
            if o["type"] == "tape":
                finals[o["point"]] = o["x"]
        with open(written) as file:
            header = [line for line in file if line.startswith("#")]
        self.assertEqual(header, ["# Hz S RI R 50\n"])
        # The file read back as the loads of a second run: X at each point as the first run left it.
        again = run_batch("--batch", "--load", written, "--json", keys=b"S")
        self.assertEqual((again.returncode, again.stderr), (0, b""))
        back = {o["point"]: o["x"] for o in json_lines(again) if o["type"] == "tape" and o["key"] == 0}
        self.assertEqual(sorted(back), sorted(finals))
        for point, x in finals.items():
            r, jx = x["resistanceOhm"], x["reactanceOhm"]
            if x["form"] == "parallel":  # the file holds its series form
                r, jx = r * jx * jx / (r * r + jx * jx), r * r * jx / (r * r + jx * jx)
            self.assertAlmostEqual(back[point]["resistanceOhm"], r, delta=1e-9 * (1 + abs(r)))
            self.assertAlmostEqual(back[point]["reactanceOhm"], jx, delta=1e-9 * (1 + abs(jx)))

    def test_the_chart_of_the_vswr_across_the_band(self):
        result = run_batch("--batch", "--load", EXAMPLE, "--plot", keys=b"0+104.316pF\r&0+380.753nH\r+", locale="C")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        lines = result.stdout.decode("ascii").split("\n")
        chart = lines[-26:-1]
        self.assertEqual(chart[0], " VSWR against Z0 = 50 ohms, 14.000MHz to 14.350MHz, 15 points")
        # Under the chart the minimum it marks, then the band's spans, "<=" for "at or below" in ASCII.
        self.assertEqual(chart[22:], [" M minimum VSWR  1.00 at 14.175MHz",
                                      " VSWR <= 1.5 from 14.000 to 14.350 MHz, 350 kHz",
                                      " VSWR <= 2 from 14.000 to 14.350 MHz, 350 kHz"])
        self.assertEqual(sum(line[8:].count("*") + line[8:].count("M") for line in chart[1:20]), 15)
        self.assertEqual(chart[20][7], "+")  # the corner's ASCII stand-in
        self.assertTrue(all(len(line) <= 80 for line in chart))
        # With every screen, the chart has its own marker line after the last point's last screen.
        every = run_batch("--batch", "--load", EXAMPLE, "--plot", "--every-screen", keys=b"W", locale="C")
        self.assertEqual((every.returncode, every.stderr), (0, b""))
        lines = every.stdout.decode("ascii").split("\n")
        self.assertEqual(lines[-28:-26], ["--- the keys have run out: the screen above is the last ---",
                                          "--- chart 1 of 1: VSWR chart ---"])
        self.assertTrue(lines[-26].startswith(" VSWR against Z0 = 50 ohms"), lines[-26])


class ManualTest(unittest.TestCase):
    def test_the_example_file_is_what_its_model_gives(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        model = subprocess.run([sys.executable, os.path.join(root, "tools", "dipole-model")], capture_output=True, timeout=60)
        self.assertEqual((model.returncode, model.stderr), (0, b""))
        with open(EXAMPLE, "rb") as file:
            self.assertEqual(file.read(), model.stdout)

    def test_the_model_antenna_of_the_manual_prints_its_chart(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        with open(os.path.join(root, "QUELMAR.TXT"), encoding="ascii") as file:
            text = file.read()
        # The output shown: lines that start with a blank, and the chart's empty line before its last.
        found = re.search(r"\n    \$ (echo .*\n        quelmar --batch --load .*)\n((?: .*\n|\n(?= ))+)", text)
        self.assertIsNotNone(found)
        command = found.group(1).replace("\n        ", " ")
        shown = found.group(2).split("\n")[:-1]
        environment = dict(os.environ, LC_ALL="C", PATH=os.path.dirname(binary_path()) + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["sh", "-c", command], capture_output=True, env=environment, cwd=root, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode("ascii").rstrip("\n").split("\n"), shown)


class StartSettingsInTheTerminal(unittest.TestCase):
    def test_the_start_screen_shows_the_settings_given(self):
        with TmuxSession(arguments=["--freq", "14.2M", "--z0", "75", "--vf", "0.66"]) as session:
            rows = leave_help_screen(session)
            self.assertTrue(rows[24].startswith("F=  14.200MHz Z=  75Ω V=0.660"), rows[24])


if __name__ == "__main__":
    unittest.main()

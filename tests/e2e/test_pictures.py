"""The pictures of a run across a band: the charts of --plot against stored pictures, the SVG file in a
real browser and the CSV file against the JSON of the same run."""

import cmath
import csv
import math
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from tmux_session import binary_path  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "..", "examples", "dipole-20m.s1p")
PICTURES = os.path.join(HERE, "pictures")
TUNED = b"0+104.316pF\r&0+380.753nH\r+"  # the manual's dipole, matched at its middle


def json_lines(result):
    import json
    return [json.loads(line) for line in result.stdout.decode().splitlines()]


class StoredPictures(unittest.TestCase):
    def test_each_chart_is_its_stored_picture_cell_by_cell(self):
        cases = [
            (["--load", EXAMPLE, "--plot", "smith"], TUNED, "C", "dipole-smith-ascii.txt"),
            (["--load", EXAMPLE, "--plot", "smith"], TUNED, "C.UTF-8", os.path.join("..", "..", "..", "examples", "dipole-20m-smith.txt")),
            (["--load", EXAMPLE, "--plot", "vswr:3"], TUNED, "C", "dipole-vswr3-ascii.txt"),
            (["--sweep", "1M:100M:41:log", "--plot", "rl"], b"50+1uH\r", "C.UTF-8", "series-inductor-rl-log-utf8.txt"),
        ]
        for arguments, keys, locale, picture in cases:
            with self.subTest(picture=picture):
                result = run_batch("--batch", *arguments, keys=keys, locale=locale)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                with open(os.path.join(PICTURES, picture), encoding="utf-8") as file:
                    stored = file.read().split("\n")[:-1]
                shown = result.stdout.decode("utf-8").split("\n")[-26:-1]
                self.assertEqual(len(stored), 25)
                for row, (got, want) in enumerate(zip(shown, stored), start=1):
                    self.assertEqual(got, want, f"row {row}")
                if locale == "C":
                    self.assertTrue(all(ord(c) < 128 for line in shown for c in line))

    def test_several_charts_follow_one_another_each_after_its_marker_under_every_screen(self):
        plain = run_batch("--batch", "--load", EXAMPLE, "--plot", "smith,vswr,rl", keys=TUNED, locale="C")
        lines = plain.stdout.decode().split("\n")[:-1]
        self.assertEqual([lines[-75][:12], lines[-50][:5], lines[-25][:12]], [" Smith chart", " VSWR", " Return loss"])
        every = run_batch("--batch", "--every-screen", "--load", EXAMPLE, "--plot", "smith,vswr", keys=TUNED, locale="C")
        lines = every.stdout.decode().split("\n")[:-1]
        self.assertEqual(lines[-52], "--- chart 1 of 2: Smith chart ---")
        self.assertEqual(lines[-26], "--- chart 2 of 2: VSWR chart ---")
        self.assertEqual(lines[-3], " M minimum VSWR  1.00 at 14.175MHz")

    def test_a_file_after_plot_is_still_the_keys(self):
        with tempfile.TemporaryDirectory() as scratch:
            keys = os.path.join(scratch, "keys")
            with open(keys, "wb") as file:
                file.write(TUNED)
            result = run_batch("--batch", "--load", EXAMPLE, "--plot", keys, locale="C")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertTrue(result.stdout.decode().split("\n")[-26].startswith(" VSWR against Z0 = 50 ohms"))


def read_png(path):
    """The width, height and rows of RGB pixels of a PNG file of 8-bit RGB or RGBA, as chromium writes."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6) and body[12] == 0, (depth, colour)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    size = 3 if colour == 2 else 4
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def chromium():
    return shutil.which("chromium") or (os.path.exists("/usr/bin/chromium") and "/usr/bin/chromium")


class SvgFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.svg = os.path.join(cls.scratch.name, "band.svg")
        cls.result = run_batch("--batch", "--json", "--load", EXAMPLE, "--svg", cls.svg, "--plot", "smith,vswr",
                               keys=TUNED + b"G")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_svg_is_well_formed_with_each_chart_asked_for(self):
        self.assertEqual((self.result.returncode, self.result.stderr), (0, b""))
        root = ElementTree.parse(self.svg).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(root.get("width"), "200.00mm")
        ids = [element.get("id") for element in root.iter() if element.get("id")]
        self.assertEqual([i for i in ids if i.endswith("-chart")], ["smith-chart", "vswr-chart"])
        texts = [element.text for element in root.iter("{http://www.w3.org/2000/svg}text")]
        self.assertIn("14.1MHz", texts)
        self.assertIn(" M minimum VSWR  1.00 at 14.175MHz", texts)

    def test_a_browser_shows_the_trace_where_gamma_puts_it(self):
        browser = chromium()
        if not browser:
            self.skipTest("chromium is not installed")
        root = ElementTree.parse(self.svg).getroot()
        unit = next(e for e in root.iter() if e.get("id") == "smith-unit-circle")
        scale = float(root.get("width")[:-2]) / 25.4 * 96 / float(root.get("viewBox").split()[2])
        centre_x, centre_y, radius = (float(unit.get(name)) * scale for name in ("cx", "cy", "r"))
        width = math.ceil(float(root.get("width")[:-2]) / 25.4 * 96)
        height = math.ceil(float(root.get("height")[:-2]) / 25.4 * 96)
        png = os.path.join(self.scratch.name, "shot.png")
        profile = tempfile.mkdtemp(dir=self.scratch.name)
        command = [browser, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", "--hide-scrollbars",
                   f"--window-size={width},{height}", f"--screenshot={png}", "file://" + self.svg]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        subprocess.run(command, capture_output=True, timeout=120, check=True)
        _, _, pixels = read_png(png)
        # Gamma of each point from the G read-out of the same run.
        gammas = {o["point"]: cmath.rect(o["magnitude"], math.radians(o["angleDeg"]))
                  for o in json_lines(self.result) if o["type"] == "readout" and o["command"] == "G"}

        def near_trace_colour(gamma):
            x, y = centre_x + gamma.real * radius, centre_y - gamma.imag * radius
            for dy in range(-2, 3):
                for dx in range(-2, 3):
                    r, g, b = pixels[round(y) + dy][round(x) + dx]
                    if abs(r - 0x00) + abs(g - 0x50) + abs(b - 0xc8) < 90:
                        return True
            return False

        for point in (3, 5, 11, 13):  # not the band's edges nor its minimum, which carry marks
            with self.subTest(point=point):
                self.assertTrue(near_trace_colour(gammas[point]), gammas[point])
        # Where no point is, no trace.
        self.assertFalse(near_trace_colour(complex(-0.5, 0.5)))
        self.assertFalse(near_trace_colour(complex(0.2, -0.7)))


class CsvFile(unittest.TestCase):
    def test_each_row_holds_the_values_the_json_gives_for_its_point(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "band.csv")
            # The file holds the series form of X, which S puts on the tape (after P, so that it changes X) and G
            # and W read.
            result = run_batch("--batch", "--json", "--load", EXAMPLE, "--csv", path, keys=TUNED + b"PSG W")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            with open(path, newline="") as file:
                rows = list(csv.DictReader(file))
            self.assertEqual(os.listdir(scratch), ["band.csv"])
        objects = json_lines(result)
        frequencies = {o["point"]: o["frequencyHz"] for o in objects if "point" in o}
        vswr = {o["point"]: o["lines"][0] for o in objects if o["type"] == "readout" and o["command"] == "W"}
        gamma = {o["point"]: o for o in objects if o["type"] == "readout" and o["command"] == "G"}
        series = {}
        for o in objects:
            if o["type"] == "tape" and o["label"] == "S":
                series[o["point"]] = o["x"]
        self.assertEqual(len(rows), len(vswr))
        self.assertEqual(list(rows[0]), ["frequencyHz", "resistanceOhm", "reactanceOhm", "vswr", "returnLossDb",
                                         "gammaMagnitude", "gammaAngleDeg"])
        for point, row in enumerate(rows, start=1):
            with self.subTest(point=point):
                self.assertEqual(float(row["frequencyHz"]), frequencies[point])
                self.assertEqual(float(row["resistanceOhm"]), series[point]["resistanceOhm"])
                self.assertEqual(float(row["reactanceOhm"]), series[point]["reactanceOhm"])
                self.assertEqual(float(row["vswr"]), vswr[point]["vswr"])
                if vswr[point]["returnLossDb"] is None:
                    self.assertEqual(row["returnLossDb"], "")
                else:
                    self.assertEqual(float(row["returnLossDb"]), vswr[point]["returnLossDb"])
                self.assertEqual(float(row["gammaMagnitude"]), gamma[point]["magnitude"])
                self.assertEqual(float(row["gammaAngleDeg"]), gamma[point]["angleDeg"])


class FilesCompleteOrNotAtAll(unittest.TestCase):
    def test_a_file_is_replaced_whole_and_left_as_it_was_when_the_run_cannot_start(self):
        with tempfile.TemporaryDirectory() as scratch:
            svg, csv_path = os.path.join(scratch, "band.svg"), os.path.join(scratch, "band.csv")
            for path in (svg, csv_path):
                with open(path, "w") as file:
                    file.write("kept\n")
            refused = run_batch("--batch", "--load", EXAMPLE, "--svg", svg, "--csv", os.path.join(scratch, "no", "b.csv"),
                                keys=TUNED, locale="C")
            self.assertEqual(refused.returncode, 1)
            self.assertRegex(refused.stderr.decode(), r"^quelmar: cannot write the CSV file .*/no/b\.csv: No such file or directory\n$")
            self.assertEqual(refused.stdout, b"")
            self.assertEqual(sorted(os.listdir(scratch)), ["band.csv", "band.svg"])
            with open(svg) as file:
                self.assertEqual(file.read(), "kept\n")
            done = run_batch("--batch", "--load", EXAMPLE, "--svg", svg, "--csv", csv_path, keys=TUNED, locale="C")
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            self.assertEqual(sorted(os.listdir(scratch)), ["band.csv", "band.svg"])
            with open(svg) as file:
                self.assertTrue(file.read().rstrip().endswith("</svg>"))
            with open(csv_path) as file:
                self.assertEqual(len(file.read().splitlines()), 16)

    def test_a_file_that_fails_at_the_end_fails_the_run_and_the_others_are_written(self):
        # A file-size limit of 32 kB: the SVG (some 100 kB) cannot be written, the CSV (a few kB) can.
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (32 * 1024, 32 * 1024))

        with tempfile.TemporaryDirectory() as scratch:
            svg, csv_path = os.path.join(scratch, "band.svg"), os.path.join(scratch, "band.csv")
            with open(svg, "w") as file:
                file.write("old\n")
            result = subprocess.run([binary_path(), "--batch", "--load", EXAMPLE, "--plot", "smith,vswr,rl",
                                     "--svg", svg, "--csv", csv_path], input=TUNED, capture_output=True,
                                    env=dict(os.environ, LC_ALL="C"), timeout=60, preexec_fn=limit_file_size)
            self.assertEqual(result.returncode, 1)
            self.assertRegex(result.stderr.decode(), r"^quelmar: cannot write the SVG file .*/band\.svg: File too large\n$")
            self.assertEqual(sorted(os.listdir(scratch)), ["band.csv", "band.svg"], "nothing left beside them")
            with open(svg) as file:
                self.assertEqual(file.read(), "old\n")
            with open(csv_path) as file:
                self.assertEqual(len(file.read().splitlines()), 16)

    def test_a_file_that_cannot_take_its_name_stops_the_run_before_any_key(self):
        with tempfile.TemporaryDirectory() as scratch:
            taken = os.path.join(scratch, "band.svg")
            os.mkdir(taken)  # a directory cannot be replaced by a file
            csv_path, touchstone = os.path.join(scratch, "band.csv"), os.path.join(scratch, "band.s1p")
            result = run_batch("--batch", "--load", EXAMPLE, "--svg", taken, "--csv", csv_path, "--touchstone", touchstone,
                               keys=TUNED, locale="C")
            self.assertEqual((result.returncode, result.stdout), (1, b""))
            self.assertRegex(result.stderr.decode(), r"^quelmar: cannot write the SVG file .*/band\.svg: Is a directory\n$")
            self.assertEqual(sorted(os.listdir(scratch)), ["band.svg"], "nothing written, nothing left beside them")
            self.assertEqual(os.listdir(taken), [])


if __name__ == "__main__":
    unittest.main()

"""Networks built and put in front of the load: --network, --match, --parts, --q-l and --q-c, the summary
of a band, and N's solution applied by its number in the real terminal."""

import csv
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from tmux_session import TmuxSession, binary_path  # noqa: E402

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "dipole-20m.s1p")
HELP = " (try 'quelmar --help')"


def json_lines(result):
    return [json.loads(line) for line in result.stdout.decode().splitlines()]


def series_form(register):
    """The register as a complex impedance in series form."""
    r, x = register["resistanceOhm"], register["reactanceOhm"]
    if register["form"] == "parallel":
        return complex(r * x * x, r * r * x) / (r * r + x * x)
    return complex(r, x)


def vswr(z, z0=50):
    rho = abs((z - z0) / (z + z0))
    return (1 + rho) / (1 - rho)


def through(elements, frequency, load):
    """The input impedance of a ladder in front of `load`, worked out here from the JSON elements."""
    w = 2 * math.pi * frequency
    z = load
    for element in elements:
        if element["component"] == "R":
            e = complex(element["resistanceOhm"], 0)
        else:
            x = w * element["inductanceH"] if element["component"] == "L" else -1 / (w * element["capacitanceF"])
            e = complex(abs(x) / element.get("q", math.inf), x)
        z = z + e if element["place"] == "series" else z * e / (z + e)
    return z


class RefusalTest(unittest.TestCase):
    def test_every_malformed_ladder_freq_series_and_q_is_refused_with_its_reason(self):
        load = ["--batch", "--load", EXAMPLE]
        cases = [
            (["--batch", "--network", "series:L"],
             "--network 'series:L': element 1: not PLACE:KIND:VALUE or PLACE:KIND:VALUE:QN" + HELP),
            (["--batch", "--network", "series:L:1n,across:C:1p"],
             "--network 'series:L:1n,across:C:1p': element 2: the place is series or shunt" + HELP),
            (["--batch", "--network", "shunt:R:50:Q3"], "--network 'shunt:R:50:Q3': element 1: a resistor has no Q" + HELP),
            (load + ["--match", "14.2X"],
             "--match '14.2X': FREQ is not a frequency: a number of hertz, with K, M or G" + HELP),
            (load + ["--match", "14.2M:0"], "--match '14.2M:0': K is the number of one of N's solutions, 1 to 4" + HELP),
            (load + ["--match", "14.2M:1:2"], "--match '14.2M:1:2': K is the number of one of N's solutions, 1 to 4" + HELP),
            (["--parts", "E13"], "--parts 'E13': the series is E6, E12, E24, E48 or E96" + HELP),
            (["--batch", "--parts", "e12"], "--parts 'e12': the series is E6, E12, E24, E48 or E96" + HELP),
            (["--q-l", "0"], "--q-l '0': Q is a number above 0, as 150" + HELP),
            (["--batch", "--q-c", "1e3"], "--q-c '1e3': Q is a number above 0, as 150" + HELP),
            (["--network", "series:L:1n"], "without --batch, the option '--network'" + HELP),
            (["--batch", "--sweep", "1M:2M:3", "--match", "1.5M"], "without --load, whose load it matches, the option '--match'" + HELP),
            (load + ["--match", "14.2M", "--network", "series:L:1n"],
             "with --network, which names the network, the option '--match'" + HELP),
            # Well formed, but the load measured there has two solutions only.
            (load + ["--match", "14.2M:3"], "--match: the load at 14200000 Hz has 2 solutions, not 3"),
        ]
        for arguments, reason in cases:
            with self.subTest(arguments=arguments):
                result = run_batch(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertEqual(result.stderr.decode(), f"quelmar: {reason}\n")


class NetworkTest(unittest.TestCase):
    LADDER = "series:L:262.866n,shunt:C:233.13p"

    def test_the_network_in_front_of_each_load_is_what_plus_and_ampersand_give(self):
        network = json_lines(run_batch("--batch", "--load", EXAMPLE, "--network", self.LADDER, "--json"))
        typed = json_lines(run_batch("--batch", "--load", EXAMPLE, "--json", "--keys",
                                     keys=b"0+262.866nH Enter + 0+233.13pF Enter &"))
        lines = [o for o in network if o["type"] == "network"]
        self.assertEqual(len(lines), 15)
        starts = {o["point"]: o["x"] for o in network if o["type"] == "tape"}
        typed_ends = {o["point"]: o["x"] for o in typed if o["type"] == "tape" and o["label"] == "&"}
        for line in lines:
            with self.subTest(point=line["point"]):
                load = complex(line["load"]["resistanceOhm"], line["load"]["reactanceOhm"])
                here = through(line["elements"], line["frequencyHz"], load)
                given = complex(line["input"]["resistanceOhm"], line["input"]["reactanceOhm"])
                self.assertAlmostEqual(abs(given - here), 0, delta=1e-9 * abs(here))
                self.assertEqual(series_form(starts[line["point"]]), given, "X starts as the network's input")
                self.assertAlmostEqual(abs(series_form(typed_ends[line["point"]]) - given), 0, delta=1e-9)
                self.assertAlmostEqual(line["vswr"], vswr(given), delta=1e-9)
                self.assertEqual(line["powerLossDb"], 0)

    def test_losses_of_the_elements_and_of_the_q_options(self):
        lines = [o for o in json_lines(run_batch("--batch", "--load", EXAMPLE, "--network", self.LADDER + ":Q400",
                                                 "--q-l", "150", "--q-c", "1000", "--json"))
                 if o["type"] == "network"]
        for line in lines:
            self.assertEqual([e.get("q") for e in line["elements"]], [150, 400], "an element's own Q comes first")
            load = complex(line["load"]["resistanceOhm"], line["load"]["reactanceOhm"])
            w = 2 * math.pi * line["frequencyHz"]
            xl, xc = w * 262.866e-9, -1 / (w * 233.13e-12)
            # At 1 A into the load, the series inductor's loss resistance takes that current, and the shunt
            # capacitor the voltage of the load and the inductor.
            zl, zc = complex(abs(xl) / 150, xl), complex(abs(xc) / 400, xc)
            v = load + zl
            supplied = load.real + zl.real + abs(v) ** 2 * (1 / zc).real
            self.assertAlmostEqual(line["powerLossDb"], 10 * math.log10(supplied / load.real), delta=1e-9)

    def test_a_plain_run_puts_the_network_in_front_of_the_load_the_keys_made(self):
        result = run_batch("--batch", "--freq", "14.175M", "--network", self.LADDER, "--json", "--keys",
                           keys=b"24.0638+1.5705 Enter")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        line = json_lines(result)[-1]
        self.assertEqual(line["type"], "network")
        self.assertNotIn("point", line, "a run of one session has no points")
        self.assertEqual((line["load"]["resistanceOhm"], line["load"]["reactanceOhm"]), (24.0638, 1.5705))
        self.assertLess(line["vswr"], 1.01)


class MatchTest(unittest.TestCase):
    def test_match_names_its_network_which_pins_the_same_band(self):
        for options, ladder in [
            ([], None),
            (["--parts", "E12", "--q-l", "150"], "shunt:C:100p,series:L:390n:Q150"),
        ]:
            with self.subTest(options=options):
                chosen = run_batch("--batch", "--load", EXAMPLE, "--match", "14.17M", *options, "--json")
                self.assertEqual(chosen.returncode, 0)
                stderr = chosen.stderr.decode()
                self.assertTrue(stderr.startswith("quelmar: --match chose solution 1 for the load at 14175000 Hz: "
                                                  "--network "), stderr)
                named = stderr.rstrip("\n").rsplit(" ", 1)[1]
                if ladder:
                    self.assertEqual(named, ladder)
                objects = json_lines(chosen)
                self.assertEqual(objects[0], {"key": 0, "type": "match", "frequencyHz": 14175000, "solution": 1,
                                              "network": named, **({"series": "E12"} if ladder else {})})
                pinned = run_batch("--batch", "--load", EXAMPLE, "--network", named, "--json")
                self.assertEqual((pinned.returncode, pinned.stderr), (0, b""))
                self.assertEqual(json_lines(pinned), objects[1:])
                middle = next(o for o in objects if o["type"] == "network" and o["frequencyHz"] == 14175000)
                if not ladder:
                    self.assertAlmostEqual(middle["vswr"], 1, delta=1e-9)


class BeforeAndAfterTest(unittest.TestCase):
    LADDER = "shunt:C:100p,series:L:390n:Q150"

    def test_the_charts_and_the_csv_show_the_load_alone_and_with_the_network(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "band.csv")
            result = run_batch("--batch", "--load", EXAMPLE, "--network", self.LADDER, "--plot", "smith,vswr",
                               "--csv", path, locale="C")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            with open(path, newline="") as file:
                rows = list(csv.DictReader(file))
        smith, chart = (result.stdout.decode("ascii").split("\n")[-51:-1][i * 25:(i + 1) * 25] for i in (0, 1))
        self.assertTrue(smith[0].startswith(" Smith chart"), smith[0])
        self.assertIn("o the load alone", "\n".join(smith))
        self.assertIn("* with the network", "\n".join(smith))
        self.assertTrue(chart[0].startswith(" VSWR against"), chart[0])
        self.assertEqual(chart[20], " o the load alone   * with the network")
        self.assertTrue(chart[21].startswith(" m minimum VSWR  1.46 at ") and chart[21].endswith(", the load alone"))
        self.assertTrue(chart[22].startswith(" M minimum VSWR ") and chart[22].endswith(", with the network"))
        # The bare columns hold the file's loads, the matched ones what the network makes of each.
        with open(EXAMPLE) as file:
            measured = [line.split() for line in file if line[0].isdigit()]
        self.assertEqual(len(rows), len(measured))
        for row, (mhz, magnitude, degrees) in zip(rows, measured):
            gamma = complex(float(magnitude) * math.cos(math.radians(float(degrees))),
                            float(magnitude) * math.sin(math.radians(float(degrees))))
            load = 50 * (1 + gamma) / (1 - gamma)
            self.assertAlmostEqual(float(row["frequencyHz"]), float(mhz) * 1e6, delta=1e-3)
            self.assertAlmostEqual(complex(float(row["resistanceOhm"]), float(row["reactanceOhm"])), load, delta=1e-9)
            matched = complex(float(row["matchedResistanceOhm"]), float(row["matchedReactanceOhm"]))
            elements = [{"place": "shunt", "component": "C", "capacitanceF": 100e-12},
                        {"place": "series", "component": "L", "inductanceH": 390e-9, "q": 150}]
            self.assertAlmostEqual(matched, through(elements, float(row["frequencyHz"]), load), delta=1e-9)
            self.assertAlmostEqual(float(row["matchedVswr"]), vswr(matched), delta=1e-9)


class SummaryTest(unittest.TestCase):
    def test_the_summary_interpolates_the_points_vswr(self):
        # 50 + j 2 pi f 2 uH: its VSWR rises with frequency past 1.5 and 2.
        result = run_batch("--batch", "--sweep", "1M:10M:10", "--json", "--keys", keys=b"50+2uH Enter W")
        self.assertEqual(result.returncode, 0)
        objects = json_lines(result)
        points = [(o["frequencyHz"], o["lines"][0]["vswr"]) for o in objects if o["type"] == "readout" and o["command"] == "W"]
        summary = objects[-1]
        self.assertEqual(summary["type"], "band summary")
        self.assertEqual((summary["minimumFrequencyHz"], summary["minimumVswr"]), points[0])
        for span, limit in zip(summary["spans"], (1.5, 2)):
            (f1, v1), (f2, v2) = next((a, b) for a, b in zip(points, points[1:]) if a[1] <= limit < b[1])
            self.assertEqual((span["vswrAtMost"], span["fromHz"]), (limit, 1e6))
            self.assertAlmostEqual(span["toHz"], f1 + (limit - v1) * (f2 - f1) / (v2 - v1), delta=1e-3)
            self.assertAlmostEqual(span["widthHz"], span["toHz"] - 1e6, delta=1e-3)

    def test_the_summary_follows_the_points_as_lines(self):
        result = run_batch("--batch", "--sweep", "1M:10M:10", "--keys", keys=b"50+2uH Enter", locale="C.UTF-8")
        lines = result.stdout.decode().splitlines()[-3:]
        self.assertEqual(lines[0], " Minimum VSWR 1.28 at 1.000 MHz")
        self.assertRegex(lines[1], r"^ VSWR ≤ 1\.5 from 1\.000 to 1\.\d{3} MHz, \d+(\.\d+)? kHz$")
        self.assertRegex(lines[2], r"^ VSWR ≤ 2 from 1\.000 to \d\.\d{3} MHz, \d\.\d+ MHz$")


class ManualTest(unittest.TestCase):
    def test_the_walk_through_of_the_manual_gives_what_it_shows(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        with open(os.path.join(root, "QUELMAR.TXT"), encoding="ascii") as file:
            text = file.read()
        section = text[text.index("\n12.9 "):text.index("\n13. ")]
        found = re.search(r"\n    \$ (quelmar .*) \\\n        (.*)\n((?: .*\n)+)", section)
        self.assertIsNotNone(found)
        command = found.group(1) + " " + found.group(2)
        shown = found.group(3).split("\n")[:-1]
        named = re.search(r"\n    (quelmar: --match .*)\n    (--network .*)\n", section)
        environment = dict(os.environ, LC_ALL="C", PATH=os.path.dirname(binary_path()) + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["sh", "-c", command], capture_output=True, env=environment, cwd=root, timeout=60)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode("ascii").rstrip("\n").split("\n"), shown)
        self.assertEqual(result.stderr.decode(), named.group(1) + " " + named.group(2) + "\n")

    def test_the_forms_of_the_manual_run_with_their_networks(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        with open(os.path.join(root, "QUELMAR.TXT"), encoding="ascii") as file:
            text = file.read()
        pinned = re.search(r"\n    \$ (quelmar --batch --load examples/dipole-20m.s1p --plot) \\\n        (.*)\n", text)
        form = re.search(r"\n    \$ quelmar --batch --load antenna.s1p --json \\\n        (--network \S+)\n", text)
        environment = dict(os.environ, LC_ALL="C", PATH=os.path.dirname(binary_path()) + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["sh", "-c", pinned.group(1) + " " + pinned.group(2)], capture_output=True,
                                env=environment, cwd=root, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        chart = result.stdout.decode("ascii").rstrip("\n").split("\n")
        self.assertEqual((len(chart), chart[-3]), (25, " M minimum VSWR  1.02 at 14.200MHz, with the network"))
        result = run_batch("--batch", "--load", EXAMPLE, "--json", *form.group(1).split(" "))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(sum(o["type"] == "network" for o in json_lines(result)), 15)


class TerminalTest(unittest.TestCase):
    def test_parts_in_the_terminal_and_a_solution_applied_by_its_number(self):
        with TmuxSession(arguments=("--parts", "E12", "--freq", "14.175M")) as session:
            session.wait_for_text("Esc")
            session.send_keys(" ")
            session.type_text("24.0638+1.5705")
            session.send_keys("Enter")
            session.type_text("N")
            session.wait_for_text(" 1 of 2  series 270.000nH  shunt 220.000pF  VSWR  1.07  low-pass", row=25)
            session.type_text("1")
            session.wait_for_text("N1", row=20)
            session.type_text("W")
            session.wait_for_text("For Z0= 50Ω: VSWR =  1.07", row=25)


if __name__ == "__main__":
    unittest.main()

"""Every line that --json writes, checked against the JSON Schema of the output (schema/quelmar.schema.json)
with a real validator, Debian's python3-jsonschema: random sessions that press every command and answer
every dialog, sweeps, --load runs, and --json beside each option that goes with it. The schema is strict
(no field it does not name, every field it needs), so a field renamed or added in the program and not in
the schema fails here; the same test checks that no number is -0 and that only read-outs carry
"command"."""

import json
import os
import random
import re
import shutil
import sys
import tempfile
import unittest

import jsonschema

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCHEMA = os.path.join(ROOT, "schema", "quelmar.schema.json")
EXAMPLE = os.path.join(ROOT, "examples", "dipole-20m.s1p")

ENTRIES = ["50+j25", "75&-100", "1k+10nH", "0+100pF", "25+j0", "50+j0", "20+j-35", "0+j0", "100+-j50",
           "1e-3+j1G", "999G&1p", "0.5+0.5", "12.5&-3m"]
# Every command key with what its dialog takes; some answers are refused on purpose.
COMMANDS = ["E", "J", "P", "S", "+", "&", "Q", "W", "X", "L", "N", "G", "A", "H", "*2\r", "/3\r", "*0\r",
            "T0.125\r", "T100\r", "M1", "M9", "R1", "R5", "?1", "?9", "F14.2M\r", "F0\r", "F1G\r", "F5k\r",
            "Z75\r", "Z50\r", "Z0\r", "V0.66\r", "V2\r", "V1\r", "k", "\x1bN",
            # The edges of the settings.
            "F999.99949G\r", "Z9999.49\r", "Z1\r", "V0.0099999998\r"]


def random_keys(generator, count):
    """Keys shaped like use: entries, then commands with their answers, each result's key pressed."""
    keys = []
    for _ in range(count):
        if generator.random() < 0.35:
            keys.append(generator.choice(ENTRIES) + "\r")
        keys.append(generator.choice(COMMANDS))
        keys.append("\r")  # the key after a result, or a harmless Enter at the prompt
    return "".join(keys).encode()


class NoNegativeZero(ValueError):
    pass


def read_lines(stdout):
    """Each line as an object; fails on a line that is not one, or on a number written as -0."""
    def number(text):
        value = float(text)
        if value == 0 and text.lstrip().startswith("-"):
            raise NoNegativeZero(text)
        return value

    def integer(text):
        if text.startswith("-0"):
            raise NoNegativeZero(text)
        return int(text)

    return [json.loads(line, parse_float=number, parse_int=integer) for line in stdout.decode().splitlines()]


class JsonSchemaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SCHEMA, encoding="utf-8") as file:
            schema = json.load(file)
        jsonschema.Draft202012Validator.check_schema(schema)
        cls.validator = jsonschema.Draft202012Validator(schema)

    def setUp(self):
        self.directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.directory)

    def check_run(self, *options, keys=b"", locale="C.UTF-8"):
        """Runs quelmar --batch --json with the options; every line must be valid. Returns the objects."""
        result = run_batch("--batch", "--json", *options, keys=keys, locale=locale)
        self.assertIn(result.returncode, (0, 3), result.stderr)
        objects = read_lines(result.stdout)
        self.assertTrue(objects)
        for number, item in enumerate(objects, start=1):
            errors = sorted(self.validator.iter_errors(item), key=lambda error: error.path)
            self.assertFalse(errors, f"line {number} of {options}: {json.dumps(item)}\n"
                                     + "\n".join(error.message[:400] for error in errors))
            if "command" in item:
                self.assertEqual(item["type"], "readout", item)
        return objects

    def test_random_sessions_of_every_command(self):
        seen = set()
        for seed in range(8):
            generator = random.Random(seed)
            locale = ("C", "C.UTF-8")[seed % 2]
            with self.subTest(seed=seed):
                objects = self.check_run(keys=random_keys(generator, 1500) + b"\x1bY", locale=locale)
                # Ending anywhere: in an entry, a dialog, a result or at the prompt.
                cut = random_keys(generator, 40)
                objects += self.check_run(keys=cut[:generator.randrange(len(cut))], locale=locale)
                seen |= {(o["type"], o.get("command"), o.get("matched")) for o in objects}
        every = {("tape", None, None), ("message", None, None), ("setting", None, None), ("end", None, None),
                 ("readout", "N", True), ("readout", "N", False)} | {("readout", key, None) for key in "QWXLGA?"}
        self.assertLessEqual(every, seen, "the random sessions reach every kind of object")

    def test_the_settings_options_the_tape_and_key_scripts(self):
        keys = b"F 100M Enter 25+j25 Enter W Enter L Enter X Enter N Enter Enter G Enter A Enter 50+j0 Enter N Enter"
        objects = self.check_run("--freq", "14.2M", "--z0", "75", "--vf", "0.66", "--keys", keys=keys)
        starting = [(o["setting"], o.get("frequencyHz", o.get("z0Ohm", o.get("velocityFactor"))))
                    for o in objects if o["type"] == "setting" and o["key"] == 0]
        self.assertEqual(starting, [("frequency", 14.2e6), ("z0", 75), ("velocityFactor", 0.66)])
        self.check_run("--tape", os.path.join(self.directory, "run.tape"), "--keys", keys=keys)
        script = os.path.join(self.directory, "keys.txt")
        with open(script, "wb") as file:
            file.write(b"# a script file\n50+j25 Enter W\n")
        self.check_run("--keys", script)

    def test_sweeps_and_loads(self):
        keys = b"0+104.316pF\r&0+380.753nH\r+W\rN\rG\rA\rX\rL\rF7M\rX\r"
        for options in (["--sweep", "14M:14.35M:15"], ["--sweep", "1k:1G:7:log", "--z0", "75", "--vf", "0.8"],
                        ["--sweep", "2M:0K:3"], ["--load", EXAMPLE],
                        ["--load", EXAMPLE, "--touchstone", os.path.join(self.directory, "out.s1p")]):
            with self.subTest(options=options):
                objects = self.check_run(*options, keys=keys)
                self.assertTrue(all("point" in o and "frequencyHz" in o for o in objects[:-1]))
                self.assertEqual(objects[-1]["type"], "band summary")
        version_two = os.path.join(self.directory, "v2.s1p")
        with open(version_two, "w") as file:
            file.write("[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
                       "[Network Data]\n14 50 0\n14.35 73 -12\n[End]\n")
        self.check_run("--load", version_two, "--keys", keys=b"N Enter W")
        self.check_run("--load", version_two, keys=random_keys(random.Random(99), 200))

    def test_networks_built_and_put_in_front_of_the_load(self):
        seen = set()
        # N's networks of real parts, applied by their numbers, in random sessions.
        for options in (["--parts", "E12"], ["--q-l", "150", "--q-c", "400"], ["--parts", "E96", "--q-l", "80"]):
            with self.subTest(options=options):
                keys = random_keys(random.Random(len(options)), 400).replace(b"N\r", b"N1")
                for item in self.check_run(*options, keys=keys + b"\x1bY"):
                    if item.get("command") == "N" and item["solutions"]:
                        seen |= {name for name in ("ideal", "rounded") if name in item["solutions"][0]}
        # A network across a band and in a run of one session, and one that --match chooses.
        ladder = "series:L:262.866n:Q150,shunt:C:233.13p,series:R:1"
        for options in (["--load", EXAMPLE, "--network", ladder], ["--sweep", "1M:30M:5:log", "--network", ladder],
                        ["--network", ladder], ["--load", EXAMPLE, "--match", "14.2M:2", "--parts", "E24"]):
            with self.subTest(options=options):
                seen |= {o["type"] for o in self.check_run(*options, "--keys", keys=b"20+j-35 Enter W Enter N")}
        self.assertLessEqual({"ideal", "rounded", "match", "network", "band summary"}, seen)

    def test_the_manuals_examples_follow_the_schema(self):
        with open(os.path.join(ROOT, "QUELMAR.TXT"), encoding="ascii") as file:
            section = re.search(r"\n11\.3 Results as JSON.*?\n11\.4 ", file.read(), re.DOTALL).group(0)
        # Each example object starts a line with "{" and goes on over the indented lines that follow,
        # broken at a blank to fit the page.
        examples = [" ".join(line.strip() for line in found.split("\n"))
                    for found in re.findall(r"\n    (\{.*(?:\n    [^{\s].*)*)", section)]
        self.assertTrue(examples)
        kinds = set()
        for text in examples:
            item = json.loads(text)
            self.assertTrue(self.validator.is_valid(item), text)
            kinds.add(item["type"])
        self.assertEqual(kinds, {"tape", "message", "readout", "setting", "end"})

    def test_the_schema_refuses_what_the_program_does_not_write(self):
        # Objects the program wrote before its fields were named by their units, and near misses.
        refused = [
            {"key": 1, "type": "readout", "command": "A", "conductance": 0.02, "susceptance": 0, "line": ""},
            {"key": 1, "type": "readout", "command": "W", "lines": [{"againstZ0": True, "z0": 50, "vswr": 1,
                                                                     "returnLoss": None, "line": ""}]},
            {"key": 1, "type": "readout", "command": "X", "value": 1e-6, "unit": "H", "line": ""},
            {"key": 1, "type": "readout", "command": "X", "frequencyHz": 1, "component": "L", "capacitanceF": 1,
             "line": ""},
            {"key": 1, "type": "end", "quit": False, "waiting": "result", "command": "W"},
            {"key": 1, "type": "setting", "setting": "frequency", "value": 1e8},
            {"key": 1, "point": 1, "type": "message", "text": "", "error": False, "kind": "notice"},
            {"key": 1, "type": "readout", "command": "N", "frequencyHz": 1, "z0Ohm": 50, "matched": True,
             "solutions": [{"elements": [{"place": "shunt", "reactanceOhm": 1, "component": "L",
                                          "inductanceH": 1}], "line": ""}]},
            {"key": 1, "type": "readout", "command": "Q", "q": 1, "line": "", "extra": 0},
        ]
        for item in refused:
            self.assertFalse(self.validator.is_valid(item), item)


if __name__ == "__main__":
    unittest.main()

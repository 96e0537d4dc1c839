"""quelmar --batch for scripts: --json read by Python's JSON parser and by jq, the exit status and its line
on standard error, key scripts (--keys), output that reaches a reader while the keys still arrive, bad
input of every kind, and the manual's worked shell script and option lists."""

import json
import os
import random
import re
import selectors
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import TROUBLED_RUN, batch_screen, run_batch  # noqa: E402
from tmux_session import DEADLINE_SECONDS, binary_path  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MANUAL = os.path.join(HERE, "..", "..", "QUELMAR.TXT")
MAN_PAGE = os.path.join(HERE, "..", "..", "man", "quelmar.1.in")

# One session that brings every kind of object: settings, tape blocks, an error, a notice, a dialog's
# message, and each read-out, W with its two lines once Z0 is not 50 ohms.
EVERY_OBJECT = (
    "F 100M Enter V 1,2 Enter 0.66 Enter 25+j25 Enter W Enter X Enter Q Enter L Enter M 1 ? 1 Enter "
    "k Enter 50+j0 Enter X Enter Enter Z 75 Enter W Enter Enter Esc Y"
)


def json_objects(stdout):
    """Every line of the output read by Python's JSON parser; fails on a line that is not one object."""
    text = stdout.decode("utf-8")
    assert text.endswith("\n"), "the output does not end with a line end"
    objects = [json.loads(line) for line in text.split("\n")[:-1]]
    assert all(isinstance(item, dict) for item in objects)
    return objects


def jq(program, stdin):
    result = subprocess.run(["jq", "-c", program], input=stdin, capture_output=True, timeout=60, check=True)
    return result.stdout.decode().split("\n")[:-1]


class JsonOutputTest(unittest.TestCase):
    def run_json(self, script, locale="C.UTF-8"):
        result = run_batch("--batch", "--json", "--keys", keys=script.encode(), locale=locale)
        self.assertIn(result.returncode, (0, TROUBLED_RUN), result.stderr)
        return result

    def test_every_kind_of_object_in_one_session(self):
        result = self.run_json(EVERY_OBJECT)
        self.assertEqual(result.returncode, TROUBLED_RUN)  # the invalid command k
        objects = json_objects(result.stdout)
        kinds = {(item["type"], item.get("command") or item.get("setting") or item.get("kind")) for item in objects}
        self.assertEqual(kinds, {
            ("tape", None), ("setting", "frequency"), ("setting", "velocityFactor"), ("setting", "z0"),
            ("message", "dialog"), ("message", "error"), ("message", "notice"),
            ("readout", "W"), ("readout", "X"), ("readout", "Q"), ("readout", "L"), ("readout", "?"),
            ("end", None),
        })
        self.assertEqual((objects[-1]["type"], objects[-1]["quit"]), ("end", True))
        keys = [item["key"] for item in objects]
        self.assertEqual(keys, sorted(keys), "the objects come in the order of their keys")
        vswr = [item for item in objects if item.get("command") == "W"]
        self.assertEqual([len(item["lines"]) for item in vswr], [1, 2])
        against_75, against_50 = vswr[1]["lines"]
        self.assertEqual((against_75["againstZ0"], against_75["z0Ohm"]), (True, 75))
        self.assertEqual((against_50["againstZ0"], against_50["z0Ohm"]), (False, 50))
        self.assertTrue(against_75["line"].startswith("For Z0= 75Ω: VSWR ="), against_75["line"])
        for block in (item for item in objects if item["type"] == "tape"):
            for register in (block["y"], block["x"]):
                self.assertIn(register["form"], ("series", "parallel", "empty"))
                self.assertIsInstance(register["resistanceOhm"], (int, float))
                self.assertEqual(len(register["text"]), 23)

    def test_numbers_are_full_precision_and_texts_follow_the_locale(self):
        objects = json_objects(self.run_json("25+j25 Enter W").stdout)
        line = objects[-2]["lines"][0]
        rho = abs(complex(-25, 25) / complex(75, 25))
        self.assertAlmostEqual(line["vswr"], (1 + rho) / (1 - rho), delta=4e-16 * line["vswr"])
        self.assertEqual(line["vswr"], 2.618033988749895)
        self.assertEqual(objects[-1], {"key": 8, "type": "end", "quit": False, "waiting": "result", "waitingCommand": "W"})
        # A value that the tape shows in overflow form is still a number.
        tape = json_objects(self.run_json("900G+j0 Enter * 2 Enter").stdout)[-2]
        self.assertEqual(tape["x"]["resistanceOhm"], 1.8e12)
        self.assertIn("%", tape["x"]["text"])
        plain = self.run_json("25+j25 Enter W", locale="C").stdout
        self.assertTrue(plain.isascii())
        self.assertIn("For Z0= 50O: VSWR", json_objects(plain)[-2]["lines"][0]["line"])

    def test_jq_reads_the_same_objects(self):
        stdout = self.run_json(EVERY_OBJECT).stdout
        self.assertEqual([json.loads(line) for line in jq(".", stdout)], json_objects(stdout))
        # The settings the run starts with at key 0, then those the dialogs set.
        self.assertEqual(jq('select(.type == "setting") | [.key, .setting, .frequencyHz // .z0Ohm // .velocityFactor]', stdout),
                         ['[0,"frequency",1]', '[0,"z0",50]', '[0,"velocityFactor",1]',
                          '[6,"frequency",100000000]', '[16,"velocityFactor",0.66]', '[51,"z0",75]'])
        # A filter on the command finds the read-outs alone, never the end of the session.
        self.assertEqual(set(jq('select(.command) | .type', stdout)), {'"readout"'})
        self.assertEqual(jq('select(.type == "message" and .error) | .text', stdout), ['"Invalid command <K>"'])

    def test_same_exit_status_and_trouble_as_the_screen(self):
        for script in ("", "50+j25 Enter W", "k", "50+j2", "F 100", "Esc Y", "H"):
            with self.subTest(script=script):
                screen = run_batch("--batch", "--keys", keys=script.encode())
                record = run_batch("--batch", "--keys", "--json", keys=script.encode())
                self.assertEqual((record.returncode, record.stderr), (screen.returncode, screen.stderr))


class ExitStatusTest(unittest.TestCase):
    CASES = (
        # keys, exit status, the line on standard error
        (b"", 0, ""),
        (b"50+j25\r75&-100\r+", 0, ""),
        (b"50+j25\rW", 0, ""),  # a result waiting for its key is where a script may end
        (b"\x1bY", 0, ""),
        (b"k", 3, 'quelmar: key 1 brought the error message "Invalid command <K>"\n'),
        (b"50+j25\r\r+\rk", 3, 'quelmar: key 9 brought the error message "Can\'t be done"\n'),
        (b"5x\r", 3, 'quelmar: key 3 brought the error message "Incorrect R-X format"\n'),
        (b"50+j2", 3, "quelmar: the keys ran out after key 5, inside an entry\n"),
        (b"F100", 3, "quelmar: the keys ran out after key 4, inside the dialog of F\n"),
        (b"50+j25\r*", 3, "quelmar: the keys ran out after key 8, inside the dialog of *\n"),
    )

    def test_status_and_line_with_and_without_json(self):
        for keys, status, errors in self.CASES:
            for options in ([], ["--json"]):
                with self.subTest(keys=keys, options=options):
                    result = run_batch("--batch", *options, keys=keys)
                    self.assertEqual((result.returncode, result.stderr.decode()), (status, errors))
                    self.assertTrue(result.stdout)

    def test_unreadable_files(self):
        directory = tempfile.mkdtemp(prefix="quelmar-status-")
        self.addCleanup(shutil.rmtree, directory)
        for options in ([], ["--json"], ["--keys"], ["--keys", "--json"]):
            with self.subTest(options=options):
                result = run_batch("--batch", *options, directory)
                self.assertEqual((result.returncode, result.stdout), (1, b""))
                self.assertEqual(result.stderr.decode(), f"quelmar: cannot read {directory}: Is a directory\n")


class KeyScriptTest(unittest.TestCase):
    def test_a_script_runs_as_its_bytes_do(self):
        script = b"# antenna load\nF 100M Enter\n  # the cable\nV 0.66 Enter\r\n25+j25 Enter T 100 Enter\tW\n"
        self.assertEqual(batch_screen(script.decode(), options=["--keys"], troubled=False),
                         batch_screen("F100M\rV0.66\r25+j25\rT100\rW", troubled=False))
        self.assertEqual(batch_screen("50x Backspace Space Enter", options=["--keys"], troubled=True)[24][:30],
                         " Incorrect R-X format ".ljust(30))

    def test_a_word_that_cannot_be_typed_runs_nothing(self):
        for locale, script, place in (
            ("C.UTF-8", b"F 100M Enter\n50+j25\x01 Enter", "line 2, column 7: a control character"),
            ("C.UTF-8", b"# \xc2\xb5\n  5\xc2\xb5\xff",
             "line 2, column 5: a byte that is no character of the locale's character set"),
            ("C", b"50+j25 Enter W\n\n\x1b", "line 3, column 1: a control character"),
        ):
            with self.subTest(script=script, locale=locale):
                result = run_batch("--batch", "--keys", "--json", keys=script, locale=locale)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), f"quelmar: standard input, {place}\n")


class BoundedScriptTest(unittest.TestCase):
    """A script that never ends, or that ends at its first byte, is refused without reading on."""

    def run_script(self, command, limit_bytes=None):
        def limit_memory():
            if limit_bytes is not None:
                import resource
                resource.setrlimit(resource.RLIMIT_AS, (limit_bytes, limit_bytes))
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        started = time.monotonic()
        result = subprocess.run(["sh", "-c", command, "sh", binary_path()], capture_output=True, env=environment,
                                timeout=DEADLINE_SECONDS, preexec_fn=limit_memory)
        return result, time.monotonic() - started

    def test_an_untypable_first_byte_ends_the_reading_there(self):
        result, _ = self.run_script('exec "$1" --batch --keys /dev/zero')
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertEqual(result.stderr, b"quelmar: /dev/zero, line 1, column 1: a control character\n")

    def test_a_script_past_64_mib_is_refused(self):
        result, _ = self.run_script('yes W | "$1" --batch --keys')
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertEqual(result.stderr, b"quelmar: standard input, line 33554433, column 1: the script is longer "
                                        b"than 64 MiB, the most a script may hold\n")

    @unittest.skipIf("ASAN_OPTIONS" in os.environ, "AddressSanitizer needs more address space than the limit")
    def test_out_of_memory_ends_with_a_line_and_status_1(self):
        # Too little address space to hold what the script types: the allocation fails inside the run.
        result, _ = self.run_script('yes W | "$1" --batch --keys', limit_bytes=80 * 1024 * 1024)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (1, b"", b"quelmar: out of memory\n"))


class BadInputTest(unittest.TestCase):
    def test_binary_garbage_gives_a_correct_run_or_a_refusal(self):
        garbage = random.Random(18).randbytes(200_000)
        for locale in ("C.UTF-8", "C"):
            with self.subTest(locale=locale):
                result = run_batch("--batch", "--json", keys=garbage, locale=locale)
                self.assertIn(result.returncode, (0, TROUBLED_RUN), result.stderr)
                objects = json_objects(result.stdout)
                self.assertEqual(objects[-1]["type"], "end")
                self.assertEqual(sum(item["type"] == "end" for item in objects), 1)
                script = run_batch("--batch", "--keys", keys=garbage, locale=locale)
                self.assertEqual((script.returncode, script.stdout), (2, b""))
                self.assertRegex(script.stderr.decode(), r"^quelmar: standard input, line \d+, column \d+: [^\n]+\n$")

    def test_a_huge_input_runs_to_its_end(self):
        combinations = 100_000
        script = "50+j25 Enter 75&-100 Enter & Enter\n" * combinations
        result = run_batch("--batch", "--json", "--keys", keys=script.encode())
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        objects = json_objects(result.stdout)
        self.assertEqual(len(objects), 3 * combinations + 5)  # with the three settings and the first block
        self.assertEqual(objects[-2]["label"], "&")
        self.assertEqual(objects[-1], {"key": len(script.replace(" Enter", "\r").replace(" ", "").replace("\n", "")),
                                       "type": "end", "quit": False, "waiting": "prompt"})


class LineReader:
    """Reads a child's output line by line, each within the deadline, without waiting for its end."""

    def __init__(self, stream):
        self.stream = stream
        self.selector = selectors.DefaultSelector()
        self.selector.register(stream, selectors.EVENT_READ)
        self.buffered = b""

    def next_line(self):
        deadline = time.monotonic() + DEADLINE_SECONDS
        while b"\n" not in self.buffered:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not self.selector.select(remaining):
                raise AssertionError(f"no line within {DEADLINE_SECONDS} s; so far {self.buffered!r}")
            chunk = os.read(self.stream.fileno(), 65536)
            if not chunk:
                raise AssertionError(f"the output ended; so far {self.buffered!r}")
            self.buffered += chunk
        line, self.buffered = self.buffered.split(b"\n", 1)
        return line.decode()


class OutputAsItHappensTest(unittest.TestCase):
    """A reader sees each object, and each screen, while the writer of the keys still holds the FIFO open."""

    def start(self, *options):
        directory = tempfile.mkdtemp(prefix="quelmar-fifo-")
        self.addCleanup(shutil.rmtree, directory)
        fifo = os.path.join(directory, "keys")
        os.mkfifo(fifo)
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        child = subprocess.Popen([binary_path(), "--batch", *options, fifo], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, env=environment)
        self.addCleanup(child.stderr.close)
        self.addCleanup(child.stdout.close)
        keys = open(fifo, "wb", buffering=0)  # blocks until the program has opened it
        return child, keys, LineReader(child.stdout)

    def test_json_objects_come_before_the_keys_end(self):
        child, keys, reader = self.start("--json")
        start = [json.loads(reader.next_line()) for _ in range(4)]  # the three settings and the first block
        self.assertEqual([(o["key"], o["type"]) for o in start], [(0, "setting")] * 3 + [(0, "tape")])
        keys.write(b"50+j25\r")
        block = json.loads(reader.next_line())
        self.assertEqual((block["key"], block["x"]["resistanceOhm"]), (7, 50))
        keys.write(b"W")
        self.assertEqual(json.loads(reader.next_line())["command"], "W")
        keys.close()
        self.assertEqual(json.loads(reader.next_line())["type"], "end")
        self.assertEqual(child.wait(timeout=DEADLINE_SECONDS), 0)

    def test_every_screen_comes_before_the_keys_end(self):
        child, keys, reader = self.start("--every-screen")
        self.assertEqual(reader.next_line(), "--- waiting for key 1, cursor at row 23 column 21 ---")
        screen = [reader.next_line() for _ in range(25)]
        self.assertTrue(screen[24].startswith("F=   1.000 Hz"))
        keys.write(b"E")
        self.assertEqual(reader.next_line(), "--- waiting for key 2, cursor at row 23 column 21 ---")
        self.assertIn("E                  Y", [reader.next_line() for _ in range(25)][19])
        keys.close()
        self.assertEqual(reader.next_line(), "--- the keys have run out: the screen above is the last ---")
        self.assertEqual(child.wait(timeout=DEADLINE_SECONDS), 0)


class ManualTest(unittest.TestCase):
    def manual_text(self):
        with open(MANUAL, encoding="ascii") as file:
            return file.read()

    def test_the_worked_shell_script_prints_what_the_manual_shows(self):
        text = self.manual_text()
        script = re.search(r"\n    (#!/bin/sh\n(?:    .*\n)+)\n", text).group(1).replace("\n    ", "\n")
        printed = re.search(r"\n    \$ sh vswr-band.sh\n((?:    .*\n)+)", text).group(1).replace("    ", "")
        environment = dict(os.environ, LC_ALL="C", PATH=os.path.dirname(binary_path()) + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["sh", "-c", script], capture_output=True, env=environment, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(), printed)

    def test_every_option_has_its_line_in_help_the_manual_page_and_the_batch_section(self):
        help_text = subprocess.run([binary_path(), "--help"], capture_output=True, timeout=60, check=True).stdout.decode()
        options = re.findall(r"^  (--[a-z0-9-]+)", help_text, re.MULTILINE)
        self.assertIn("--json", options)
        # Every line fits 80 columns, but for a path of the clone the help names on a line of its own.
        self.assertTrue(all(len(line) <= 80 or line.startswith("  /") for line in help_text.split("\n")), help_text)
        batch_section = re.search(r"\n11\. BATCH MODE.*?\n12\. ", self.manual_text(), re.DOTALL).group(0)
        with open(MAN_PAGE, encoding="utf-8") as file:
            man_page = file.read()
        for option in options:
            with self.subTest(option=option):
                self.assertRegex(batch_section, rf"\n    {option}\b")
                self.assertIn(".B " + option.replace("-", "\\-"), man_page.replace(".BR ", ".B "))


if __name__ == "__main__":
    unittest.main()

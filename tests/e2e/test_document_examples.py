"""The shell examples of the documents, run as a reader would run them: the README's shell blocks, the
manual page's examples and the "$ " command lines of the user manual QUELMAR.TXT, each through sh with
the program under test on PATH (./quelmar, the README's set-up script, stands for it too), in the C
locale, and their output checked against what the document shows or says. Every example must be either
run here or named with the test that runs it or the reason it cannot run unattended, so that a new
example is not left unchecked."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import binary_path  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as file:
        return file.read()


class ShellRun:
    """A scratch directory with the example file and a key file, where the documents' commands run."""

    def __init__(self, test):
        self.directory = tempfile.mkdtemp(prefix="quelmar-documents-")
        test.addCleanup(shutil.rmtree, self.directory)
        os.symlink(os.path.join(ROOT, "examples"), os.path.join(self.directory, "examples"))
        # "The same keys kept in a file, one step a line": the keys of the manual's Example 25.
        with open(os.path.join(self.directory, "load.keys"), "w") as keys:
            keys.write("F100M\nV0.66\n25+j25\nT100\nW")
        self.environment = dict(os.environ, LC_ALL="C", PATH=os.path.dirname(binary_path()) + os.pathsep + os.environ["PATH"])
        self.environment.pop("TERM", None)

    def run(self, command):
        command = command.replace("./quelmar", "quelmar")
        return subprocess.run(["sh", "-c", command], capture_output=True, env=self.environment, cwd=self.directory,
                              timeout=120)


class ReadmeExamplesTest(unittest.TestCase):
    # Blocks that set up, build, install or measure, by their first line: others' tests run them.
    NOT_RUN_HERE = {
        "./quelmar": "starts the terminal after a build (test_setup_commands, test_terminal)",
        "tests/run-all": "the whole gate, which runs this test",
        "apt-get update": "installs packages as root (test_setup_commands checks the lists)",
        "cmake --preset program && cmake --build --preset program && build/program/quelmar": "a user's build (test_user_build)",
        "cmake --install build/program": "installs as root (test_user_build installs into a scratch prefix)",
        "cmake --preset package -DQUELMAR_PACKAGE_MAINTAINER=\"Your Name <you@example.org>\" &&": "the Debian package (test_package)",
        "tools/compare-screens [--sessions 12] [--keys 40000] [--seed 1] [--new-commands KEYS] OLD_BINARY NEW_BINARY": "compares two builds",
        "tools/stream-latency build/release/quelmar": "a measurement (FIGURES.md)",
        "./quelmar --tape antenna.tape": "starts the terminal (the manual's tape example runs below)",
        "tools/terminal-figures build/release/quelmar": "a measurement (FIGURES.md)",
        "printf '50+j25\\r75&-100\\r+W\\rE%.0s' $(seq 50000) > /tmp/keys.txt": "a timed run (bench/)",
        "./quelmar --batch --load examples/dipole-20m.s1p --match 14.175M --parts E12 --q-l 150 --plot < /dev/null":
            "the walk-through of the manual's section 12.9 (test_networks)",
    }

    def test_every_shell_block_runs_as_the_readme_says(self):
        blocks = re.findall(r"```sh\n(.*?)```", read("README.md"), re.DOTALL)
        run_here = {
            # The screen of 50 + j25 in series with 75 & -j100.
            "printf '50+j25\\r75&-100\\r+' | ./quelmar --batch":
                lambda lines: len(lines) == 25 and "98.000  + -j  11.000" in "\n".join(lines),
            # The VSWR of 25 + j25, the only number.
            "echo 'F 100M Enter 25+j25 Enter W' | ./quelmar --batch --keys --json | jq '.lines[0].vswr? // empty'":
                lambda lines: lines == ["2.618033988749895"],
            # The chart of the manual's section 12.8, which runs the same keys.
            "echo '0+104.316pF Enter & 0+380.753nH Enter +' |": lambda lines: lines == manual_chart(),
        }
        firsts = [block.strip().split("\n")[0].strip() for block in blocks]
        self.assertEqual(set(firsts), set(run_here) | set(self.NOT_RUN_HERE))
        shell = ShellRun(self)
        for first, block in zip(firsts, blocks):
            if first not in run_here:
                continue
            with self.subTest(block=first):
                result = shell.run(block)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                lines = result.stdout.decode("ascii").rstrip("\n").split("\n")
                self.assertTrue(run_here[first](lines), lines)


def manual_chart():
    """The chart that section 12.8 of the manual shows, line by line."""
    found = re.search(r"\n    \$ echo .*\n        quelmar --batch --load .*\n((?: .*\n|\n(?= ))+)", read("QUELMAR.TXT"))
    return found.group(1).rstrip("\n").split("\n")


class ManPageExamplesTest(unittest.TestCase):
    def examples(self):
        page = read("man/quelmar.1.in")
        block = re.search(r"\nExamples:\n\.PP\n\.RS\n\.EX\n(.*?)\n\.EE\n", page, re.DOTALL).group(1)
        text = block.replace("\\(aq", "'").replace("\\-", "-").replace("\\e", "\\")
        return re.split(r"(?<!\|)\n", text)  # a line that ends in a pipe goes on on the next

    def test_each_example_prints_what_it_is_for(self):
        shell = ShellRun(self)
        examples = self.examples()
        expected = {
            # The screen of two impedances in series.
            "printf '50+j25\\r75&-100\\r+' | quelmar --batch": lambda lines: len(lines) == 25,
            # The last line of the screen is W's result.
            "printf 'F100M\\nV0.66\\n25+j25\\nT100\\nW' | quelmar --batch | tail -n 1":
                lambda lines: lines[0].startswith("For Z0= 50O: VSWR =  2.62  Return loss =  7.0dB"),
            # Only the marker lines.
            "quelmar --batch --every-screen load.keys | grep '^---'":
                lambda lines: lines[-1].startswith("--- the keys have run out") and all(l.startswith("---") for l in lines),
            # A filter on the command finds W's read-out alone, and so one number.
            "echo 'F 100M Enter 25+j25 Enter W' | quelmar --batch --keys --json |\n  jq 'select(.command == \"W\") | .lines[0].vswr'":
                lambda lines: lines == ["2.618033988749895"],
        }
        not_run = {"quelmar --tape antenna.tape": "starts the terminal"}
        self.assertEqual(set(examples), set(expected) | set(not_run))
        for command, check in expected.items():
            with self.subTest(command=command):
                result = shell.run(command)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                lines = result.stdout.decode("ascii").rstrip("\n").split("\n")
                self.assertTrue(check(lines), lines)


class ManualExamplesTest(unittest.TestCase):
    """The "$ " command lines of QUELMAR.TXT; its keys-and-screens examples are test_manual_examples'."""

    # Run by other tests, which compare their output with the manual's.
    RUN_ELSEWHERE = {
        "sh vswr-band.sh": "test_batch_scripting (the worked shell script)",
        "echo '0+104.316pF Enter & 0+380.753nH Enter +' |": "test_band (the model antenna's chart)",
        "quelmar --batch --load examples/dipole-20m.s1p --match 14.175M \\": "test_networks (the walk-through)",
        "quelmar --batch --load examples/dipole-20m.s1p --plot \\": "test_networks (the network pinned)",
        "quelmar --batch --load antenna.s1p --json \\": "a form for the user's own file (test_networks runs it on the model)",
        "mkfifo keys": "test_batch_scripting (output as it happens, through a FIFO)",
        "quelmar --batch --json < keys &": "the same",
        "exec 3> keys            # keep the FIFO open while keys are sent": "the same",
        "printf '50+j25\\r' >&3   # the tape block comes at once": "the same",
        "printf 'W' >&3          # then the read-out of W": "the same",
        "exec 3>&-               # the end of the keys: the last object": "the same",
    }

    def shown_after(self, command):
        """The command's line in the manual and the indented lines that follow it, up to the next paragraph."""
        text = read("QUELMAR.TXT")
        found = re.search(r"\n    \$ " + re.escape(command) + r"\n((?:    .*\n|\n)*?)(?=\S|\n\S)", text)
        self.assertIsNotNone(found, command)
        return [line[4:] for line in found.group(1).rstrip("\n").split("\n")]

    def test_every_command_line_is_run(self):
        commands = re.findall(r"\n    \$ (.*)", read("QUELMAR.TXT"))
        run_here = {"quelmar --tape antenna.tape", "cat antenna.tape",
                    "printf '50+j25\\r75&-100\\r+' | quelmar --batch | tail -n 9 | head -n 5",
                    "printf 'F100M\\nV0.66\\n25+j25\\nT100\\nW' | quelmar --batch | tail -n 1",
                    "quelmar --batch --every-screen load.keys | grep -e '^---' -e 'VSWR'"}
        self.assertEqual(set(commands), run_here | set(self.RUN_ELSEWHERE))

    def test_the_screens_of_section_11(self):
        shell = ShellRun(self)
        command = "printf '50+j25\\r75&-100\\r+' | quelmar --batch | tail -n 9 | head -n 5"
        result = shell.run(command)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode("ascii").rstrip("\n").split("\n"), self.shown_after(command))

        result = shell.run("printf 'F100M\\nV0.66\\n25+j25\\nT100\\nW' | quelmar --batch | tail -n 1")
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.decode("ascii").startswith("For Z0= 50O: VSWR =  2.62  Return loss =  7.0dB"))

        result = shell.run("quelmar --batch --every-screen load.keys | grep -e '^---' -e 'VSWR'")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode("ascii").rstrip("\n").split("\n")
        self.assertTrue(all(line.startswith("---") or "VSWR" in line for line in lines), lines)
        self.assertIn("VSWR =  2.62", lines[-2])  # the screen after W, then the end of the keys

    def test_the_tape_log_of_section_2(self):
        # The keys the example types in the terminal, typed here through --batch, which writes the same log.
        text = read("QUELMAR.TXT")
        keys = re.search(r"\n    \$ quelmar --tape antenna.tape\n    keys  (.*)\n", text).group(1)
        shell = ShellRun(self)
        result = shell.run(f"echo '{keys}' | quelmar --batch --keys --tape antenna.tape > /dev/null && cat antenna.tape")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        written = result.stdout.decode("ascii").rstrip("\n").split("\n")
        shown = self.shown_after("cat antenna.tape")
        shown = shown[:shown.index("")] if "" in shown else shown
        # The header holds the time of the run.
        self.assertRegex(written[0], r"^QUELMAR \S+ tape \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}  ")
        self.assertEqual(written[0].split("  ", 1)[1], shown[0].split("  ", 1)[1])
        self.assertEqual(written[1:], shown[1:])

    def test_the_speed_of_light_that_l_uses(self):
        text = read("QUELMAR.TXT")
        light = int(re.search(r"c = (\d+) mm/s", text).group(1))
        stated = re.search(r"JSON gives ([\d.]+) mm for \+j50 at 100 MHz", text).group(1)
        result = ShellRun(self).run("echo 'F 100M Enter 0+j50 Enter L' | quelmar --batch --keys --json")
        length = [json.loads(line)["lengthMm"] for line in result.stdout.decode().splitlines() if '"command":"L"' in line]
        self.assertEqual(length, [float(stated)])
        self.assertAlmostEqual(length[0], light / 8 / 1e8, delta=1e-9)  # an eighth of a wave: 45 of 360 degrees


if __name__ == "__main__":
    unittest.main()

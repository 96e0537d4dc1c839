"""The command line, without a terminal: --help and --version answer on standard output with status 0,
anything else is refused with status 2 and one line on standard error; no option starts the calculator,
which then needs a terminal.

QUELMAR_VERSION is the project's version and QUELMAR_MANUAL the path of the installed user manual."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import binary_path  # noqa: E402

MAN_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "man", "quelmar.1.in")


def run(*arguments, stdout=subprocess.PIPE):
    # No terminal anywhere: standard input is empty, the outputs are pipes.
    return subprocess.run([binary_path(), *arguments], stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=60)


class CommandLineTest(unittest.TestCase):
    def test_help_tells_what_the_program_is_its_options_and_the_manual(self):
        result = run("--help")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        help_text = result.stdout.decode()
        for option in ("--help", "--version"):
            self.assertIn(option, help_text)
        # Run from the build tree, it names the clone's own manual and the page built beside it.
        source = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
        build = os.path.dirname(os.path.realpath(binary_path()))
        self.assertIn(f"The user manual is this clone's\n  {source}/QUELMAR.TXT\nand its manual page, which man -l "
                      f"shows,\n  {build}/quelmar.1.gz\n", help_text)
        self.assertTrue(os.path.isfile(os.path.join(build, "quelmar.1.gz")))

    def test_help_shows_the_synopsis_of_the_manual_page(self):
        with open(MAN_PAGE) as page:
            source = page.read()
        synopsis = source[source.index(".SH SYNOPSIS\n"):source.index(".SH DESCRIPTION")].split("\n")[1:-1]
        # One form between two .br; .B writes its words apart, .RB and .RI join theirs in alternating fonts.
        forms = [""]
        for line in synopsis:
            macro, *words = line.split()
            if macro == ".br":
                forms.append("")
            else:
                text = (" " if macro == ".B" else "").join(words).replace("\\-", "-")
                forms[-1] = f"{forms[-1]} {text}".strip()
        usage = run("--help").stdout.decode().split("\n\n")[0].split("\n")
        self.assertEqual([line[len("Usage: "):].strip() for line in usage], [form.replace("file", "FILE") for form in forms])

    def test_help_lists_every_option_with_its_description_in_one_column(self):
        lines = run("--help").stdout.decode().splitlines()
        options = [re.fullmatch(r"  (--\S+(?: \S+)?)( {2,})(\S.*)", line) for line in lines]
        options = [match for match in options if match]
        self.assertEqual([match.group(1).split()[0] for match in options],
                         ["--help", "--version", "--batch", "--every-screen", "--json", "--keys", "--tape", "--freq",
                          "--z0", "--vf", "--sweep", "--load", "--touchstone", "--plot", "--svg", "--csv", "--network",
                          "--match", "--parts", "--q-l", "--q-c"])
        columns = {match.start(3) for match in options}
        self.assertEqual(len(columns), 1, "\n".join(lines))
        self.assertEqual(min(len(match.group(2)) for match in options), 2, "two blanks after the widest option")

    def test_version_is_the_project_version(self):
        result = run("--version")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(), f"quelmar {os.environ['QUELMAR_VERSION']}\n")

    def test_unknown_options_and_arguments_are_refused_with_status_2(self):
        for arguments, named in [
            (["--bogus"], "--bogus"),
            (["notes.txt"], "notes.txt"),
            (["--help", "-x"], "-x"),
            (["-"], "'-'"),
        ]:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                lines = result.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("quelmar: "), lines[0])
                self.assertIn(named, lines[0])
                self.assertIn("--help", lines[0])

    def test_without_options_the_calculator_needs_a_terminal(self):
        result = run()
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertIn(b"not a terminal", result.stderr)

    def test_help_that_cannot_be_written_ends_with_status_1(self):
        with open("/dev/full", "wb") as full:
            result = run("--help", stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.startswith(b"quelmar: standard output"), result.stderr)


if __name__ == "__main__":
    unittest.main()

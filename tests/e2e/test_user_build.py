"""A user's build as the README gives it, with only the run-time build packages: the program preset
configured with GoogleTest and Google Benchmark made unfindable, built and installed into a scratch
prefix. It builds the program and its documents and nothing of the tests, and what it installs names
the installed user manual and the project's version.

QUELMAR_CMAKE names the cmake program and QUELMAR_VERSION the project's version."""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# 2026-01-01 00:00 UTC: the date of a reproducible build.
SOURCE_DATE_EPOCH = "1767225600"
SOURCE_DATE = "2026-01-01"


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=280, **options).stdout


class UserBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.workdir = tempfile.mkdtemp(prefix="quelmar-user-build-")
        cls.build = os.path.join(cls.workdir, "build")
        cls.prefix = os.path.join(cls.workdir, "prefix")
        cmake = os.environ["QUELMAR_CMAKE"]
        run(cmake, "-S", SOURCE_DIR, "--preset", "program", "-B", cls.build, f"-DCMAKE_INSTALL_PREFIX={cls.prefix}",
            "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON",
            env=dict(os.environ, SOURCE_DATE_EPOCH=SOURCE_DATE_EPOCH))
        cls.build_output = run(cmake, "--build", cls.build, "--parallel", "4")
        cls.targets = run(cmake, "--build", cls.build, "--target", "help")
        run(cmake, "--install", cls.build)
        cls.manual = os.path.join(cls.prefix, "share", "doc", "quelmar", "QUELMAR.TXT")
        cls.program = os.path.join(cls.prefix, "bin", "quelmar")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def test_builds_the_program_without_a_warning_and_no_test(self):
        self.assertNotIn("warning", self.build_output)
        self.assertIn("quelmar", self.targets.split())
        for test_target in ("quelmar_tests", "quelmar_soak", "quelmar_bench"):
            self.assertNotIn(test_target, self.targets)

    def test_installed_program_names_its_version_and_the_installed_manual(self):
        self.assertEqual(run(self.program, "--version"), f"quelmar {os.environ['QUELMAR_VERSION']}\n")
        self.assertIn(self.manual, run(self.program, "--help"))
        with open(self.manual, "rb") as installed, open(os.path.join(SOURCE_DIR, "QUELMAR.TXT"), "rb") as source:
            self.assertEqual(installed.read(), source.read())

    def test_installed_manual_page_names_the_installed_manual_the_version_and_the_build_date(self):
        with gzip.open(os.path.join(self.prefix, "share", "man", "man1", "quelmar.1.gz"), "rt") as page:
            text = page.read()
        title = re.match(r'\.TH QUELMAR 1 (\S+) "QUELMAR (\S+)"', text)
        self.assertIsNotNone(title, text[:200])
        self.assertEqual(title.groups(), (SOURCE_DATE, os.environ["QUELMAR_VERSION"]))
        files_section = text[text.index(".SH FILES"):]
        self.assertIn(self.manual, files_section)
        self.assertNotIn("/usr/share/doc", text)
        self.assertNotIn("@", text, "a placeholder was left in the page")

    def test_installs_the_licence_and_the_changes(self):
        documents = os.path.dirname(self.manual)
        with open(os.path.join(documents, "copyright")) as copyright_file:
            self.assertIn("License: Expat", copyright_file.read())
        with gzip.open(os.path.join(documents, "changelog.gz"), "rt") as changelog:
            self.assertTrue(changelog.readline().startswith(f"quelmar ({os.environ['QUELMAR_VERSION']})"))


if __name__ == "__main__":
    unittest.main()

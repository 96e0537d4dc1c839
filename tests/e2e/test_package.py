"""The Debian package as the README makes it: the package preset configured with a maintainer, built
and packed by CPack in a temporary directory. What the package holds, what it depends on, that lintian
finds nothing to warn about, and that the program taken out of it starts in a real terminal and quits.
Also this build tree's manual page, which groff must format without a warning.

QUELMAR_CMAKE and QUELMAR_CPACK name the cmake and cpack programs, QUELMAR_VERSION the project's
version and QUELMAR_MAN_PAGE this build tree's manual page.
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tmux_session import TmuxSession  # noqa: E402

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MANUAL = os.path.join(SOURCE_DIR, "QUELMAR.TXT")
LICENCE = os.path.join(SOURCE_DIR, "LICENSE")
SCHEMA = os.path.join(SOURCE_DIR, "schema", "quelmar.schema.json")

INSTALLED_PROGRAM = "usr/bin/quelmar"
INSTALLED_MANUAL = "usr/share/doc/quelmar/QUELMAR.TXT"
INSTALLED_MAN_PAGE = "usr/share/man/man1/quelmar.1.gz"
INSTALLED_COPYRIGHT = "usr/share/doc/quelmar/copyright"
INSTALLED_CHANGELOG = "usr/share/doc/quelmar/changelog.gz"
INSTALLED_EXAMPLE = "usr/share/doc/quelmar/examples/dipole-20m.s1p"
INSTALLED_SCHEMA = "usr/share/doc/quelmar/quelmar.schema.json"
INSTALLED_SMITH_CHART = "usr/share/doc/quelmar/examples/dipole-20m-smith.txt"

MAINTAINER = "QUELMAR package test <quelmar-test@example.org>"


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=240, **options).stdout


def read(path, mode="rb"):
    with open(path, mode) as file:
        return file.read()


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.workdir = tempfile.mkdtemp(prefix="quelmar-package-")
        build = os.path.join(cls.workdir, "build")
        cmake = os.environ["QUELMAR_CMAKE"]
        run(cmake, "-S", SOURCE_DIR, "--preset", "package", "-B", build, f"-DQUELMAR_PACKAGE_MAINTAINER={MAINTAINER}")
        run(cmake, "--build", build, "--parallel", "4")
        packages_dir = os.path.join(cls.workdir, "packages")
        run(os.environ["QUELMAR_CPACK"], "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
            "-B", packages_dir)
        packages = [name for name in os.listdir(packages_dir) if name.endswith(".deb")]
        assert len(packages) == 1, packages
        cls.package_name = packages[0]
        cls.package = os.path.join(packages_dir, cls.package_name)
        cls.root = os.path.join(cls.workdir, "extracted")
        run("dpkg-deb", "--extract", cls.package, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "--field", self.package, name).strip()

    def extracted(self, path, mode="rb"):
        return read(os.path.join(self.root, path), mode)

    def test_file_name_version_and_maintainer(self):
        version, architecture = self.field("Version"), self.field("Architecture")
        self.assertEqual(self.package_name, f"quelmar_{version}_{architecture}.deb")
        self.assertEqual(architecture, run("dpkg", "--print-architecture").strip())
        self.assertEqual(version, os.environ["QUELMAR_VERSION"])
        self.assertEqual(self.field("Maintainer"), MAINTAINER)

    def test_holds_the_program_and_its_documents(self):
        listing = run("dpkg-deb", "--contents", self.package)
        files = {line.split()[-1].removeprefix("./") for line in listing.splitlines() if line.startswith("-")}
        self.assertEqual(files, {INSTALLED_PROGRAM, INSTALLED_MANUAL, INSTALLED_MAN_PAGE, INSTALLED_COPYRIGHT,
                                 INSTALLED_CHANGELOG, INSTALLED_EXAMPLE, INSTALLED_SCHEMA, INSTALLED_SMITH_CHART})
        program_line = next(line for line in listing.splitlines() if line.endswith(INSTALLED_PROGRAM))
        self.assertTrue(program_line.startswith("-rwxr-xr-x root/root"), program_line)

    def test_depends_on_the_wide_character_curses_library(self):
        self.assertIn("libncursesw6", self.field("Depends"))

    def test_manual_and_manual_page_name_where_the_package_puts_them(self):
        self.assertEqual(self.extracted(INSTALLED_MANUAL), read(MANUAL))
        self.assertEqual(self.extracted(INSTALLED_SCHEMA), read(SCHEMA))
        page = gzip.decompress(self.extracted(INSTALLED_MAN_PAGE)).decode()
        self.assertIn(f"/{INSTALLED_MANUAL}", page[page.index(".SH FILES"):])
        self.assertIn(f"/{INSTALLED_MANUAL}", run(os.path.join(self.root, INSTALLED_PROGRAM), "--help"))

    def test_copyright_is_machine_readable_and_holds_the_licence(self):
        copyright_text = self.extracted(INSTALLED_COPYRIGHT, "r")
        self.assertTrue(copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        licence_lines = [line.strip() for line in read(LICENCE, "r").splitlines() if line.strip()]
        copyright_lines = [line.strip() for line in copyright_text.splitlines()]
        for line in licence_lines:
            self.assertIn(line, copyright_lines)

    def test_changelog_is_this_version_by_the_maintainer(self):
        lines = gzip.decompress(self.extracted(INSTALLED_CHANGELOG)).decode().splitlines()
        self.assertTrue(lines[0].startswith(f"quelmar ({os.environ['QUELMAR_VERSION']}) "), lines[0])
        self.assertTrue(lines[-1].startswith(f" -- {MAINTAINER}  "), lines[-1])

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(["lintian", "--fail-on", "error,warning", self.package], capture_output=True,
                                text=True, timeout=280)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual([line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")], [])

    def test_extracted_program_shows_the_help_screen_and_quits(self):
        os.environ["QUELMAR_BINARY"] = os.path.join(self.root, INSTALLED_PROGRAM)
        with TmuxSession() as session:
            session.wait_for_text(" QUELMAR COMMAND MENU ", row=2)
            session.wait_for_text("see QUELMAR.TXT for more information", row=24)
            session.send_keys("Enter")
            session.wait_for_text("Help  Esc", row=25)
            session.send_keys("Escape")
            session.wait_for_text("Quit?  Press Y to confirm.", row=25)
            session.send_keys("Y")
            self.assertEqual(session.wait_for_exit(), 0)


class ManualPageTest(unittest.TestCase):
    page = os.environ["QUELMAR_MAN_PAGE"]

    @unittest.skipUnless(shutil.which("groff"), "groff is not installed")
    def test_formats_without_warnings(self):
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", self.page], capture_output=True,
                                text=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    @unittest.skipUnless(shutil.which("man"), "man is not installed")
    def test_man_shows_every_section(self):
        page = run("man", "-l", self.page, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "KEYS", "EXIT STATUS", "ENVIRONMENT",
                        "OPTIONS", "FILES", "SEE ALSO"):
            self.assertIn(f"\n{section}\n", page)


if __name__ == "__main__":
    unittest.main()

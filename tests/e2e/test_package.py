"""The Debian package that CPack builds from this build tree: what it holds, what it depends on, and
that the program taken out of it starts in a real terminal and quits. Also the manual page, which
groff must format without a warning.

QUELMAR_CPACK names the cpack program and QUELMAR_CPACK_CONFIG the build tree's CPackConfig.cmake;
the package is built into a temporary directory, so the build tree gets no package files.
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

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MANUAL = os.path.join(SOURCE_DIR, "QUELMAR.TXT")
MAN_PAGE = os.path.join(SOURCE_DIR, "man", "quelmar.1")

INSTALLED_PROGRAM = "usr/bin/quelmar"
INSTALLED_MANUAL = "usr/share/doc/quelmar/QUELMAR.TXT"
INSTALLED_MAN_PAGE = "usr/share/man/man1/quelmar.1.gz"


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=240, **options).stdout


def read(path, mode="rb"):
    with open(path, mode) as file:
        return file.read()


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.workdir = tempfile.mkdtemp(prefix="quelmar-package-")
        run(os.environ["QUELMAR_CPACK"], "-G", "DEB", "--config", os.environ["QUELMAR_CPACK_CONFIG"], "-B", cls.workdir)
        packages = [name for name in os.listdir(cls.workdir) if name.endswith(".deb")]
        assert len(packages) == 1, packages
        cls.package_name = packages[0]
        cls.package = os.path.join(cls.workdir, cls.package_name)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "--field", self.package, name).strip()

    def test_file_name_follows_debian_rules(self):
        version, architecture = self.field("Version"), self.field("Architecture")
        self.assertEqual(self.package_name, f"quelmar_{version}_{architecture}.deb")
        self.assertEqual(architecture, run("dpkg", "--print-architecture").strip())

    def test_holds_the_program_the_manual_and_the_manual_page(self):
        listing = run("dpkg-deb", "--contents", self.package)
        files = {line.split()[-1].removeprefix("./") for line in listing.splitlines() if line.startswith("-")}
        self.assertEqual(files, {INSTALLED_PROGRAM, INSTALLED_MANUAL, INSTALLED_MAN_PAGE})
        program_line = next(line for line in listing.splitlines() if line.endswith(INSTALLED_PROGRAM))
        self.assertTrue(program_line.startswith("-rwxr-xr-x root/root"), program_line)

    def test_depends_on_the_wide_character_curses_library(self):
        self.assertIn("libncursesw6", self.field("Depends"))

    def test_extracted_files_are_those_of_the_source_tree(self):
        root = os.path.join(self.workdir, "extracted-files")
        run("dpkg-deb", "--extract", self.package, root)
        self.assertEqual(read(os.path.join(root, INSTALLED_MANUAL)), read(MANUAL))
        self.assertEqual(gzip.decompress(read(os.path.join(root, INSTALLED_MAN_PAGE))), read(MAN_PAGE))

    def test_extracted_program_shows_the_help_screen_and_quits(self):
        root = os.path.join(self.workdir, "extracted-program")
        run("dpkg-deb", "--extract", self.package, root)
        os.environ["QUELMAR_BINARY"] = os.path.join(root, INSTALLED_PROGRAM)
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
    @unittest.skipUnless(shutil.which("groff"), "groff is not installed")
    def test_formats_without_warnings(self):
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", MAN_PAGE], capture_output=True,
                                text=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    @unittest.skipUnless(shutil.which("man"), "man is not installed")
    def test_man_shows_every_section(self):
        page = run("man", "-l", MAN_PAGE, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "KEYS", "EXIT STATUS", "ENVIRONMENT",
                        "FILES", "SEE ALSO"):
            self.assertIn(f"\n{section}\n", page)
        self.assertIn("/usr/share/doc/quelmar/QUELMAR.TXT", page)


if __name__ == "__main__":
    unittest.main()

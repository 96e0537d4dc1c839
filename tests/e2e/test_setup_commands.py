"""The two set-up commands of the README, ./quelmar and tests/run-all, and what they share: the package lists
of tools/debian-packages, which the README repeats for those who install by hand, and tools/install-packages,
which installs what is missing.

The package tools of the machine are stood in for by scripts in front of PATH: dpkg-query reports the
packages of QUELMAR_INSTALLED as installed, and apt-get, sudo and id record how they were called."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
INSTALL_PACKAGES = os.path.join(SOURCE_DIR, "tools", "install-packages")

STUBS = {
    "dpkg-query": '''#!/bin/sh
for package; do :; done
case " $QUELMAR_INSTALLED " in *" $package "*) printf 'install ok installed' ;; *) exit 1 ;; esac
''',
    "apt-get": '''#!/bin/sh
echo "apt-get $* <$(cat)>" >> "$QUELMAR_CALLS"
''',
    "sudo": '''#!/bin/sh
echo "sudo" >> "$QUELMAR_CALLS"
exec "$@"
''',
    "id": '''#!/bin/sh
echo "$QUELMAR_USER_ID"
''',
}


def package_lists():
    with open(os.path.join(SOURCE_DIR, "tools", "debian-packages")) as lists:
        return dict(line.split(":", 1) for line in lists.read().splitlines() if line and not line.startswith("#"))


RUN_PACKAGES = package_lists()["run"].split()
TEST_PACKAGES = package_lists()["test"].split()


class PackageListsTest(unittest.TestCase):
    def test_the_readme_names_the_packages_of_the_lists(self):
        with open(os.path.join(SOURCE_DIR, "README.md")) as readme:
            text = readme.read()
        self.assertIn(f"- to build and run: `{' '.join(RUN_PACKAGES)}`", text)
        listed = re.search(r"- to run the tests as well: `([^`]*)`", text)
        self.assertEqual(listed.group(1).split(), TEST_PACKAGES)
        install_line = re.search(r"^apt-get install (.*?)\n```", text, re.MULTILINE | re.DOTALL)
        self.assertEqual(install_line.group(1).replace("\\\n", " ").split(), RUN_PACKAGES + TEST_PACKAGES)


class StubbedMachine:
    """Stubs of the package tools, and the record of their calls. An isolated machine has nothing else on its
    PATH but the few tools tools/install-packages uses, so that only a stub of sudo can be found; otherwise
    the stubs stand in front of the PATH of this machine."""

    TOOLS = ("bash", "cat", "dirname", "env", "grep")

    def __init__(self, directory, installed=(), user_id=0, with_sudo=True, isolated=True):
        self.bin = os.path.join(directory, "bin")
        os.makedirs(self.bin)
        for name, script in STUBS.items():
            if name == "sudo" and not with_sudo:
                continue
            path = os.path.join(self.bin, name)
            with open(path, "w") as stub:
                stub.write(script)
            os.chmod(path, 0o755)
        if isolated:
            for tool in self.TOOLS:
                os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        self.calls = os.path.join(directory, "calls")
        path = self.bin if isolated else f"{self.bin}:{os.environ['PATH']}"
        self.environment = dict(os.environ, PATH=path, QUELMAR_CALLS=self.calls,
                                QUELMAR_INSTALLED=" ".join(installed), QUELMAR_USER_ID=str(user_id))

    def run(self, command, stdin=b"keys for the program"):
        return subprocess.run(command, input=stdin, capture_output=True, env=self.environment, timeout=280)

    def recorded(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()


class InstallPackagesTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="quelmar-setup-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)

    def install(self, lists, **machine):
        machine = StubbedMachine(tempfile.mkdtemp(dir=self.directory), **machine)
        return machine.run([INSTALL_PACKAGES, *lists]), machine.recorded()

    def test_installs_nothing_when_every_package_is_there(self):
        result, calls = self.install(["run", "test"], installed=RUN_PACKAGES + TEST_PACKAGES)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        self.assertEqual(calls, [])

    def test_installs_only_the_missing_packages_of_the_lists_asked_for(self):
        result, calls = self.install(["run"], installed=["make", "cmake"])
        self.assertEqual((result.returncode, result.stdout), (0, b""))
        self.assertIn("g++ libncurses-dev", result.stderr.decode())
        # The keys on standard input are left alone: apt-get reads nothing.
        self.assertEqual(calls, ["apt-get update <>",
                                 "apt-get install -y --no-install-recommends g++ libncurses-dev <>"])

        result, calls = self.install(["run", "test"], installed=RUN_PACKAGES)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(calls[1], "apt-get install -y --no-install-recommends " + " ".join(TEST_PACKAGES) + " <>")

    def test_another_user_is_told_why_before_sudo(self):
        result, calls = self.install(["run"], user_id=1000)
        self.assertEqual((result.returncode, result.stdout), (0, b""))
        said = result.stderr.decode()
        self.assertIn(" ".join(RUN_PACKAGES), said)
        self.assertIn("sudo", said)
        self.assertEqual(calls, ["sudo", "apt-get update <>", "sudo",
                                 "apt-get install -y --no-install-recommends " + " ".join(RUN_PACKAGES) + " <>"])

    def test_another_user_without_sudo_is_told_what_to_install(self):
        result, calls = self.install(["run"], installed=["g++", "make", "cmake"], user_id=1000, with_sudo=False)
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertIn("apt-get update && apt-get install libncurses-dev", result.stderr.decode())
        self.assertEqual(calls, [])

    def test_a_user_whom_sudo_refuses_is_told_what_to_install(self):
        machine = StubbedMachine(tempfile.mkdtemp(dir=self.directory), installed=["g++", "make", "cmake"],
                                 user_id=1000)
        with open(os.path.join(machine.bin, "sudo"), "w") as stub:
            stub.write('#!/bin/sh\necho "sudo" >> "$QUELMAR_CALLS"\n'
                       'echo "user is not in the sudoers file." >&2\nexit 1\n')
        result = machine.run([INSTALL_PACKAGES, "run"])
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        said = result.stderr.decode()
        self.assertIn("user is not in the sudoers file.", said)  # sudo's own words, then what to do
        self.assertTrue(said.rstrip().endswith("apt-get update && apt-get install libncurses-dev"), said)
        self.assertEqual(machine.recorded(), ["sudo"])

    def test_a_list_that_does_not_exist(self):
        result, calls = self.install(["tset"])
        self.assertEqual(result.returncode, 2)
        self.assertIn("'tset'", result.stderr.decode())
        self.assertEqual(calls, [])


class StartCommandTest(unittest.TestCase):
    """./quelmar in a copy of the source tree: it builds the program preset there and starts the program with
    its arguments, standard input and standard output; run again, it rebuilds only what changed."""

    KEYS = b"50+j25\r75&-100\r+"

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix="quelmar-start-")
        cls.tree = os.path.join(cls.directory, "quelmar")
        shutil.copytree(SOURCE_DIR, cls.tree, ignore=shutil.ignore_patterns("build", ".git", "__pycache__", "Testing"))
        cls.machine = StubbedMachine(cls.directory, installed=RUN_PACKAGES, isolated=False)
        cls.machine.environment["LC_ALL"] = "C.UTF-8"
        cls.start = os.path.join(cls.tree, "quelmar")
        cls.first = cls.machine.run([cls.start, "--batch"], stdin=cls.KEYS)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.directory, ignore_errors=True)

    def batch_screen(self):
        """The screen of the keys as the program itself writes it."""
        program = os.path.join(self.tree, "build", "program", "quelmar")
        return subprocess.run([program, "--batch"], input=self.KEYS, capture_output=True, timeout=60,
                              env=self.machine.environment).stdout

    def test_the_first_run_builds_and_starts_the_program_on_its_input(self):
        self.assertEqual(self.first.returncode, 0, self.first.stderr.decode()[-2000:])
        self.assertIn(b"Built target quelmar", self.first.stderr)
        self.assertIn(" 98.000  + -j  11.000", self.first.stdout.decode())
        self.assertEqual(self.first.stdout, self.batch_screen())
        self.assertEqual(self.machine.recorded(), [])

    def test_a_later_run_builds_only_what_changed(self):
        self.assertEqual(self.first.returncode, 0)
        again = self.machine.run([self.start, "--batch"], stdin=self.KEYS)
        self.assertEqual((again.returncode, again.stdout), (0, self.first.stdout))
        self.assertEqual(again.stderr, b"")  # nothing to build: nothing said

        os.utime(os.path.join(self.tree, "src", "text", "fixed_format.cpp"))
        changed = self.machine.run([self.start, "--version"], stdin=b"")
        self.assertEqual(changed.returncode, 0)
        self.assertTrue(changed.stdout.startswith(b"quelmar "), changed.stdout)
        self.assertEqual(re.findall(rb"Building CXX object \S+", changed.stderr),
                         [b"Building CXX object CMakeFiles/quelmar_text.dir/src/text/fixed_format.cpp.o"])
        self.assertIn(b"Built target quelmar\n", changed.stderr)  # the build's own output, whole

    def test_arguments_reach_the_program(self):
        self.assertEqual(self.first.returncode, 0)
        refused = self.machine.run([self.start, "--bogus"], stdin=b"")
        self.assertEqual((refused.returncode, refused.stdout), (2, b""))
        self.assertTrue(refused.stderr.rstrip().endswith(b"quelmar: unknown option '--bogus' (try 'quelmar --help')"))


if __name__ == "__main__":
    unittest.main()

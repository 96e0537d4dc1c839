"""The files of a run across a band as faults meet them: the Touchstone file of the results replaced
whole or left as it was (refused runs, a full disk, a file-size limit, signals mid-sweep, FIFOs), measured
loads that no passive load gives named on standard error, standard output that fails, and settings on the
command line that have no old value to keep."""

import errno
import os
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from batch_run import run_batch  # noqa: E402
from tmux_session import binary_path  # noqa: E402

OLD = b"! the old file, which a failed run must leave as it was\n# Hz S RI R 50\n1000000 0.5 0\n"
DEADLINE = 30  # seconds for what should come at once
S = "0.058823529411764705 0.23529411764705882"  # S of 50+j25 against 50 ohms, as the file holds it


def environment():
    env = dict(os.environ, LC_ALL="C.UTF-8")
    env.pop("TERM", None)
    return env


def size_limit(limit):
    """Starts the child with a file-size limit of `limit` bytes."""
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
    return apply


class ResultFileTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.target = os.path.join(self.folder.name, "results.s1p")

    def names(self):
        return sorted(os.listdir(self.folder.name))

    def run_quelmar(self, *arguments, keys=b"", stdout=subprocess.PIPE, preexec_fn=None):
        return subprocess.run([binary_path(), *arguments], input=keys, stdout=stdout, stderr=subprocess.PIPE,
                              env=environment(), timeout=120, preexec_fn=preexec_fn)

    def test_a_run_that_fails_leaves_the_old_file_or_none(self):
        sweep = ("--batch", "--sweep", "1M:30M:1522", "--keys", "--touchstone")
        with open("/dev/full", "wb") as full:
            cases = [
                # what, arguments (the file last), keys, standard output, limit, status, on standard error
                ("a word of the key script that cannot be typed", sweep, b"W \x01\n", subprocess.PIPE, None, 2,
                 "a control character"),
                ("an unreadable key file", ("--batch", os.path.join(self.folder.name, "none.txt"), "--sweep",
                                            "1M:2M:3", "--touchstone"), b"", subprocess.PIPE, None, 1,
                 "No such file or directory"),
                ("standard output on a full device", sweep, b"50+j25 Enter", full, None, 1,
                 "cannot write to standard output: No space left on device"),
                # The file's lines end at whole points and the limit falls between them: today the file
                # that is cut there reads back as a complete one.
                ("a file-size limit", sweep, b"50+j25 Enter", subprocess.DEVNULL, 4096, 1,
                 "cannot write the Touchstone file " + self.target + ": File too large"),
            ]
            for what, arguments, keys, stdout, limit, status, said in cases:
                for old in (OLD, None):
                    with self.subTest(what, old=bool(old)):
                        if old:
                            with open(self.target, "wb") as file:
                                file.write(old)
                        elif os.path.exists(self.target):
                            os.remove(self.target)
                        result = self.run_quelmar(*arguments, self.target, keys=keys, stdout=stdout,
                                                  preexec_fn=size_limit(limit) if limit else None)
                        self.assertEqual(result.returncode, status, result.stderr)
                        self.assertIn(said, result.stderr.decode())
                        self.assertEqual(self.names(), ["results.s1p"] if old else [])
                        if old:
                            with open(self.target, "rb") as file:
                                self.assertEqual(file.read(), old)

    def test_a_run_that_succeeds_replaces_the_file_whole(self):
        with open(self.target, "wb") as file:
            file.write(OLD * 100)
        os.chmod(self.target, 0o640)
        result = run_batch("--batch", "--sweep", "1M:2M:3", "--keys", "--touchstone", self.target,
                           keys=b"50+j25 Enter")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(self.target) as file:
            lines = file.read().splitlines()
        self.assertEqual(lines[1:], ["# Hz S RI R 50", "1000000 " + S, "1500000 " + S, "2000000 " + S])
        self.assertEqual(os.stat(self.target).st_mode & 0o777, 0o640)
        self.assertEqual(self.names(), ["results.s1p"])

    def test_a_signal_mid_sweep_leaves_the_old_file(self):
        # SIGPIPE as a reader of the output that goes away sends it.
        for ending in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            with self.subTest(signal=ending.name):
                with open(self.target, "wb") as file:
                    file.write(OLD)
                process = subprocess.Popen([binary_path(), "--batch", "--sweep", "1k:1G:100000:log", "--json", "--keys",
                                            "--touchstone", self.target], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, env=environment())
                process.stdin.write(b"50+j25 Enter W")
                process.stdin.close()
                # Mid-sweep: the first point's lines have come, and the pipe, unread, holds the rest back.
                ready, _, _ = select.select([process.stdout], [], [], DEADLINE)
                self.assertTrue(ready, "no output within the deadline")
                self.assertIn(b'"point":1', process.stdout.read1(4096))
                if ending != signal.SIGPIPE:
                    process.send_signal(ending)
                    self.assertEqual(process.wait(timeout=DEADLINE), -ending)
                process.stdout.close()
                self.assertEqual(process.wait(timeout=DEADLINE), -ending)
                process.stderr.close()
                with open(self.target, "rb") as file:
                    self.assertEqual(file.read(), OLD)
                self.assertEqual(self.names(), ["results.s1p"])

    def test_a_fifo_without_a_reader_is_refused_at_once_and_one_with_a_reader_gets_the_whole_file(self):
        fifo = os.path.join(self.folder.name, "fifo")
        os.mkfifo(fifo)
        result = self.run_quelmar("--batch", "--sweep", "1M:2M:3", "--keys", "--touchstone", fifo, keys=b"50+j25 Enter")
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertEqual(result.stderr.decode(),
                         f"quelmar: cannot write the Touchstone file {fifo}: {os.strerror(errno.ENXIO)}\n")

        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        process = subprocess.Popen([binary_path(), "--batch", "--sweep", "1M:2M:2001", "--keys", "--touchstone", fifo],
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   env=environment())
        process.stdin.write(b"50+j25 Enter")
        process.stdin.close()
        received = b""
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            ready, _, _ = select.select([reader], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(reader, 65536) if ready else b""
            received += chunk
            if ready and not chunk and process.poll() is not None:
                break
        self.assertEqual(process.wait(timeout=DEADLINE), 0, process.stderr.read())
        process.stderr.close()
        lines = received.decode().splitlines()
        self.assertEqual((lines[1], len(lines)), ("# Hz S RI R 50", 2 + 2001))
        self.assertEqual(lines[-1], "2000000 " + S)


class MeasuredLoadTest(unittest.TestCase):
    def test_what_no_passive_load_gives_is_read_as_it_is_and_named_once(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "active.s1p")
            with open(path, "wb") as file:
                file.write(b"\xef\xbb\xbf! an amplifier's input and an open standard\n# MHz S MA R 50\n"
                           b"1 1.01 0\n2 1 360\n3 0.5 -360\n")
            result = run_batch("--batch", "--load", path, "--json", "--keys", keys=b"W")
            self.assertEqual(result.returncode, 3)  # W cannot use the first two points, as for a typed value
            self.assertEqual(result.stderr.decode().splitlines(), [
                f"quelmar: {path}, line 3: warning: a negative resistance (|S| above 1), read as "
                "-10049.99999999999+j0 ohms, which W, N and G cannot use",
                f"quelmar: {path}, line 4: warning: an open circuit, read as 99999999637250624+j0 ohms, "
                "as near an open as the registers go",
                "quelmar: point 1 (1000000 Hz): key 1 brought the error message \"Can't be done\"",
            ])
            import json
            objects = [json.loads(line) for line in result.stdout.splitlines()]
            starts = [o["x"]["resistanceOhm"] for o in objects if o["type"] == "tape" and o["key"] == 0]
            self.assertEqual(starts, [-10049.99999999999, 99999999637250624, 150])
            readouts = [o["lines"][0]["vswr"] for o in objects if o["type"] == "readout"]
            self.assertEqual(readouts, [None, None, 3])


class StandardOutputTest(unittest.TestCase):
    def test_output_that_fails_ends_the_run_with_the_systems_reason(self):
        for options in ((), ("--every-screen",), ("--json",), ("--plot",)):
            with self.subTest(options=options), open("/dev/full", "wb") as full:
                result = subprocess.run([binary_path(), "--batch", "--sweep", "1M:2M:100000", *options], input=b"",
                                        stdout=full, stderr=subprocess.PIPE, env=environment(), timeout=120)
                self.assertEqual((result.returncode, result.stderr.decode()),
                                 (1, "quelmar: cannot write to standard output: No space left on device\n"))


class SettingsWithoutAnOldValueTest(unittest.TestCase):
    def test_what_a_dialog_would_keep_is_refused(self):
        refused = [
            (("--freq", "0.5"), "0K"), (("--freq", ""), "0K"), (("--freq", "1M", "--freq", "0.5"), "0K"),
            (("--freq", "0.000001K"), "below 1 Hz"), (("--z0", "0"), "keeping the old value"),
            (("--vf", ""), "keeping the old value"), (("--sweep", "0:2M:3"), "0K"), (("--sweep", "1M::3"), "0K"),
            (("--sweep", "1M:0.5:3"), "0K"), (("--sweep", "0K:1:1001"), "point 2 of the sweep is below 1 Hz"),
        ]
        for arguments, said in refused:
            with self.subTest(arguments=arguments):
                result = run_batch("--batch", *arguments, keys=b"")
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertIn(said, result.stderr.decode())
        for arguments, status in ((("--freq", "1"), "F=   1.000 Hz"), (("--freq", "0K"), "F=   0.000 Hz"),
                                  (("--sweep", "0K:1:2"), "F=   1.000 Hz")):
            with self.subTest(arguments=arguments):
                result = run_batch("--batch", *arguments, keys=b"")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                lines = result.stdout.decode().splitlines()
                # The status line of the last screen: of the last point, whose summary follows it.
                markers = [number for number, line in enumerate(lines) if line.startswith("--- point ")]
                last_screen = lines[markers[-1] + 1:markers[-1] + 26] if markers else lines[-25:]
                self.assertIn(status, last_screen[24])

    def test_a_load_file_below_1_hz_is_refused_with_its_line(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "slow.s1p")
            with open(path, "w") as file:
                file.write("# Hz S MA R 50\n0 0.5 0\n0.001 0.5 0\n")
            result = run_batch("--batch", "--load", path, keys=b"")
            self.assertEqual((result.returncode, result.stdout), (2, b""))
            self.assertRegex(result.stderr.decode(), rf"^quelmar: .*slow\.s1p, line 3: a frequency outside [^\n]+\n$")


if __name__ == "__main__":
    unittest.main()

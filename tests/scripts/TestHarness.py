#!/usr/bin/env python3
"""The test programs' own harness, on a built test program: the cases that run only in a child are
no entries of their own outside one, a case that lacks a program fails in CI and is skipped
elsewhere, naming the package, and a child, or an entry running a source's cases together, adds its
count to its tally.
usage: TestHarness.py TEST_PROGRAM [unittest arguments]"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1)
# A parent whose child suite needs Xvfb, and that child suite.
PARENT, CHILD = "GlobalShortcutsX11Session", "GlobalShortcutsX11"


def run(*arguments, **environment):
    env = {name: value for name, value in os.environ.items()
           if name not in ("CI", "ORTHOVA_CHILD_SUITE", "ORTHOVA_TEST_TALLY", "ORTHOVA_TEST_BATCH",
                         "ORTHOVA_TEST_BATCH_TALLY")}
    env.update(environment, QT_QPA_PLATFORM="offscreen")
    env = {name: value for name, value in env.items() if value is not None}  # None: left out
    result = subprocess.run([PROGRAM, *arguments], env=env, capture_output=True, text=True, timeout=120)
    return result.returncode, result.stdout + result.stderr


class ChildCasesTest(unittest.TestCase):
    def test_child_cases_are_listed_only_in_a_child(self):
        listing = f"--gtest_filter={PARENT}.*:{CHILD}.*"
        _, outside = run("--gtest_list_tests", listing)
        _, inside = run("--gtest_list_tests", listing, ORTHOVA_CHILD_SUITE=CHILD)
        def suites(listing):
            return {line for line in listing.splitlines() if line.endswith(".")}

        self.assertEqual(suites(outside), {f"{PARENT}."})
        self.assertEqual(suites(inside), {f"{PARENT}.", f"{CHILD}."})

    def test_a_child_and_an_entry_running_a_sources_cases_add_what_they_ran_to_their_tally(self):
        for suite, name_variable, tally_variable in (("RtfConverterRuns", "ORTHOVA_CHILD_SUITE", "ORTHOVA_TEST_TALLY"),
                                                     ("JsonReader", "ORTHOVA_TEST_BATCH", "ORTHOVA_TEST_BATCH_TALLY")):
            with self.subTest(tally_variable), tempfile.TemporaryDirectory() as folder:
                tally = pathlib.Path(folder) / "tally"
                listing = f"--gtest_filter={suite}.*"
                code, output = run(listing, **{name_variable: suite, tally_variable: str(tally)})
                self.assertEqual(code, 0, output)
                _, cases = run("--gtest_list_tests", listing, **{name_variable: suite})
                ran = sum(line.startswith("  ") for line in cases.splitlines())
                self.assertGreater(ran, 0, cases)
                self.assertEqual(tally.read_text(), f"{ran} 0 {suite}\n")
                run(listing, **{tally_variable: str(tally)})
                self.assertEqual(tally.read_text(), f"{ran} 0 {suite}\n", "a run that is neither adds nothing")


class MissingProgramTest(unittest.TestCase):
    def run_without_programs(self, **environment):
        with tempfile.TemporaryDirectory() as empty:
            return run(f"--gtest_filter={PARENT}.*", PATH=empty, **environment)

    def test_fails_in_ci_naming_the_package(self):
        code, output = self.run_without_programs(CI="true")
        self.assertNotEqual(code, 0, output)
        self.assertIn("Xvfb is not installed: scripts/install-deps installs it (Debian package xvfb)", output)
        self.assertNotIn("[  SKIPPED ]", output)

    def test_skips_elsewhere_naming_the_package(self):
        code, output = self.run_without_programs()
        self.assertEqual(code, 0, output)
        self.assertIn("[  SKIPPED ]", output)
        self.assertIn("(Debian package xvfb)", output)


class LeftoversTest(unittest.TestCase):
    def test_a_desktop_session_leaves_nothing_in_the_temporary_folder(self):
        # The session's runtime folder, its bus's, and what the programs in it keep while they run
        # (Qt's runtime files, the accessibility bus's sockets) go with it, as does the run's own
        # runtime folder where the machine gives it none.
        with tempfile.TemporaryDirectory() as folder:
            code, output = run("--gtest_filter=X11WindowNoticesSession.*", TMPDIR=folder, XDG_RUNTIME_DIR=None)
            self.assertEqual(code, 0, output)
            if "[  SKIPPED ]" in output and os.environ.get("CI") != "true":
                self.skipTest("the desktop's programs are missing")
            self.assertNotIn("[  SKIPPED ]", output)
            self.assertEqual(sorted(os.listdir(folder)), [])

if __name__ == "__main__":
    unittest.main()

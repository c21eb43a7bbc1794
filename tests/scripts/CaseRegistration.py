#!/usr/bin/env python3
"""How ctest learns a test program's cases (tests/DiscoverTests.cmake) and how scripts/count-cases
counts a run, on a planted program's listing and planted run files: every case has an entry of its
own, a whole run's list runs each source's cases together unless they start programs or need a
process each, and the count adds the cases those entries ran.
usage: CaseRegistration.py SOURCE_DIR [unittest arguments]"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()

LISTING = """\
Running main() from gtest_main.cc
Parsing.
  ReadsAWord
  ReadsTwoWords
Shapes/Fitting.
  KeepsTheWidth/0  # GetParam() = 3
  KeepsTheWidth/1  # GetParam() = 4
Session.
  StartsTheHost
Typed/0.  # TypeParam = int
  Holds
Counter.
  CountsFromOne
"""
# Two short sources (one with a plain and a typed suite), one whose cases start programs and one
# whose cases need a process each.
SOURCES = "ParserTest.|Parsing,Typed|fast||;FitTest.|Fitting|||;SessionTest.|Session|desktop|10|;CounterTest.|Counter|||alone"


def discover(folder):
    program = folder / "program"
    program.write_text(f"#!/bin/sh\ncat <<'END'\n{LISTING}END\n")
    program.chmod(0o755)
    driver = folder / "driver.cmake"
    driver.write_text(f"""include([==[{SOURCE}/tests/DiscoverTests.cmake]==])
set(PROGRAM [==[{program}]==])
set(WORKING_DIR [==[{folder}]==])
set(CTEST_FILE [==[{folder}/each.cmake]==])
set(BATCH_FILE [==[{folder}/batches.cmake]==])
set(SOURCES [==[{SOURCES}]==])
set(ENVIRONMENT QT_QPA_PLATFORM=offscreen)
set(TIMEOUT 30)
orthova_discover_tests()
""")
    subprocess.run(["cmake", "-P", str(driver)], check=True, capture_output=True)
    return (folder / "each.cmake").read_text(), (folder / "batches.cmake").read_text()


def entries(script):
    """Each entry's name and its gtest filter."""
    return dict(re.findall(r"add_test\(\[=*\[([^]]*)\]=*\] \S+ \[=*\[--gtest_filter=([^]]*)\]=*\]", script))


class DiscoveryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            cls.each, cls.batches = discover(pathlib.Path(folder))

    def test_every_case_has_an_entry_named_after_its_source(self):
        self.assertEqual(entries(self.each), {
            "ParserTest.Parsing.ReadsAWord": "Parsing.ReadsAWord",
            "ParserTest.Parsing.ReadsTwoWords": "Parsing.ReadsTwoWords",
            "FitTest.Shapes/Fitting.KeepsTheWidth/3": "Shapes/Fitting.KeepsTheWidth/0",
            "FitTest.Shapes/Fitting.KeepsTheWidth/4": "Shapes/Fitting.KeepsTheWidth/1",
            "SessionTest.Session.StartsTheHost": "Session.StartsTheHost",
            "ParserTest.Typed.Holds<int>": "Typed/0.Holds",
            "CounterTest.Counter.CountsFromOne": "Counter.CountsFromOne",
        })

    def test_a_whole_run_has_one_entry_per_short_source_and_one_per_case_of_the_others(self):
        self.assertEqual(entries(self.batches), {
            "ParserTest": "Parsing.ReadsAWord:Parsing.ReadsTwoWords:Typed/0.Holds",
            "FitTest": "Shapes/Fitting.KeepsTheWidth/0:Shapes/Fitting.KeepsTheWidth/1",
            "SessionTest.Session.StartsTheHost": "Session.StartsTheHost",
            "CounterTest.Counter.CountsFromOne": "Counter.CountsFromOne",
        })

    def test_a_source_entry_names_itself_for_the_tally_and_keeps_the_labels(self):
        parser = re.search(r"set_tests_properties\(\[=*\[ParserTest\]=*\] PROPERTIES (.*)\)", self.batches).group(1)
        self.assertIn("ORTHOVA_TEST_BATCH=ParserTest", parser)
        self.assertRegex(parser, r"LABELS \[=*\[fast\]=*\]")
        # A skip inside it is counted from the tally; ctest's skip pattern would call the whole source skipped.
        self.assertNotIn("SKIP_REGULAR_EXPRESSION", parser)
        self.assertIn("COST 10", re.search(r".*SessionTest\.Session\.StartsTheHost.*COST.*", self.batches).group(0))


JUNIT = """<testsuite>{}</testsuite>"""


def count(folder, statuses, child_tally, batch_tally, **environment):
    junit = folder / "results.xml"
    junit.write_text(JUNIT.format("".join(f'<testcase name="t{index}" status="{status}"/>'
                                          for index, status in enumerate(statuses))))
    (folder / "child").write_text(child_tally)
    (folder / "batch").write_text(batch_tally)
    env = {name: value for name, value in os.environ.items() if name != "CI"}
    env.update(environment)
    return subprocess.run([str(SOURCE / "scripts/count-cases"), str(junit), str(folder / "child"),
                           str(folder / "batch")], capture_output=True, text=True, env=env)


class CountTest(unittest.TestCase):
    def test_counts_the_cases_the_source_entries_ran(self):
        with tempfile.TemporaryDirectory() as folder:
            result = count(pathlib.Path(folder), ["run", "run", "run", "fail"], "2 0 Xvfb.*\n",
                           "5 0 ParserTest\n7 0 FitTest\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.strip(), "Cases run: 16 (4 ctest entries: 2 single cases and 2 sources' 12 "
                                                "cases; 2 in their children); skipped: 0")

    def test_a_skip_inside_a_source_entry_is_named_and_fails_in_ci(self):
        for ci, code in (("false", 0), ("true", 1)):
            with self.subTest(CI=ci), tempfile.TemporaryDirectory() as folder:
                result = count(pathlib.Path(folder), ["run", "run"], "", "5 1 ParserTest\n", CI=ci)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn("skipped: 1 (in the cases of ParserTest)", result.stdout)


if __name__ == "__main__":
    unittest.main()

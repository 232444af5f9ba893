"""The README's terrain example, run 200 times in a row as the machine is:
each run ends with its whole log and picture, well inside its deadline.

Guards the terrain reader that finished its work and then hung in exit one
run in four on a many-core machine (OpenBLAS, loaded under GDAL, started a
thread per core that the reader's memory limit starved, and exit waited
for them): the run failed ten minutes later with no table.  A run here
that does not end within 60 s fails the test (a hang deadline: the
reader's own is 300 s).

Usage: repeated_runs_test.py BIN-DIR EXAMPLES
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BIN = EXAMPLES = None
RUNS = 200


class RepeatedRuns(unittest.TestCase):
    def test_the_terrain_example_ends_with_its_table_every_time(self):
        with tempfile.TemporaryDirectory() as work:
            examples = os.path.join(work, "examples")
            shutil.copytree(EXAMPLES, examples)
            legs = [os.path.join(BIN, "vantorel-legs"), "--aircraft", "examples/c172.lnmperf",
                    "--wind-from", "270/15kt", "--altitude", "5500", "--terrain", "examples/terrain",
                    "--airspace", "examples/airspace.txt", "examples/route.pln"]
            navlog = [os.path.join(BIN, "vantorel-navlog"), "--aircraft", "examples/c172.lnmperf",
                      "--fuel", "35", "--profile", "profile.png"]
            first = None
            for run in range(RUNS):
                table = subprocess.run(legs, cwd=work, capture_output=True, timeout=60)
                self.assertEqual(table.returncode, 0, f"run {run}: {table.stderr.decode()}")
                log = subprocess.run(navlog, cwd=work, input=table.stdout, capture_output=True,
                                     timeout=60)
                self.assertEqual(log.returncode, 0, f"run {run}: {log.stderr.decode()}")
                with open(os.path.join(work, "profile.png"), "rb") as picture:
                    got = (table.stdout, table.stderr, log.stdout, picture.read())
                first = first or got
                self.assertEqual(got, first, f"run {run}")
                os.remove(os.path.join(work, "profile.png"))


if __name__ == "__main__":
    BIN, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:3])
    del sys.argv[1:3]
    unittest.main()

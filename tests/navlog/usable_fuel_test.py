"""vantorel-navlog with an aircraft file that gives its usable fuel (the
example Cessna 172's: 53 gal usable, taxi 1.1, reserve 6.4, cruise 8.5 gal
an hour at 110 kt): the endurance and range to the reserve against a hand
sum, in the text and the JSON, and --fuel at the usable fuel and above it.

Usage: usable_fuel_test.py PATH-TO-VANTOREL-NAVLOG FIXTURES
"""
import json
import os
import subprocess
import sys
import unittest

NAVLOG = AIRCRAFT = None
TABLE = b"name,tc,dist,tas,wind_from,wind_speed,fuel_rate\nA,0,110,110,0,0,8.5\n"


def navlog(*args):
    return subprocess.run([NAVLOG, "--aircraft", AIRCRAFT, *args], input=TABLE,
                          capture_output=True, check=False)


class UsableFuel(unittest.TestCase):
    def test_endurance_and_range_to_the_reserve(self):
        # 30 on board less 1.1 of taxi and the 6.4 reserve is 22.5, 2.647 h
        # at 8.5 an hour: 2:39, and 291.2 nm at 110 kt.
        run = navlog("--fuel", "30")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertTrue(run.stdout.decode().endswith(
            "endurance               3:24\n"
            "endurance to reserve    2:39\n"
            "range to reserve      291 nm\n"), run.stdout.decode())
        fuel = json.loads(navlog("--fuel", "30", "--format", "json").stdout)["fuel"]
        self.assertEqual((fuel["endurance_to_reserve"], fuel["range_to_reserve_nm"]),
                         ("2:39", 291))
        # Less on board than taxi and reserve: nothing to fly on, never below 0.
        run = navlog("--fuel", "7")
        self.assertIn("endurance to reserve    0:00\nrange to reserve        0 nm\n",
                      run.stdout.decode())

    def test_fuel_on_board_within_the_usable_fuel(self):
        self.assertEqual(navlog("--fuel", "53").returncode, 0)
        run = navlog("--fuel", "53.1")
        self.assertEqual((run.returncode, run.stdout), (2, b""))
        self.assertEqual(run.stderr.decode(),
                         "vantorel-navlog: --fuel 53.1 is more than the aircraft's usable fuel, "
                         f"53 gal (UsableFuelLbsGal of {AIRCRAFT})\n")


if __name__ == "__main__":
    NAVLOG = sys.argv[1]
    AIRCRAFT = os.path.join(sys.argv[2], "aircraft", "c172.lnmperf")
    del sys.argv[1:3]
    unittest.main(verbosity=2)

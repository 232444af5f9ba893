"""vantorel-legs' mora_ft column, from an earth_mora.dat written here in
X-Plane's layout (XP-MORA1150: "I", its version line, rows of a sector's
corner and the MORAs of the 30 sectors east of it, in hundreds of feet,
"99") beside the example navigation data: each row's highest MORA over
the 1° sectors its track crosses, worked out here from the sectors'
known values.

Usage: mora_test.py PATH-TO-VANTOREL-LEGS NAVDATA
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

LEGS = NAVDATA = None


def mora(south, west):
    """Each sector's own MORA, hundreds of feet: no two sectors near each other alike, and
    51°N 7°E, beside the corner a route cuts, the highest."""
    return 990 if (south, west) == (51, 7) else (south + 90) * 5 + (west + 180) % 40


class Mora(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        for name in os.listdir(os.path.join(NAVDATA, "xplane12")):
            shutil.copy(os.path.join(NAVDATA, "xplane12", name), self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, rows):
        with open(os.path.join(self.folder, "earth_mora.dat"), "w", encoding="ascii") as out:
            out.write("I\n1150 Version - data cycle 2612, build 20261203, metadata MoraXP1150. "
                      "Written by vantorel's tests.\n\n")
            out.write("\n".join(rows) + "\n99\n")

    def legs(self, route):
        run = subprocess.run([LEGS, "--navdata", self.folder, "--route-text", route],
                             capture_output=True, check=False)
        rows = [line.split(",") for line in run.stdout.decode().splitlines()]
        at = rows[0].index("mora_ft") if rows else None
        return run.returncode, [r[at] for r in rows[1:]], run.stderr.decode()

    def grid(self, latitudes):
        return [f"{south:+03d} {west:+04d} " +
                " ".join(f"{mora(south, w):03d}" for w in range(west, west + 30))
                for south in latitudes for west in range(-180, 180, 30)]

    def test_the_highest_sector_each_row_crosses(self):
        self.write(self.grid([49, 50, 51, -51]))
        cases = [
            # (why, route, each row's mora_ft)
            ("along a parallel, three sectors; then north into a fourth; then into sectors the "
             "file has none for (52°N): no figure, never 0",
             "5030N00712E 5030N00948E 5130N00948E 5230N00948E",
             [str(100 * max(mora(50, 7), mora(50, 8), mora(50, 9))),
              str(100 * max(mora(50, 9), mora(51, 9))), ""]),
            # The geodesic from 50.5°N 7.5°E to 51.5°N 8.6°E crosses 8°E before
            # 51°N: (50,7), (50,8), (51,8), never (51,7), whose MORA is higher.
            ("across a sector's corner", "5030N00730E 5130N00836E",
             [str(100 * max(mora(50, 7), mora(50, 8), mora(51, 8)))]),
            ("across 180°", "5030N17930E 5030N17930W",
             [str(100 * max(mora(50, 179), mora(50, -180)))]),
            ("in the south and west", "5030S00130W 5030S00030E",
             [str(100 * max(mora(-51, -2), mora(-51, -1), mora(-51, 0)))]),
        ]
        for why, route, expected in cases:
            with self.subTest(why):
                status, cells, err = self.legs(route)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(cells, expected)

    def test_rows_that_cannot_be_read_are_passed_over(self):
        rows = self.grid([50])
        rows.insert(3, "+5x +000 001 002")  # line 7 of the file
        rows.insert(5, "+50")
        self.write(rows)
        status, cells, err = self.legs("5030N00712E 5030N00948E")
        self.assertEqual((status, cells), (0, [str(100 * mora(50, 9))]))
        self.assertEqual(err, f"vantorel-legs: {self.folder}/earth_mora.dat: 2 rows passed over, "
                              "the first at line 7\n")

    def test_the_mora_bounds_the_ground_under_airspace_above_it(self):
        # MORAs of 2,000 ft: no ground under the route above it, so at
        # 4,500 ft a ceiling of 1,000 ft above the ground (3,000 ft at
        # most) is not reached, and a floor of 1,000 ft above it is below
        # the flight: both are decided without --terrain.
        self.write([f"{south:+03d} {west:+04d} " + " ".join(["020"] * 30)
                    for south in (49, 50, 51) for west in range(-180, 180, 30)])
        openair = os.path.join(self.folder, "agl.txt")
        box = "DP 50:00 N 007:00 E\nDP 51:00 N 007:00 E\nDP 51:00 N 010:00 E\nDP 50:00 N 010:00 E\n"
        with open(openair, "w", encoding="ascii") as out:
            out.write("AC R\nAN PARK\nAL GND\nAH 1000ft AGL\n" + box +
                      "AC E\nAN LOW\nAL 1000ft AGL\nAH FL95\n" + box)
        run = subprocess.run([LEGS, "--navdata", self.folder, "--route-text",
                              "5030N00712E 5030N00948E", "--airspace", openair, "--altitude",
                              "4500"], capture_output=True, check=False)
        self.assertEqual(run.returncode, 0, run.stderr)
        header, row = run.stdout.decode().splitlines()
        self.assertTrue(row.endswith(',"E LOW (1000ft AGL-FL95, 0.0-99.6 nm)",2000'), row)
        self.assertNotIn("not placed", run.stderr.decode())

    def test_a_file_that_is_no_mora_grid(self):
        with open(os.path.join(self.folder, "earth_mora.dat"), "w", encoding="ascii") as out:
            out.write("not X-Plane data\n")
        status, cells, err = self.legs("5030N00712E 5030N00948E")
        self.assertEqual(status, 1)
        self.assertIn("earth_mora.dat", err)


if __name__ == "__main__":
    LEGS, NAVDATA = sys.argv[1:3]
    del sys.argv[1:3]
    unittest.main(verbosity=2)

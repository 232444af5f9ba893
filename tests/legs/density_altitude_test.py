"""vantorel-legs' density_alt column and vantorel-navlog's header line: each
field's pressure and density altitude against the ICAO standard
atmosphere's formulas, written here from Doc 7488's constants (the
station pressure QNH gives at the elevation, the altitude of that
pressure, and the altitude of the same density), to the foot; the
forecast's temperature at the field from linear-simple.grib2, whose
temperature is known in closed form; the note above 2,000 ft at N and
N+1; and each option's limits at N and N+1.

Usage: density_altitude_test.py PATH-TO-VANTOREL-LEGS FIXTURES
"""
import csv
import math
import os
import re
import subprocess
import sys
import unittest

LEGS = FIXTURES = None
T0, P0, L, G, R = 288.15, 101325.0, 0.0065, 9.80665, 287.05287
FOOT = 0.3048
INCH = 33.8638866667  # hPa per inch of mercury
ROUTE = "name,lat,lon\nSTART,50.3667,7.15\nHOME,50.25,7.6\n"


def air(elevation, qnh_hpa, celsius):
    """The pressure altitude and density altitude, feet."""
    station = qnh_hpa * 100 * (1 - L * elevation * FOOT / T0) ** (G / (R * L))
    pressure_altitude = T0 / L * (1 - (station / P0) ** (R * L / G)) / FOOT
    ratio = (station / (R * (celsius + 273.15))) / (P0 / (R * T0))
    density_altitude = T0 / L * (1 - ratio ** (R * L / (G - R * L))) / FOOT
    return pressure_altitude, density_altitude


def legs(*args, table=ROUTE):
    return subprocess.run([LEGS, *args], input=table.encode(), capture_output=True, check=False)


def ends(run):
    """Each end's (name, PA, DA, elevation) from the first row's density_alt."""
    rows = run.stdout.decode().splitlines()
    cell = dict(zip(rows[0].split(","), next(csv.reader([rows[1]]))))["density_alt"]
    found = re.findall(r"(\w+): PA (-?[\d,]+) ft, DA (-?[\d,]+) ft \(elevation (-?[\d,]+) ft", cell)
    return [(n, *(int(v.replace(",", "")) for v in values)) for n, *values in found]


class DensityAltitude(unittest.TestCase):
    def test_against_the_standard_atmosphere(self):
        # (elevation DEP/ARR, --oat, --qnh as given, QNH in hPa at each end)
        cases = [
            ("0/0", "15", "1013.25", (1013.25, 1013.25)),  # the standard day: both 0
            ("5434/1200", "32/30", "30.02inHg/1013.25", (30.02 * INCH, 1013.25)),
            ("2000/13325", "-30/10", "1040/1020", (1040, 1020)),  # colder than standard: below
            ("-1266/0", "45", "1005", (1005, 1005)),
        ]
        for elevations, oat, qnh, hpa in cases:
            with self.subTest(elevations=elevations, oat=oat, qnh=qnh):
                run = legs("--elevations", elevations, "--oat", oat, "--qnh", qnh)
                self.assertEqual(run.returncode, 0, run.stderr)
                feet = [float(e) for e in elevations.split("/")]
                temperatures = [float(t) for t in (oat.split("/") * 2)[:2]]
                got = ends(run)
                self.assertEqual([g[0] for g in got], ["START", "HOME"])
                for (_, pa, da, elevation), e, q, t in zip(got, feet, hpa, temperatures):
                    want_pa, want_da = air(e, q, t)
                    self.assertEqual(elevation, e)
                    self.assertLessEqual(abs(pa - want_pa), 0.5 + 1e-6, (pa, want_pa))
                    self.assertLessEqual(abs(da - want_da), 0.5 + 1e-6, (da, want_da))

    def test_the_note_above_2000_ft_at_n_and_n_plus_1(self):
        # The temperatures either side of DA = elevation + 2,000 at 1,200 ft.
        low = next(t / 10 for t in range(500, 0, -1) if air(1200, 1013.25, t / 10)[1] < 3200)
        for celsius, noted in ((low, False), (low + 0.1, True)):
            with self.subTest(celsius=celsius):
                run = legs("--elevations", "1200/1200", "--oat", f"{celsius}/0")
                self.assertEqual(run.returncode, 0)
                _, _, da, _ = ends(run)[0]
                self.assertEqual(b"density altitude at START" in run.stderr, noted, run.stderr)
                if noted:
                    self.assertEqual(run.stderr.decode(), (
                        f"vantorel-legs: the density altitude at START, {da:,} ft, is more than "
                        "2,000 ft above its elevation, 1,200 ft: expect a longer take-off run "
                        "and a slower climb\n"))

    def test_the_forecasts_temperature_at_the_field(self):
        # linear-simple.grib2's t is 280 K at 850 hPa and 270 K at 700,
        # linear in the logarithm of pressure; read at the field's pressure
        # altitude.
        run = legs("--winds", os.path.join(FIXTURES, "forecasts/linear-simple.grib2"),
                   "--altitude", "8000", "--elevations", "6000/7000", "--qnh", "1000")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(len(ends(run)), 2)
        for (_, pa, da, elevation) in ends(run):
            want_pa, _ = air(elevation, 1000, 0)
            station = P0 * (1 - L * want_pa * FOOT / T0) ** (G / (R * L))
            level = (math.log(station) - math.log(85000)) / (math.log(70000) - math.log(85000))
            celsius = 280 - 10 * level - 273.15
            self.assertLessEqual(abs(da - air(elevation, 1000, celsius)[1]), 0.5 + 1e-6)
            self.assertLessEqual(abs(pa - want_pa), 0.5 + 1e-6)

    def test_typed_airports_give_their_elevation_and_the_log_shows_it(self):
        navlog = os.path.join(os.path.dirname(LEGS), "vantorel-navlog")
        table = legs("--navdata", os.path.join(FIXTURES, "navdata/xplane12"), "--route-text",
                     "EDKA EDKH", "--tas", "100", "--oat", "20", table="")
        self.assertEqual((table.returncode, table.stderr), (0, b""))
        self.assertEqual([e[3] for e in ends(table)], [394, 500])
        log = subprocess.run([navlog, "--wind-from", "270/10"], input=table.stdout,
                             capture_output=True, check=False)
        self.assertEqual(log.returncode, 0, log.stderr)
        self.assertIn("\nDensity altitude: EDKA: PA 394 ft, DA 1,071 ft (elevation 394 ft, OAT 20 "
                      "C, QNH 1013.25 hPa); EDKH: PA 500 ft, DA 1,201 ft (elevation 500 ft, OAT "
                      "20 C, QNH 1013.25 hPa).\n", log.stdout.decode())

    def test_what_is_left_out_and_what_is_refused(self):
        usage = " (usage: vantorel-legs [OPTIONS] [FILE]; --help lists the options)\n"
        cases = [
            # A forecast alone leaves out the ends it has no elevation for.
            (["--winds", os.path.join(FIXTURES, "forecasts/uniform.grib2"), "--altitude", "4500"],
             0, None, ""),
            # --oat asks for the density altitude, which needs the elevation.
            (["--oat", "20"], 1, None, "vantorel-legs: standard input gives no elevation for "
             "point 1 \"START\": give --elevations DEP/ARR for its density altitude\n"),
            (["--elevations", "20000/0", "--oat", "60"], 0, "ok", None),
            (["--elevations", "20001/0", "--oat", "20"], 1, None, "vantorel-legs: the elevation "
             "of point 1 \"START\", 20,001 ft, is outside -1,500 to 20,000 ft\n"),
            (["--elevations", "0/-1500", "--oat", "-90"], 0, "ok", None),
            (["--elevations", "0/0", "--oat", "60.1"], 2, None,
             "vantorel-legs: --oat \"60.1\" is not a temperature of -90 to 60 C" + usage),
            (["--elevations", "0/0", "--oat", "20/-90.1"], 2, None,
             "vantorel-legs: --oat \"20/-90.1\": \"-90.1\" is not a temperature of -90 to 60 C"
             + usage),
            (["--elevations", "0/0", "--oat", "0", "--qnh", "850/1100"], 0, "ok", None),
            (["--elevations", "0/0", "--oat", "0", "--qnh", "849.9"], 2, None,
             "vantorel-legs: --qnh \"849.9\" is not an altimeter setting of 850 to 1100 hPa or 25 "
             "to 33 inHg (29.92inHg)" + usage),
            (["--elevations", "0/0", "--oat", "0", "--qnh", "25INHG/33inhg"], 0, "ok", None),
            (["--elevations", "0/0", "--oat", "0", "--qnh", "33.1inHg"], 2, None,
             "vantorel-legs: --qnh \"33.1inHg\" is not an altimeter setting of 850 to 1100 hPa "
             "or 25 to 33 inHg (29.92inHg)" + usage),
            (["--qnh", "1013"], 2, None, "vantorel-legs: --qnh is for --oat and --winds" + usage),
        ]
        for args, status, column, err in cases:
            with self.subTest(args=args):
                run = legs(*args)
                # None: a note on the density altitude may follow.
                self.assertEqual(run.returncode, status, run.stderr)
                if err is not None:
                    self.assertEqual(run.stderr.decode(), err)
                if status == 0 and column is None:
                    self.assertNotIn("density_alt", run.stdout.decode())
                elif status == 0:
                    self.assertEqual(len(ends(run)), 2)


if __name__ == "__main__":
    LEGS, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

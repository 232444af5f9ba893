"""vantorel-legs' climb and descent against independent computations: the
top of climb (TOC) and of descent (TOD) on a straight route in a constant
wind, where they have a closed form (the climb's time times its
groundspeed); a climb over two legs of different courses, each leg by
RhumbSolve; winds that change with height (sheared.grib2, made by
tests/fixtures/forecasts/make-forecasts), where TOC and TOD are the fixed
point of their own winds, found here by plain iteration; the field
elevations each route format gives; the highest altitude that fits a
short route, run at that altitude and 100 ft above; and the two forms of
an aircraft performance file.

Usage: profile_test.py PATH-TO-VANTOREL-LEGS FIXTURES
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

LEGS = FIXTURES = None
# EDDK and EDFE as route-direct.pln gives them, and their elevations.
EDDK = (50 + 51 / 60 + 57 / 3600, 7 + 8 / 60 + 34 / 3600)
EDFE = (49 + 57 / 60 + 41 / 3600, 8 + 38 / 60 + 37 / 3600)
EDDK_FEET, EDFE_FEET = 302, 801
C172 = {"climb": (75, 700), "cruise": 110, "descent": (100, 500)}


def legs(*args, table=None):
    run = subprocess.run([LEGS, *args], input=(table or "").encode(), capture_output=True,
                         check=False)
    lines = run.stdout.decode().splitlines()
    rows = [dict(zip(lines[0].split(","), line.split(","))) for line in lines[1:]] if lines else []
    return run, rows


def fixture(name):
    return os.path.join(FIXTURES, name)


def rhumb(a, b):
    """Azimuth and length in nm of the rhumb line from a to b, by RhumbSolve."""
    out = subprocess.run(["RhumbSolve", "-i", "-p", "12"], capture_output=True, check=True,
                         input=f"{a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}\n".encode()).stdout.split()
    return float(out[0]) % 360, float(out[1]) / 1852


def groundspeed(course, tas, wind_from, wind_speed):
    """The wind triangle in double precision."""
    off = math.radians(wind_from - course)
    correction = math.asin(wind_speed * math.sin(off) / tas)
    return tas * math.cos(correction) - wind_speed * math.cos(off)


def climb_hours(from_feet, to_feet, feet_per_minute):
    return abs(to_feet - from_feet) / feet_per_minute / 60


def pressure(feet):
    """ICAO standard atmosphere, troposphere."""
    metres = feet * 0.3048
    return 101325 * (1 - 0.0065 * metres / 288.15) ** (9.80665 / (287.05287 * 0.0065))


# sheared.grib2: the same u and v (m/s) everywhere on each level.
SHEARED = {100000: (0, -4), 85000: (8, 0), 70000: (16, 4)}


def sheared_wind(feet):
    """u, v at a pressure altitude: linear in the logarithm of pressure
    between levels, the lowest level's below it."""
    p = pressure(feet)
    if p >= 100000:
        return SHEARED[100000]
    lower, upper = (100000, 85000) if p > 85000 else (85000, 70000)
    w = (math.log(p) - math.log(upper)) / (math.log(lower) - math.log(upper))
    return tuple(SHEARED[upper][k] + w * (SHEARED[lower][k] - SHEARED[upper][k]) for k in (0, 1))


def mean_wind(nm, from_feet, to_feet):
    """Where the wind blows from and its knots, averaged along a piece of nm
    whose altitude goes linearly from one end to the other: ceil(nm / 5)
    equal parts, trapezoid weights."""
    parts = max(1, math.ceil(nm / 5))
    u = v = 0
    for k in range(parts + 1):
        weight = (0.5 if k in (0, parts) else 1) / parts
        wu, wv = sheared_wind(from_feet + (to_feet - from_feet) * k / parts)
        u, v = u + weight * wu, v + weight * wv
    return math.degrees(math.atan2(-u, -v)) % 360, math.hypot(u, v) * 3600 / 1852


class ClosedForm(unittest.TestCase):
    def test_straight_route_in_a_constant_wind(self):
        course, length = rhumb(EDDK, EDFE)
        run, rows = legs(fixture("route-direct.pln"), "--climb", "75kt/700/10.5", "--descent",
                         "100/500/8", "--tas", "110", "--wind-from", "250/15")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        climb = climb_hours(EDDK_FEET, 7500, 700) * groundspeed(course, 75, 250, 15)
        descent = climb_hours(7500, EDFE_FEET, 500) * groundspeed(course, 100, 250, 15)
        self.assertEqual([(r["from"], r["name"], r["phase"], r["alt"], r["tas_kt"]) for r in rows],
                         [("EDDK", "TOC", "climb", "7500", "75"),
                          ("TOC", "TOD", "cruise", "7500", "110"),
                          ("TOD", "EDFE", "descent", "801", "100")])
        for row, nm in zip(rows, (climb, length - climb - descent, descent)):
            self.assertAlmostEqual(float(row["dist_nm"]), nm, delta=0.001)
            self.assertAlmostEqual(float(row["tc"]), course, delta=1e-9)

    def test_climb_over_two_legs_of_different_courses(self):
        points = [("A", 50.0, 7.0), ("B", 50.06, 7.08), ("C", 50.4, 7.02)]
        table = "name,lat,lon\n" + "".join(f"{n},{a},{o}\n" for n, a, o in points)
        run, rows = legs("--climb", "75kt/700", "--altitude", "9500", "--elevations", "0/0",
                         "--wind-from", "300/20", table=table)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        (course1, length1), (course2, length2) = (rhumb(a[1:], b[1:])
                                                  for a, b in zip(points, points[1:]))
        hours = climb_hours(0, 9500, 700)
        first = length1 / groundspeed(course1, 75, 300, 20)
        second = (hours - first) * groundspeed(course2, 75, 300, 20)
        self.assertEqual([(r["from"], r["name"], r["phase"]) for r in rows],
                         [("A", "B", "climb"), ("B", "TOC", "climb"), ("TOC", "C", "cruise")])
        self.assertAlmostEqual(float(rows[0]["dist_nm"]), length1, delta=0.001)
        self.assertAlmostEqual(float(rows[0]["alt"]), 9500 * first / hours, delta=1)
        self.assertAlmostEqual(float(rows[1]["dist_nm"]), second, delta=0.001)
        self.assertAlmostEqual(float(rows[2]["dist_nm"]), length2 - second, delta=0.001)

    @unittest.skipUnless(shutil.which("strace"), "strace counts the opens")
    def test_the_forecast_is_read_once(self):
        # Each round of placing TOC and TOD read and decoded the file again.
        with tempfile.TemporaryDirectory() as work:
            trace = os.path.join(work, "trace")
            forecast = fixture("forecasts/sheared.grib2")
            # LeakSanitizer cannot run under ptrace: a sanitized build
            # counts its opens without it.
            options = os.environ.get("ASAN_OPTIONS", "")
            env = dict(os.environ, ASAN_OPTIONS=(options + ":" if options else "") + "detect_leaks=0")
            run = subprocess.run(
                ["strace", "-f", "-e", "trace=open,openat", "-o", trace, LEGS,
                 fixture("route-direct.pln"), "--aircraft", fixture("aircraft/c172.lnmperf"),
                 "--winds", forecast], capture_output=True, check=False, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(trace, encoding="utf-8", errors="replace") as f:
                opens = [line for line in f if f'"{forecast}"' in line]
            self.assertEqual(len(opens), 1, opens)

    def test_winds_that_change_with_height_settle(self):
        course, length = rhumb(EDDK, EDFE)
        run, rows = legs(fixture("route-direct.pln"), "--aircraft",
                         fixture("aircraft/c172.lnmperf"), "--winds",
                         fixture("forecasts/sheared.grib2"))
        self.assertEqual(run.returncode, 0, run.stderr)
        toc = tod = 10.0
        for _ in range(100):
            toc = climb_hours(EDDK_FEET, 7500, 700) * groundspeed(
                course, 75, *mean_wind(toc, EDDK_FEET, 7500))
            tod = climb_hours(7500, EDFE_FEET, 500) * groundspeed(
                course, 100, *mean_wind(tod, 7500, EDFE_FEET))
        self.assertEqual([r["phase"] for r in rows], ["climb", "cruise", "descent"])
        self.assertAlmostEqual(float(rows[0]["dist_nm"]), toc, delta=0.01)
        self.assertAlmostEqual(float(rows[2]["dist_nm"]), tod, delta=0.01)
        self.assertAlmostEqual(float(rows[1]["dist_nm"]), length - toc - tod, delta=0.02)
        # The cruise's wind is the cruise altitude's.
        self.assertAlmostEqual(float(rows[1]["wind_from"]), mean_wind(5, 7500, 7500)[0],
                               delta=1e-6)


class Elevations(unittest.TestCase):
    def check(self, args, departure, arrival=None):
        run, rows = legs(*args, "--aircraft", fixture("aircraft/c172.lnmperf"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertAlmostEqual(float(rows[0]["dist_nm"]),
                               climb_hours(departure, 4500, 700) * 75, delta=0.001)
        if arrival is not None:
            self.assertEqual(rows[-1]["alt"], str(arrival))
            self.assertAlmostEqual(float(rows[-1]["dist_nm"]),
                                   climb_hours(4500, arrival, 500) * 100, delta=0.001)

    def test_each_format_gives_its_fields_elevations(self):
        for args, departure, arrival in (
                ((fixture("route.pln"),), 394, 500),
                ((fixture("route.lnmpln"),), 394, 500),
                ((fixture("route-v11.fms"), "--altitude", "4500"), 394, 500),
                ((fixture("route-v3.fms"), "--altitude", "4500"), 394, 500),
                ((fixture("route.pln"), "--elevations", "1000/200"), 1000, 200)):
            with self.subTest(args=args):
                self.check(args, departure, arrival)

    def test_gpx_elevation_is_in_metres(self):
        # START's <ele> is 120 m; HOME has none, so the descent needs the option.
        run, _ = legs(fixture("route.gpx"), "--altitude", "4500", "--aircraft",
                      fixture("aircraft/c172.lnmperf"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("no elevation for point 4 \"HOME\": give --elevations DEP/ARR",
                      run.stderr.decode())
        run, rows = legs(fixture("route.gpx"), "--altitude", "4500", "--climb", "75/700")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertAlmostEqual(float(rows[0]["dist_nm"]),
                               climb_hours(120 / 0.3048, 4500, 700) * 75, delta=0.001)


class TooShort(unittest.TestCase):
    def test_the_altitude_named_fits_and_100_ft_more_does_not(self):
        aircraft = ("--aircraft", fixture("aircraft/c172.lnmperf"), "--wind-from", "140/25")
        run, _ = legs(fixture("route-direct.pln"), *aircraft, "--altitude", "29500")
        self.assertEqual(run.returncode, 1)
        found = re.search(r"too short to climb to 29,500 ft and descend: at most ([0-9,]+) ft "
                          r"fits \(--altitude ([0-9]+)\)\n$", run.stderr.decode())
        self.assertIsNotNone(found, run.stderr)
        fits = int(found.group(2))
        self.assertEqual(found.group(1).replace(",", ""), str(fits))
        run, rows = legs(fixture("route-direct.pln"), *aircraft, "--altitude", str(fits))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual([r["phase"] for r in rows], ["climb", "cruise", "descent"])
        run, _ = legs(fixture("route-direct.pln"), *aircraft, "--altitude", str(fits + 100))
        self.assertEqual(run.returncode, 1)


class AircraftFiles(unittest.TestCase):
    def test_xml_and_ini_forms_give_the_same_table(self):
        xml, _ = legs(fixture("route.pln"), "--aircraft", fixture("aircraft/c172.lnmperf"))
        ini, _ = legs(fixture("route.pln"), "--aircraft", fixture("aircraft/c172-ini.lnmperf"))
        self.assertEqual((xml.returncode, xml.stderr), (0, b""))
        self.assertEqual((ini.returncode, ini.stderr, ini.stdout), (0, b"", xml.stdout))

    def test_options_override_the_file(self):
        _, rows = legs(fixture("route.pln"), "--aircraft", fixture("aircraft/c172.lnmperf"),
                       "--climb", "80/500/12", "--tas", "120", "--fuel-rate", "9")
        self.assertEqual([(r["phase"], r["tas_kt"], r["fuel_rate"]) for r in rows],
                         [("climb", "80", "12"), ("cruise", "120", "9"), ("cruise", "120", "9"),
                          ("cruise", "120", "9"), ("descent", "100", "7")])


if __name__ == "__main__":
    LEGS, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

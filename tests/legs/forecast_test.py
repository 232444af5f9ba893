"""vantorel-legs --winds on forecast files made with ecCodes' own tools
(tests/fixtures/forecasts/make-forecasts), whose fields are chosen so that
the right answer is known: each leg's wind and temperature must be the mean
along the leg, computed here independently (the sample points by
RhumbSolve, the pressure altitude by the ICAO atmosphere's formula, the
field's own formula at each point), to 1e-6 of the field's values; the
same field under other packings, grid orders and longitude conventions must
give the same winds; and every fault is one line and status 1.

Usage: forecast_test.py PATH-TO-VANTOREL-LEGS FIXTURES
"""
import math
import os
import subprocess
import sys
import unittest

LEGS = FIXTURES = None
RHINE = [("START", 50.3667, 7.15), ("NORTH", 50.7833, 7.6167), ("EAST", 50.6, 8.1167),
         ("HOME", 50.25, 7.6)]
KNOT = 1852 / 3600


def table(points):
    return "name,lat,lon\n" + "".join(f"{n},{lat!r},{lon!r}\n" for n, lat, lon in points)


def legs(forecast, *args, points=RHINE):
    run = subprocess.run([LEGS, "--winds", os.path.join(FIXTURES, forecast), *args],
                         input=table(points).encode(), capture_output=True, check=False)
    rows = [r.split(",") for r in run.stdout.decode().splitlines()]
    return run, [dict(zip(rows[0], r)) for r in rows[1:]] if rows else []


def components(row):
    """u and v (m/s) of a row's wind."""
    speed = float(row["wind_speed_kt"]) * KNOT
    direction = math.radians(float(row["wind_from"]))
    return -speed * math.sin(direction), -speed * math.cos(direction)


def samples(a, b):
    """The ends of ceil(L / 5 nm) equal parts of the rhumb line, and their weights."""
    inverse = subprocess.run(["RhumbSolve", "-i", "-p", "12"], capture_output=True, check=True,
                             input=f"{a[1]!r} {a[2]!r} {b[1]!r} {b[2]!r}\n".encode())
    azimuth, metres = (float(w) for w in inverse.stdout.split()[:2])
    parts = max(1, math.ceil(metres / 1852 / 5))
    lines = "".join(f"{a[1]!r} {a[2]!r} {azimuth!r} {metres * k / parts!r}\n"
                    for k in range(parts + 1))
    direct = subprocess.run(["RhumbSolve", "-p", "12"], capture_output=True, check=True,
                            input=lines.encode())
    points = [tuple(float(w) for w in line.split()[:2]) for line in direct.stdout.splitlines()]
    weights = [(0.5 if k in (0, parts) else 1) / parts for k in range(parts + 1)]
    return points, weights


def pressure(feet):
    """ICAO standard atmosphere, troposphere."""
    metres = feet * 0.3048
    return 101325 * (1 - 0.0065 * metres / 288.15) ** (9.80665 / (287.05287 * 0.0065))


def expected_linear(feet, hours):
    """The mean along each leg of linear.grib2's fields at an altitude and a
    time in hours after 12:00Z: u = lon - 5 (+8 at 700 hPa, +4 at 18:00Z),
    v = lat - 48 (-2 at 700 hPa), t = 280 K at 850 hPa, 270 at 700 (+2 at
    18:00Z); linear in the logarithm of pressure and in time."""
    level = (math.log(pressure(feet)) - math.log(85000)) / (math.log(70000) - math.log(85000))
    time = hours / 6
    result = []
    for a, b in zip(RHINE, RHINE[1:]):
        points, weights = samples(a, b)
        lat = sum(w * p[0] for p, w in zip(points, weights))
        lon = sum(w * p[1] for p, w in zip(points, weights))
        result.append(((lon - 5) + 8 * level + 4 * time, (lat - 48) - 2 * level,
                       280 - 10 * level + 2 * time - 273.15))
    return result


class KnownAnswers(unittest.TestCase):
    def check_linear(self, run, rows, feet, hours):
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertEqual(len(rows), 3)
        for row, (u, v, oat) in zip(rows, expected_linear(feet, hours)):
            with self.subTest(leg=row["name"]):
                got_u, got_v = components(row)
                self.assertAlmostEqual(got_u, u, delta=1e-6 * 20)
                self.assertAlmostEqual(got_v, v, delta=1e-6 * 20)
                self.assertAlmostEqual(float(row["oat"]), oat, delta=1e-6 * 300)
                self.assertEqual(row["alt"], str(feet))

    def test_uniform_wind(self):
        run, rows = legs("uniform.grib2", "--altitude", "4500")
        self.assertEqual(run.returncode, 0)
        for row in rows:
            self.assertEqual(float(row["wind_from"]), 270)
            self.assertAlmostEqual(float(row["wind_speed_kt"]), 10 / KNOT, delta=1e-9)

    def test_linear_in_place_and_in_the_logarithm_of_pressure(self):
        run, rows = legs("linear-simple.grib2", "--altitude", "6500")
        self.check_linear(run, rows, 6500, 0)

    def test_linear_in_time(self):
        run, rows = legs("linear.grib2", "--altitude", "6500", "--time", "2026-07-14T15:00Z")
        self.check_linear(run, rows, 6500, 3)

    def test_each_leg_at_the_time_it_is_flown(self):
        # --depart 13:00Z at 100 kt: each sample point at the minute the
        # aircraft passes it, found here by timing the legs in their own
        # winds until the times settle, and linear.grib2's u grows by 4 m/s
        # from 12:00Z to 18:00Z.  One instant for the flight would give
        # every leg the 13:00Z wind, 0.2 m/s too little on the last.
        feet, tas = 6500, 100
        level = (math.log(pressure(feet)) - math.log(85000)) / (math.log(70000) - math.log(85000))
        legs_ = []
        for a, b in zip(RHINE, RHINE[1:]):
            inverse = subprocess.run(["RhumbSolve", "-i", "-p", "12"], capture_output=True,
                                     check=True,
                                     input=f"{a[1]!r} {a[2]!r} {b[1]!r} {b[2]!r}\n".encode())
            azimuth, metres = (float(w) for w in inverse.stdout.split()[:2])
            legs_.append((math.radians(azimuth), metres / 1852, *samples(a, b)))
        starts = [13 * 60.0] * (len(legs_) + 1)
        winds = None
        for _ in range(50):
            winds = []
            for i, (_, _, points, weights) in enumerate(legs_):
                parts = len(points) - 1
                minutes = [round(starts[i] + (starts[i + 1] - starts[i]) * k / parts)
                           for k in range(parts + 1)]
                u = sum(w * ((p[1] - 5) + 8 * level + 4 * (m - 720) / 360)
                        for p, w, m in zip(points, weights, minutes))
                v = sum(w * ((p[0] - 48) - 2 * level) for p, w in zip(points, weights))
                winds.append((u, v))
            timed = [13 * 60.0]
            for (course, nm, _, _), (u, v) in zip(legs_, winds):
                along = (u * math.sin(course) + v * math.cos(course)) / KNOT
                across = (u * math.cos(course) - v * math.sin(course)) / KNOT
                timed.append(timed[-1] + nm / (math.sqrt(tas ** 2 - across ** 2) + along) * 60)
            starts = timed
        run, rows = legs("linear.grib2", "--altitude", str(feet), "--tas", str(tas),
                         "--depart", "2026-07-14T13:00Z")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        for row, (u, v), start in zip(rows, winds, starts):
            with self.subTest(leg=row["name"]):
                got_u, got_v = components(row)
                self.assertAlmostEqual(got_u, u, delta=0.005)
                self.assertAlmostEqual(got_v, v, delta=1e-5)
                hour, minute = divmod(round(start), 60)
                self.assertEqual(row["start_utc"], f"2026-07-14T{hour:02d}:{minute:02d}Z")

    def test_every_packing_and_grid_order_gives_the_same_winds(self):
        _, reference = legs("linear-simple.grib2", "--altitude", "6500")
        for name in ("linear-ieee.grib2", "linear-ccsds.grib2", "linear-south-up.grib2"):
            with self.subTest(file=name):
                run, rows = legs(name, "--altitude", "6500")
                self.assertEqual(run.returncode, 0, run.stderr)
                for row, same in zip(rows, reference):
                    for a, b in zip(components(row), components(same)):
                        self.assertAlmostEqual(a, b, delta=1e-9)

    def test_other_centres_layouts_give_the_same_table(self):
        # NCEP's u and v of a level in one message, and GRIB edition 1: the
        # same data as linear.grib2, so the same bytes out.
        args = ("--altitude", "6500", "--time", "2026-07-14T15:00Z", "--cas", "100")
        reference, rows = legs("linear.grib2", *args)
        self.check_linear(reference, rows, 6500, 3)
        for name in ("linear-paired.grib2", "linear.grib1"):
            with self.subTest(file=name):
                run, _ = legs(name, *args)
                # The same but for the forecast each row names: its file.
                self.assertEqual((run.returncode, run.stderr,
                                  run.stdout.replace(name.encode(), b"linear.grib2")),
                                 (0, b"", reference.stdout))

    def test_one_forecast_hour_serves_a_flight_within_3_hours_of_it(self):
        _, at_12 = legs("linear-simple.grib2", "--altitude", "6500", "--time", "2026-07-14T12:00Z")
        for time, gap in (("2026-07-14T15:00Z", "15:00Z: 3:00"), ("2026-07-14T09:00Z", "09:00Z: 3:00"),
                          ("2026-07-14T13:30Z", "13:30Z: 1:30")):
            with self.subTest(time=time):
                run, rows = legs("linear-simple.grib2", "--altitude", "6500", "--time", time)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr.decode(), "vantorel-legs: "
                                 f"{os.path.join(FIXTURES, 'linear-simple.grib2')}: forecast valid "
                                 f"12:00Z, flight at {gap} from it\n")
                self.assertEqual(rows, at_12)

    def test_a_regional_grid_across_0_degrees(self):
        # u = the signed longitude, whose mean from 2W to 2E is 0; v = lat / 4.
        run, rows = legs("across-0.grib2", "--altitude", "5000",
                         points=[("W", 50.0, -2.0), ("E", 50.0, 2.0)])
        self.assertEqual(run.returncode, 0, run.stderr)
        u, v = components(rows[0])
        self.assertAlmostEqual(u, 0, delta=1e-9)
        self.assertAlmostEqual(v, 12.5, delta=1e-9)

    def test_a_regional_grid_across_180_degrees(self):
        # 170 east to 170 west: u = the longitude east of 0 less 180, whose
        # mean from 178E to 178W is 0; v = lat / 4.
        run, rows = legs("across-180.grib2", "--altitude", "5000",
                         points=[("E", 10.0, 178.0), ("W", 10.0, -178.0)])
        self.assertEqual(run.returncode, 0, run.stderr)
        u, v = components(rows[0])
        self.assertAlmostEqual(u, 0, delta=1e-9)
        self.assertAlmostEqual(v, 2.5, delta=1e-9)

    def test_grids_starting_at_0_and_at_180_agree_across_both_meridians(self):
        route = [("A", 10.0, 175.0), ("B", 12.0, -172.0), ("C", 5.0, -3.0), ("D", 8.0, 4.0)]
        _, zero = legs("global-0.grib2", "--altitude", "5000", points=route)
        _, half = legs("global-180.grib2", "--altitude", "5000", points=route)
        self.assertEqual(len(zero), 3)
        for a, b in zip(zero, half):
            for x, y in zip(components(a), components(b)):
                self.assertAlmostEqual(x, y, delta=1e-9)

    def test_cas_gives_the_true_airspeed(self):
        run, rows = legs("uniform.grib2", "--altitude", "4500", "--cas", "120")
        self.assertEqual(run.returncode, 0, run.stderr)
        # Independently: the impact pressure of 120 kt at sea level, the
        # Mach number at 4500 ft's pressure, the speed of sound at 280 K.
        qc = 101325 * ((1 + 0.2 * (120 / 661.4786) ** 2) ** 3.5 - 1)
        mach = math.sqrt(5 * ((qc / pressure(4500) + 1) ** (1 / 3.5) - 1))
        tas = mach * 661.4786 * math.sqrt(280 / 288.15)
        for row in rows:
            self.assertAlmostEqual(float(row["tas_kt"]), tas, delta=0.01)
        # A flight computer's rule: about 2 % more per 1000 ft: 120 kt at
        # 4500 ft and ISA is about 128.
        self.assertEqual(round(float(rows[0]["tas_kt"])), 128)
        # Without a unit, the distances' unit per hour, as --tas: it was
        # knots whatever the distances.
        plain, _ = legs("uniform.grib2", "--altitude", "4500", "--cas", "120", "--units", "km")
        stated, _ = legs("uniform.grib2", "--altitude", "4500", "--cas", "120kmh", "--units", "km")
        self.assertEqual((plain.returncode, plain.stdout), (0, stated.stdout))
        self.assertIn(b",tas_kmh,", plain.stdout)


class Faults(unittest.TestCase):
    def check(self, forecast, args, status, message, points=RHINE):
        run, _ = legs(forecast, *args, points=points)
        self.assertEqual(run.returncode, status)
        self.assertEqual(run.stdout, b"")
        self.assertEqual(run.stderr.decode().count("\n"), 1, run.stderr)
        self.assertIn(message, run.stderr.decode())

    def test_faults(self):
        cases = [
            ("linear.grib2", ["--altitude", "5000"], 1, "validity times"),
            ("linear.grib2", ["--altitude", "5000", "--time", "2026-07-14T19:00Z"], 1,
             "outside the forecast's"),
            ("linear.grib2", ["--altitude", "2000", "--time", "2026-07-14T12:00Z"], 1,
             "more than 2000 ft below the forecast's lowest level; the file holds 850 hPa, 700 hPa:"
             " add 900 hPa, 925 hPa, 950 hPa"),
            ("linear.grib2", ["--altitude", "12000", "--time", "2026-07-14T12:00Z"], 1,
             "above the forecast's highest level; the file holds 850 hPa, 700 hPa: add 650 hPa,"
             " 600 hPa"),
            # One validity time serves a flight 3 hours from it, not 3:01.
            ("linear-simple.grib2", ["--altitude", "5000", "--time", "2026-07-14T15:01Z"], 1,
             "(2026-07-14T12:00Z) and more than 3:00 from it"),
            ("linear-simple.grib2", ["--altitude", "5000", "--time", "2026-07-14T08:59Z"], 1,
             "more than 3:00 from it"),
            ("duplicate.grib2", ["--altitude", "5000"], 1, "a second u field"),
            ("missing.grib2", ["--altitude", "5000"], 1, "a missing value"),
            ("no-temperature.grib2", ["--altitude", "5000", "--cas", "120"], 1,
             "--cas needs the forecast's temperatures"),
            ("uniform.grib2", [], 2, "--winds needs --altitude"),
            # Values no atmosphere holds are refused, not flown: these were
            # taken at their word (a TAS of 16.8 kt from --cas 100kt).
            ("nonsense-temperature.grib2", ["--altitude", "4500", "--cas", "100"], 1,
             "nonsense-temperature.grib2: the temperature at 850 hPa is -266.1 \u00b0C, outside the "
             "-100 to +60 \u00b0C an atmosphere holds: the forecast is refused"),
            ("nonsense-wind.grib2", ["--altitude", "9500"], 1,
             "nonsense-wind.grib2: the wind at 700 hPa is 389 kt, above the 300 kt an atmosphere "
             "holds: the forecast is refused"),
            ("../route.gpx", ["--altitude", "5000"], 1, "not a GRIB file"),
            ("no-such.grib2", ["--altitude", "5000"], 1, "No such file or directory"),
        ]
        for forecast, args, status, message in cases:
            with self.subTest(forecast=forecast, args=args):
                self.check(forecast, args, status, message)
        self.check("uniform.grib2", ["--altitude", "5000"], 1, "outside the forecast's area",
                   points=[("A", 40.0, 7.0), ("B", 41.0, 7.0)])

    def test_a_leg_below_the_lowest_level_is_a_note(self):
        run, rows = legs("uniform.grib2", "--altitude", "0")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(len(rows), 3)
        self.assertEqual(run.stderr.decode().count("\n"), 1)
        self.assertIn("lies below the forecast's lowest level, 1000 hPa", run.stderr.decode())

    def test_a_file_without_temperatures_leaves_oat_empty(self):
        run, rows = legs("no-temperature.grib2", "--altitude", "5000")
        self.assertEqual(run.returncode, 0)
        self.assertEqual([r["oat"] for r in rows], ["", "", ""])

    def test_corrupt_files_end_as_one_line(self):
        with open(os.path.join(FIXTURES, "uniform.grib2"), "rb") as whole:
            original = whole.read()
        for cut in (16, 100, len(original) // 2, len(original) - 3):
            with self.subTest(cut=cut):
                path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"vantorel-cut-{cut}.grib2")
                with open(path, "wb") as part:
                    part.write(original[:cut])
                run = subprocess.run([LEGS, "--winds", path, "--altitude", "5000"],
                                     input=table(RHINE).encode(), capture_output=True, check=False)
                os.remove(path)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stdout, b"")
                self.assertEqual(run.stderr.decode().count("\n"), 1, run.stderr)


if __name__ == "__main__":
    LEGS, FIXTURES = sys.argv[1:3]
    del sys.argv[1:]
    unittest.main()

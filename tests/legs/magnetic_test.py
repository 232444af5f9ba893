"""vantorel-legs --var wmm against GeographicLib's own MagneticField, pointed
at the same data: each leg's variation is the declination at the leg's
midpoint, found here independently with RhumbSolve and GeodSolve, at the
flight's time and altitude; and the places the data is looked for, the
model's span and the default date.

Usage: magnetic_test.py PATH-TO-VANTOREL-LEGS PATH-TO-VANTOREL-NAVLOG DATA-DIRECTORY
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

LEGS = NAVLOG = DATA = None
# A north-south leg, an east-west leg and a long diagonal one.
POINTS = [("START", 50.0, 8.0), ("SOUTH", 47.5, 8.0), ("EAST", 47.5, 14.0),
          ("FAR", 40.0, -3.5)]
TABLE = "name,lat,lon\n" + "".join(f"{n},{lat!r},{lon!r}\n" for n, lat, lon in POINTS)


def legs(*args, env=None, table=TABLE):
    return subprocess.run([LEGS, *args], input=table.encode(), capture_output=True,
                          env=env, check=False)


def expected(tool, year, feet):
    """Each leg's declination at its midpoint: the midpoint by the tool's
    inverse and direct problems, the field by MagneticField."""
    declinations = []
    for a, b in zip(POINTS, POINTS[1:]):
        inverse = subprocess.run([tool, "-i", "-p", "12"], capture_output=True, check=True,
                                 input=f"{a[1]!r} {a[2]!r} {b[1]!r} {b[2]!r}\n".encode())
        words = inverse.stdout.split()
        azimuth, metres = (words[0], words[1]) if tool == "RhumbSolve" else (words[0], words[2])
        direct = subprocess.run([tool, "-p", "12"], capture_output=True, check=True,
                                input=f"{a[1]!r} {a[2]!r} {azimuth.decode()} "
                                      f"{float(metres) / 2!r}\n".encode())
        lat, lon = direct.stdout.split()[:2]
        field = subprocess.run(
            ["MagneticField", "-n", "wmm2025", "-d", DATA, "-p", "6"], capture_output=True,
            check=True, input=f"{year} {lat.decode()} {lon.decode()} {feet * 0.3048!r}\n".encode())
        declinations.append(float(field.stdout.split()[0]))
    return declinations


def cells(run):
    rows = run.stdout.decode().splitlines()
    column = rows[0].split(",").index("var")
    return [r.split(",")[column] for r in rows[1:]]


def degrees(cell):
    return float(cell[:-1]) * (1 if cell.endswith("E") else -1)


class AgainstMagneticField(unittest.TestCase):
    def check(self, args, tool, year, feet):
        run = legs("--var", "wmm", *args)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        got = cells(run)
        for cell, declination in zip(got, expected(tool, year, feet)):
            with self.subTest(cell=cell, declination=declination):
                self.assertEqual(cell, cell.strip())
                # One decimal, a half away from zero.
                self.assertLessEqual(abs(degrees(cell) - declination), 0.05 + 1e-9)
        self.assertEqual(len(got), len(POINTS) - 1)

    def test_rhumb_lines_at_a_time_and_altitude(self):
        # 2026-07-02T12:00Z is 2026.5 exactly.
        self.check(["--time", "2026-07-02T12:00Z", "--altitude", "6500"], "RhumbSolve",
                   2026.5, 6500)

    def test_great_circles_at_the_start_of_the_span(self):
        self.check(["--great-circle", "--time", "2025-01-01"], "GeodSolve", 2025.0, 0)

    def test_the_pipeline_gives_each_leg_its_own_variation(self):
        run = subprocess.run(
            f"'{LEGS}' --var wmm --time 2026-07-02 --tas 110kt --wind-from 270/15kt | "
            f"'{NAVLOG}' --format csv", shell=True, input=TABLE.encode(), capture_output=True,
            check=False)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        rows = [r.split(",") for r in run.stdout.decode().splitlines()]
        var = [row[rows[0].index("var")] for row in rows[1:]]
        self.assertEqual(len(set(var)), 3, var)


class DataAndTime(unittest.TestCase):
    def test_the_default_date_is_today(self):
        env = dict(os.environ, VANTOREL_TODAY="2026-07-02")
        today = legs("--var", "wmm", env=env)
        given = legs("--var", "wmm", "--time", "2026-07-02")
        self.assertEqual((today.returncode, today.stdout), (0, given.stdout))
        env["VANTOREL_TODAY"] = "2030-01-01"
        late = legs("--var", "wmm", env=env)
        self.assertEqual(late.returncode, 1)
        self.assertEqual(late.stderr.decode(),
                         "vantorel-legs: today, 2030-01-01, is outside the World Magnetic "
                         "Model's span, 2025.0 up to (not including) 2030.0: give --time\n")
        self.assertEqual(late.stdout, b"")

    def test_the_ends_of_the_span(self):
        for time, status in [("2025-01-01", 0), ("2029-12-31T23:59Z", 0), ("2030-01-01", 2),
                             ("2024-12-31T23:59Z", 2)]:
            with self.subTest(time=time):
                self.assertEqual(legs("--var", "wmm", "--time", time).returncode, status)

    def test_the_data_is_found_beside_the_program_and_nowhere_else(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "bin"))
            program = shutil.copy(LEGS, os.path.join(root, "bin"))
            env = {k: v for k, v in os.environ.items()
                   if k not in ("VANTOREL_MAGNETIC_PATH", "GEOGRAPHICLIB_MAGNETIC_PATH")}
            run = subprocess.run([program, "--var", "wmm", "--time", "2026-01-01"],
                                 input=TABLE.encode(), capture_output=True, env=env, check=False)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stdout, b"")
            self.assertIn(b"set VANTOREL_MAGNETIC_PATH to its directory", run.stderr)
            for variable in ("VANTOREL_MAGNETIC_PATH", "GEOGRAPHICLIB_MAGNETIC_PATH"):
                with self.subTest(variable=variable):
                    run = subprocess.run([program, "--var", "wmm", "--time", "2026-01-01"],
                                         input=TABLE.encode(), capture_output=True,
                                         env=dict(env, **{variable: DATA}), check=False)
                    self.assertEqual((run.returncode, run.stderr), (0, b""))
            shutil.copytree(DATA, os.path.join(root, "share", "vantorel", "magnetic"))
            run = subprocess.run([program, "--var", "wmm", "--time", "2026-01-01"],
                                 input=TABLE.encode(), capture_output=True, env=env, check=False)
            self.assertEqual((run.returncode, run.stderr), (0, b""))

    def test_the_blackout_zone_is_a_warning(self):
        run = legs("--var", "wmm", "--time", "2025-01-01",
                   table="name,lat,lon\nA,85,-130\nB,86,-140\nC,80,0\n")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr.decode().count("\n"), 1)
        self.assertIn("standard input:3: leg 1 \"B\": the horizontal magnetic field", 
                      run.stderr.decode())
        self.assertEqual(len(cells(run)), 2)


if __name__ == "__main__":
    LEGS, NAVLOG, DATA = sys.argv[1:4]
    del sys.argv[1:]
    unittest.main()

"""vantorel-legs against GeographicLib's own tools, and the route pipeline
into vantorel-navlog.

The courses and distances must be those RhumbSolve and GeodSolve (Debian's
geographiclib-tools) give for the same legs: a short one, across the
antimeridian both ways, near a pole, along the equator, due north and due
south.

Usage: geodesy_test.py PATH-TO-VANTOREL-LEGS PATH-TO-VANTOREL-NAVLOG FIXTURES
"""
import math
import os
import subprocess
import sys
import unittest

LEGS = NAVLOG = FIXTURES = None

POINTS = [
    ("START", 50.3667, 7.15),
    ("SHORT", 50.3672, 7.1507),      # about 70 m
    ("DATELINE", 10.0, 179.75),
    ("EASTWARD", 10.5, -179.5),      # across the antimeridian eastward
    ("WESTWARD", 11.0, 179.9),       # and back westward
    ("POLAR", 89.7, 10.0),
    ("POLAR2", 89.8, -150.0),        # near the pole, half way round
    ("EQUATOR", 0.0, 0.0),
    ("EQUATOR2", 0.0, 25.0),         # along the equator
    ("NORTHWARD", 30.0, 25.0),       # due north
    ("SOUTHWARD", -45.0, 25.0),      # due south
]


def waypoint_table():
    return "name,lat,lon\n" + "".join(f"{n},{lat!r},{lon!r}\n" for n, lat, lon in POINTS)


def sexagesimal(value, positive, negative):
    """N50 22 0.1200000000: degrees, minutes and seconds with a hemisphere letter."""
    total = round(abs(value) * 3600, 8)  # seconds
    degrees, rest = divmod(total, 3600)
    minutes, seconds = divmod(rest, 60)
    return f"{positive if value >= 0 else negative}{int(degrees)} {int(minutes)} {seconds:.8f}"


# The same points in each of the simulators' formats.
ROUTE_FILES = {
    "fms": "I\n1100 Version\nCYCLE 2512\nNUMENR 9\n" + "".join(
        f"28 {n} DRCT 4500.000000 {lat!r} {lon!r}\n" for n, lat, lon in POINTS),
    "lnmpln": "<LittleNavmap><Flightplan><Waypoints>" + "".join(
        f'<Waypoint><Ident>{n}</Ident><Pos Lon="{lon!r}" Lat="{lat!r}" Alt="4500"/></Waypoint>'
        for n, lat, lon in POINTS) + "</Waypoints></Flightplan></LittleNavmap>",
    "pln": "<SimBase.Document><FlightPlan.FlightPlan>" + "".join(
        f'<ATCWaypoint id="{n}"><WorldPosition>{lat!r} , {lon!r},+004500.00</WorldPosition>'
        "</ATCWaypoint>" for n, lat, lon in POINTS) + "</FlightPlan.FlightPlan></SimBase.Document>",
}


def run_legs(unit, *args, table=None):
    table = waypoint_table() if table is None else table
    run = subprocess.run([LEGS, *args], input=table.encode(), capture_output=True, check=True)
    rows = run.stdout.decode().splitlines()
    assert rows[0].startswith("from,name,tc,dist_" + unit), rows[0]
    return [(float(r.split(",")[2]), float(r.split(",")[3])) for r in rows[1:]]


def reference(tool):
    """Course and metres of each leg by a GeographicLib tool."""
    pairs = "".join(f"{a[1]!r} {a[2]!r} {b[1]!r} {b[2]!r}\n" for a, b in zip(POINTS, POINTS[1:]))
    run = subprocess.run([tool, "-i", "-p", "12"], input=pairs.encode(), capture_output=True,
                         check=True)
    legs = []
    for line in run.stdout.decode().splitlines():
        words = [float(w) for w in line.split()]
        # RhumbSolve: azi12 s12 S12; GeodSolve: azi1 azi2 s12
        legs.append((words[0], words[1]) if tool == "RhumbSolve" else (words[0], words[2]))
    return legs


class AgainstGeographicLib(unittest.TestCase):
    def check(self, got, expected, metres_per_unit):
        self.assertEqual(len(got), len(expected))
        for i, ((course, dist), (azimuth, metres)) in enumerate(zip(got, expected)):
            with self.subTest(leg=i + 1, name=POINTS[i + 1][0]):
                self.assertGreaterEqual(course, 0)
                self.assertLess(course, 360)
                turn = math.remainder(course - azimuth, 360)
                self.assertLess(abs(turn), 1e-11)
                self.assertLess(abs(dist * metres_per_unit - metres), 1e-6 + 1e-14 * metres)

    def test_rhumb_lines_in_nautical_miles(self):
        self.check(run_legs("nm"), reference("RhumbSolve"), 1852)

    def test_great_circles_in_kilometres(self):
        self.check(run_legs("km", "--great-circle", "--units", "km"), reference("GeodSolve"), 1000)

    def test_statute_miles(self):
        self.check(run_legs("sm", "--units", "sm"), reference("RhumbSolve"), 1609.344)

    def test_simulators_plans(self):
        for kind, content in ROUTE_FILES.items():
            with self.subTest(kind=kind):
                self.check(run_legs("nm", table=content), reference("RhumbSolve"), 1852)

    def test_degrees_minutes_and_seconds_give_the_same_legs(self):
        table = "name,lat,lon\n" + "".join(
            f"{n},{sexagesimal(lat, 'N', 'S')},{sexagesimal(lon, 'E', 'W')}\n"
            for n, lat, lon in POINTS)
        decimal = run_legs("nm")
        for (course, dist), (same_course, same_dist) in zip(decimal, run_legs("nm", table=table)):
            self.assertLess(abs(math.remainder(course - same_course, 360)), 1e-9)
            self.assertLess(abs(dist - same_dist), 1e-9 * 60)


class Pipeline(unittest.TestCase):
    def test_route_file_to_navigation_log(self):
        legs = subprocess.Popen(
            [LEGS, "--tas", "110", "--wind-from", "270/15", "--var", "3E", "--fuel-rate", "9.5",
             os.path.join(FIXTURES, "route.gpx")], stdout=subprocess.PIPE)
        log = subprocess.run([NAVLOG, "--format", "csv", "--depart", "14:30", "--fuel", "40",
                              "--reserve", "7.5"], stdin=legs.stdout, capture_output=True)
        legs.stdout.close()
        self.assertEqual(legs.wait(), 0)
        self.assertEqual(log.stderr, b"")
        self.assertEqual(log.returncode, 0)
        self.assertEqual(log.stdout.decode(), EXPECTED_LOG)


EXPECTED_LOG = (
    "leg,from,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
    "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
    "1,START,NORTH,,,35.502842,110,270,15,-6.373646,29.129196,3,26.129196,,,30.73754,30.73754,"
    "118.03125,-8.711149,-12.211301,0:16,0:16,14:46,2.4739773,2.4739773,37.526024,ok,\n"
    "2,NORTH,EAST,,,119.990776,110,270,15,3.9084702,123.89925,3,120.89925,,,22.026363,52.7639,"
    "122.73575,-12.991589,7.4979086,0:11,0:26,14:56,1.704886,4.1788635,35.821136,ok,\n"
    "3,EAST,HOME,,,223.32239,110,270,15,5.693405,229.0158,3,226.0158,,,28.89625,81.66016,"
    "99.165855,10.291542,10.912569,0:17,0:44,15:14,2.7682347,6.947098,33.052902,ok,\n")

if __name__ == "__main__":
    LEGS, NAVLOG, FIXTURES = sys.argv[1:4]
    del sys.argv[1:]
    unittest.main()

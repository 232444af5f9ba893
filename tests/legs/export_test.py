"""Plans written out by vantorel-legs --export, read back by vantorel-legs.

For a route typed as text and for a plan of every format among the shipped
examples, each exported format reads back to the same legs: the same
points by name, and courses and distances within what the format's own
precision moves a point (GPX and Garmin's .fpl keep every digit; .fms and
.lnmpln six decimals of a degree, 0.11 m; .pln a hundredth of a second of
arc, 0.31 m).  --output writes the plan whole, or leaves nothing when the
route fails.

Usage: export_test.py PATH-TO-VANTOREL-LEGS EXAMPLES NAVDATA-FIXTURES
"""
import csv
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

LEGS = EXAMPLES = NAVDATA = None
FORMATS = ["gpx", "fpl", "pln", "fms", "lnmpln"]
# How far a point may move in each format, in metres.
MOVED = {"gpx": 0, "fpl": 0, "fms": 0.12, "lnmpln": 0.12, "pln": 0.32}


def legs_of(*args):
    run = subprocess.run([LEGS, *args], capture_output=True, check=True)
    rows = list(csv.reader(run.stdout.decode().splitlines()))
    return [(r[0], r[1], float(r[2]), float(r[3])) for r in rows[1:]]


def types_of(*args):
    """Each point's type, as --export gpx writes it (None for a user's point)."""
    run = subprocess.run([LEGS, *args, "--export", "gpx"], capture_output=True, check=True)
    ns = {"g": "http://www.topografix.com/GPX/1/1"}
    return [(p.find("g:type", ns).text if p.find("g:type", ns) is not None else None)
            for p in ET.fromstring(run.stdout).iterfind("g:rte/g:rtept", ns)]


def fpl_name(name, kind, number):
    """A point's name in a Garmin plan: a user's point keeps it only when it
    is one to six capitals and digits."""
    if kind is not None or re.fullmatch(r"[A-Z0-9]{1,6}", name):
        return name
    return f"USR{number:03d}"


class PlansWrittenOut(unittest.TestCase):
    def check_round_trip(self, source):
        original = legs_of(*source)
        kinds = types_of(*source)
        for form in FORMATS:
            with self.subTest(source=" ".join(source), format=form), \
                    tempfile.TemporaryDirectory() as folder:
                plan = os.path.join(folder, "plan." + form)
                subprocess.run([LEGS, *source, "--export", form, "--output", plan], check=True)
                back = legs_of(plan)
                names = [leg[:2] for leg in original]
                if form == "fpl":
                    point = [original[0][0]] + [leg[1] for leg in original]
                    renamed = [fpl_name(n, t, k + 1) for k, (n, t) in enumerate(zip(point, kinds))]
                    names = list(zip(renamed, renamed[1:]))
                self.assertEqual([leg[:2] for leg in back], names)
                # Each point's type travels; a DME goes as its VOR where the
                # format has no DMEs.
                same = {"DME": "VOR"} if form != "gpx" else {}
                self.assertEqual(types_of(plan), [same.get(t, t) for t in kinds])
                for (_, name, course, dist), (_, _, course2, dist2) in zip(original, back):
                    metres = 2 * MOVED[form]  # both ends may move
                    self.assertLessEqual(abs(dist2 - dist) * 1852, metres + 1e-9, name)
                    turn = abs(math.remainder(course2 - course, 360))
                    self.assertLessEqual(math.radians(turn) * dist * 1852, metres + 1e-9, name)

    def test_a_typed_route_reads_back_to_the_same_legs(self):
        self.check_round_trip(["--navdata", NAVDATA + "/xplane12", "--route-text",
                               "EDKA ALPHA T99 DELTA EDKH"])
        self.check_round_trip(["--route-text", "4722N00709E 47.6,7.5 N47°50'/E7°40' 4715N00830E"])

    def test_each_shipped_plan_reads_back_to_the_same_legs(self):
        for name in ["route.gpx", "route.fpl", "route.pln", "route.fms", "route.lnmpln",
                     "waypoints.csv"]:
            self.check_round_trip([os.path.join(EXAMPLES, name)])

    def test_the_cruise_altitude_travels_where_the_format_has_one(self):
        for form in ["pln", "lnmpln"]:
            with self.subTest(form), tempfile.TemporaryDirectory() as folder:
                plan = os.path.join(folder, "plan." + form)
                subprocess.run([LEGS, os.path.join(EXAMPLES, "route.pln"), "--altitude", "6500",
                                "--export", form, "--output", plan], check=True)
                run = subprocess.run([LEGS, plan], capture_output=True, check=True)
                self.assertEqual({r.split(",")[4] for r in run.stdout.decode().splitlines()[1:]},
                                 {"6500"})

    def test_the_changes_of_level_go_where_the_format_holds_each_points_altitude(self):
        route = ["--navdata", NAVDATA + "/xplane12", "--route-text", "EDKA ALPHA T99 DELTA EDKH",
                 "--altitude", "4500,BRAVO:6500,CHARLIE:3500"]
        run = subprocess.run([LEGS, *route, "--export", "fms"], capture_output=True, check=True)
        feet = {r.split()[1]: float(r.split()[3]) for r in run.stdout.decode().splitlines()
                if r[:1].isdigit() and len(r.split()) == 6}
        # A climb leaves its waypoint at the old level, a descent reaches
        # the new one at its waypoint.
        self.assertEqual([feet[p] for p in ["ALPHA", "BRAVO", "RHN", "CHARLIE", "DELTA"]],
                         [4500, 4500, 6500, 3500, 3500])
        expected = [394, 4500, 4500, 6500, 3500, 3500, 500]  # the fields' elevations at the ends
        run = subprocess.run([LEGS, *route, "--export", "lnmpln"], capture_output=True, check=True)
        self.assertEqual([float(p.get("Alt")) for p in ET.fromstring(run.stdout).iter("Pos")],
                         expected)
        run = subprocess.run([LEGS, *route, "--export", "pln"], capture_output=True, check=True)
        self.assertEqual([float(p.text.split(",")[2]) for p in
                          ET.fromstring(run.stdout.decode("utf-8-sig")).iter("WorldPosition")],
                         expected)
        # A format without altitudes says it leaves them out.
        run = subprocess.run([LEGS, *route, "--export", "gpx"], capture_output=True, check=True)
        self.assertEqual(run.stderr.decode(), "vantorel-legs: --export: the format holds no planned "
                                              "altitudes; the changes of level are left out\n")

    def test_the_route_as_filed_reads_back_to_the_same_legs(self):
        # Item 15 between the aerodromes of items 13 and 16, typed back as a
        # route: the same points and legs, a position to the minute.
        data = ["--navdata", NAVDATA + "/xplane12"]
        for route, steps in (("EDKA ALPHA T99 DELTA EDKH", ",BRAVO:6500"),
                             ("EDKA NORTH EAST EDKH", ""),
                             ("EDKA 5030N00722E ALPHA T99 DELTA EDKH", ",BRAVO:6500"),
                             ("5020N00705E ALPHA T99 DELTA 5020N00740E", ",RHN:6500")):
            with self.subTest(route):
                source = [*data, "--route-text", route]
                run = subprocess.run([LEGS, *source, "--export", "icao", "--tas", "110",
                                      "--altitude", "4500" + steps], capture_output=True,
                                     check=True)
                departure, filed, destination = run.stdout.decode().splitlines()
                self.assertTrue(filed.startswith("-N0110A045 "), filed)
                if steps:
                    self.assertIn(steps[1:].split(":")[0] + "/N0110A065", filed)
                ends = [departure[1:5], destination[1:5]]
                text = filed[1:].split(" ", 1)
                typed = " ".join(([ends[0]] if ends[0] != "ZZZZ" else []) + [text[1]] +
                                 ([ends[1]] if ends[1] != "ZZZZ" else []))
                back = legs_of(*data, "--route-text", text[0] + " " + typed)
                original = legs_of(*source)
                self.assertEqual([leg[:2] for leg in back], [leg[:2] for leg in original])
                for (_, name, course, dist), (_, _, course2, dist2) in zip(original, back):
                    self.assertAlmostEqual(dist2, dist, delta=1e-9, msg=name)
                    self.assertAlmostEqual(math.remainder(course2 - course, 360), 0,
                                           delta=1e-9, msg=name)

    def test_the_filed_speed_with_cas_is_the_tas_it_gives(self):
        # --cas 100 at 6,500 ft in the example forecast's temperature: the
        # speed group is the table's cruise TAS, whole knots, not the CAS
        # (it was N0100).
        source = ["--navdata", NAVDATA + "/xplane12", "--route-text", "EDKA ALPHA EDKH",
                  "--cas", "100", "--altitude", "6500", "--winds",
                  os.path.join(EXAMPLES, "winds.grib2")]
        table = list(csv.DictReader(subprocess.run(
            [LEGS, *source], capture_output=True, check=True).stdout.decode().splitlines()))
        run = subprocess.run([LEGS, *source, "--export", "icao"], capture_output=True,
                             check=True)
        filed = run.stdout.decode().splitlines()[1]
        self.assertEqual(filed.split()[0], f"-N{round(float(table[0]['tas_kt'])):04d}A065")
        self.assertNotEqual(filed.split()[0], "-N0100A065")

    def test_a_route_that_fails_leaves_no_plan(self):
        with tempfile.TemporaryDirectory() as folder:
            plan = os.path.join(folder, "plan.fms")
            run = subprocess.run([LEGS, "--navdata", NAVDATA + "/xplane12", "--route-text",
                                  "EDKA QQQQQ EDKH", "--export", "fms", "--output", plan],
                                 capture_output=True, check=False)
            self.assertEqual(run.returncode, 1)
            self.assertFalse(os.path.exists(plan))
            self.assertEqual(os.listdir(folder), [])


def main():
    global LEGS, EXAMPLES, NAVDATA
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    LEGS, EXAMPLES, NAVDATA = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())

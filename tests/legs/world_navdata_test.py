"""Typed routes against the world's navigation data as Debian ships it
(flightgear-data-base, cycle 2013.10: X-Plane formats 1000, 810, 600 and
640, Latin-1, CR LF, a blank first line in nav.dat).

Each route's points are the data's own places, read here from the files
by this test's own reading; an airway's point is the fix or navaid file's,
not the airway file's; the legs are RhumbSolve's (Debian's
geographiclib-tools) between them.  The messages that guard against a
namesake mistaken are checked on the real cases that showed them.

Usage: world_navdata_test.py PATH-TO-VANTOREL-LEGS WORLD-NAVDATA-FOLDER
(scripts/world-navdata prints the folder, getting the data first).
"""
import gzip
import math
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

from route_text_test import rhumb_legs  # RhumbSolve's legs between places

LEGS = WORLD = None
AIRCRAFT = None


def run_legs(*args):
    run = subprocess.run([LEGS, "--navdata", WORLD, *args], capture_output=True, check=False)
    return run.returncode, run.stdout.decode(), run.stderr.decode()


def lines(name):
    with gzip.open(f"{WORLD}/{name}", "rt", encoding="latin-1") as f:
        yield from f


def nm_between(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (*a, *b))
    h = (math.sin((la2 - la1) / 2) ** 2
         + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2)
    return 2 * 3440.065 * math.asin(min(1.0, math.sqrt(h)))


PLACES = {}  # ident -> [(lat, lon)] of the fix and navaid files
AIRWAY_PLACES = {}  # ident -> [(lat, lon)] of the airway file


def read_world():
    for line in lines("Navaids/fix.dat.gz"):
        words = line.split()
        if len(words) == 3:
            PLACES.setdefault(words[2], []).append((float(words[0]), float(words[1])))
    for line in lines("Navaids/nav.dat.gz"):
        words = line.split()
        if len(words) > 8 and words[0] in ("2", "3"):
            PLACES.setdefault(words[7], []).append((float(words[1]), float(words[2])))
    for line in lines("Navaids/awy.dat.gz"):
        words = line.split()
        if len(words) == 10:
            for ident, lat, lon in ((words[0], words[1], words[2]), (words[3], words[4], words[5])):
                AIRWAY_PLACES.setdefault(ident, []).append((float(lat), float(lon)))


def exported(route):
    """(ident, type, (lat, lon)) of each point of the route as --export gpx writes it."""
    status, out, err = run_legs("--route-text", route, "--export", "gpx")
    assert status == 0, err
    ns = {"g": "http://www.topografix.com/GPX/1/1"}
    points = []
    for p in ET.fromstring(out).iterfind("g:rte/g:rtept", ns):
        points.append((p.find("g:name", ns).text, p.find("g:type", ns).text,
                       (float(p.get("lat")), float(p.get("lon")))))
    return points


# Real routes: airways of the cycle, one-way and two-way, over Europe and
# North America, and direct legs between VORs.
ROUTES = {
    "EDDF ASKIK Z74 HAREM T104 DKB EDDM":
        ["EDDF", "ASKIK", "DONIS", "AKONI", "HAREM", "DKB", "EDDM"],
    "EHAM BASNO UL603 LAMSO EGLL": ["EHAM", "BASNO", "EVELI", "LAMSO", "EGLL"],
    "EGLL EHAM": ["EGLL", "EHAM"],
    "LOWW SNU DCT STO LOWI": ["LOWW", "SNU", "STO", "LOWI"],
    "KSFO OAK SAC KSMF": ["KSFO", "OAK", "SAC", "KSMF"],
}


class RealRoutes(unittest.TestCase):
    def test_points_are_the_datas_places_and_legs_rhumbsolves(self):
        for route, idents in ROUTES.items():
            with self.subTest(route=route):
                points = exported(route)
                self.assertEqual([p[0] for p in points], idents)
                for ident, kind, place in points[1:-1]:
                    # The fix or navaid file's place, exactly.
                    self.assertIn(place, PLACES[ident], ident)
                    self.assertIn(kind, ("fix", "VOR", "NDB"), ident)
                status, table, err = run_legs("--route-text", route)
                self.assertEqual(status, 0, err)
                rows = [r.split(",") for r in table.splitlines()[1:]]
                for row, (course, metres) in zip(rows, rhumb_legs([p[2] for p in points])):
                    self.assertAlmostEqual(float(row[2]), course % 360, delta=1e-9)
                    self.assertAlmostEqual(float(row[3]), metres / 1852, delta=1e-9 * metres)

    def test_an_airway_point_takes_its_fix_files_place(self):
        # EVELI is 0.6 nm apart between the airway and fix files.
        eveli = [p for p in exported("EHAM BASNO UL603 LAMSO EGLL") if p[0] == "EVELI"][0]
        self.assertEqual([eveli[2]], PLACES["EVELI"])
        self.assertGreater(nm_between(eveli[2], AIRWAY_PLACES["EVELI"][0]), 0.5)
        self.assertEqual(eveli[1], "fix")

    def test_namesakes_are_chosen_by_the_whole_route(self):
        # SAG: Sagwon in Alaska is an airport; the Hungarian SAG is near.
        points = exported("LHBP SAG")
        self.assertLess(nm_between(points[0][2], points[1][2]), 100)


class AbsurdLegs(unittest.TestCase):
    def test_a_leg_far_longer_than_the_route_needs_stops_the_run(self):
        for route, token in (("EDDF ASKIK HAREN EDDM", 'token 3 "HAREN"'),  # a typo for HAREM
                             ("EDDF ASKIK L50 HAREM EDDM", 'token 3 "L50"')):  # no airway of 2013
            with self.subTest(route=route):
                status, out, err = run_legs("--route-text", route)
                self.assertEqual((status, out), (1, ""))
                self.assertIn(token, err)
                self.assertTrue(err.rstrip().endswith(
                    "between the route's ends; give --allow-long-legs if it is meant"), err)
                self.assertEqual(err.count("\n"), 1, err)
        status, out, err = run_legs("--route-text", "EDDF ASKIK L50 HAREM EDDM", "--allow-long-legs")
        self.assertEqual(status, 0, err)
        self.assertIn('token 3 "L50" is not an airway of the navigation data; it is taken as a point',
                      err)


class Messages(unittest.TestCase):
    def test_the_slip_of_a_finger_is_suggested_first(self):
        status, _, err = run_legs("--route-text", "EDDF EDMM")
        self.assertEqual(status, 1)
        self.assertIn('token 2 "EDMM" is not a point in the navigation data (near: EDDM, ', err)

    def test_a_point_off_its_airway_is_said_with_the_airways_points_nearest(self):
        status, _, err = run_legs("--route-text", "EDDF BOMBI T104 DONIS EDDM")
        self.assertEqual(status, 1)
        self.assertEqual(err, 'vantorel-legs: route text: token 4 "DONIS" is not on airway T104 '
                              "(token 3); its points nearest DONIS: BOMBI 8 nm, HAREM 29 nm, "
                              "DKB 72 nm\n")

    def test_the_level_a_refusal_offers_is_taken_when_followed(self):
        route = "EDDF ASKIK Z74 HAREM T104 DKB EDDM"
        offers = 0
        for altitude in ("9500,HAREM:3000", "5000,DONIS:9500,AKONI:5000", "3000,ASKIK:9500"):
            with self.subTest(altitude=altitude):
                status, _, err = run_legs("--route-text", route, "--aircraft", AIRCRAFT,
                                          "--altitude", altitude)
                if status == 0 or "fits (" not in err:
                    continue
                offer = err[err.index("fits (") + 6:err.rindex(")")]
                waypoint = offer.split(":")[0]
                followed = ",".join(offer if s.split(":")[0] == waypoint else s
                                    for s in altitude.split(","))
                status, _, err = run_legs("--route-text", route, "--aircraft", AIRCRAFT,
                                          "--altitude", followed)
                self.assertEqual(status, 0, f"{followed}: {err}")
                offers += 1
        self.assertGreater(offers, 0, "no case made an offer")


if __name__ == "__main__":
    LEGS, WORLD, AIRCRAFT = sys.argv[1], sys.argv[2], sys.argv[3]
    read_world()
    unittest.main(argv=sys.argv[:1], verbosity=2)

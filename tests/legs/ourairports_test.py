"""Routes typed against OurAirports' files: a fixture made here for each
quirk (quotes, empty cells, UTF-8 names, a decimal comma that is no
number, a closed field, a heliport, an ICAO code another airport has as
its ident), and the world's files of 2026-08 where ../shared/ourairports
holds them.  Each leg is RhumbSolve's (Debian's geographiclib-tools)
between the places the files give, read here by Python's own csv module.

Usage: ourairports_test.py PATH-TO-VANTOREL-LEGS NAVDATA-FIXTURES SHARED-OURAIRPORTS
"""
import csv
import gzip
import math
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from rhumb import rhumb_legs  # noqa: E402

LEGS = NAVDATA = SHARED = None


def run_legs(*args):
    env = {k: v for k, v in os.environ.items() if k != "VANTOREL_NAVDATA"}
    run = subprocess.run([LEGS, *args], capture_output=True, check=False, env=env)
    return run.returncode, run.stdout.decode(), run.stderr.decode()


def xplane_fix(folder, ident):
    """The place X-Plane's earth_fix.dat in `folder` gives the fix `ident`."""
    with open(os.path.join(folder, "earth_fix.dat"), encoding="utf-8") as fixes:
        return next((float(w[0]), float(w[1])) for w in (line.split() for line in fixes)
                    if len(w) >= 3 and w[2] == ident)


def rows_of(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def places(folder, name, idents):
    """ident -> (lat, lon) of the rows of `name` (plain or gzipped) whose
    ident is one of `idents`, the first such row of each."""
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        path += ".gz"
    found = {}
    for row in rows_of(path):
        if row["ident"] in idents and row["ident"] not in found:
            try:
                found[row["ident"]] = (float(row["latitude_deg"]), float(row["longitude_deg"]))
            except ValueError:
                pass  # the row the program passes over too
    return found


class Routes:
    def check_legs(self, folder, text, names, where):
        """The table of `text` names `names` (its points in order) and its
        legs are RhumbSolve's between `where` (ident -> place)."""
        status, out, err = run_legs("--navdata", folder, "--route-text", text)
        self.assertEqual(status, 0, err)
        rows = [r.split(",") for r in out.splitlines()]
        self.assertEqual(rows[0][:4], ["from", "name", "tc", "dist_nm"])
        self.assertEqual([rows[1][0]] + [r[1] for r in rows[1:]], names)
        expected = rhumb_legs([where[n] for n in names])
        for row, (azimuth, metres) in zip(rows[1:], expected):
            self.assertLess(abs(math.remainder(float(row[2]) - azimuth, 360)), 1e-11, row)
            self.assertLess(abs(float(row[3]) * 1852 - metres), 1e-6, row)
        return rows, err


class FixtureRoutes(Routes, unittest.TestCase):
    def setUp(self):
        self.folder = os.path.join(NAVDATA, "ourairports")
        self.places = places(self.folder, "airports.csv", {"XAAA", "XBBB", "XCCC", "LSZX"})
        self.places.update(places(self.folder, "navaids.csv", {"XVR", "XN"}))

    def test_airports_and_navaids_at_the_files_places(self):
        rows, err = self.check_legs(self.folder, "XAAA XVR XN XBBB",
                                    ["XAAA", "XVR", "XN", "XBBB"], self.places)
        # A VOR's frequency in MHz, an NDB's in kHz; the namesake XBBB with
        # decimal commas passed over and counted (the place is the other's).
        self.assertEqual([r[4] for r in rows[1:]], ["114.20", "373", ""])
        self.assertEqual(err, "vantorel-legs: " + os.path.join(self.folder, "airports.csv") +
                         ": 1 row passed over, at line 5\n")

    def test_an_airport_by_its_ident_then_its_icao_gps_and_local_codes(self):
        # LSZX is one airport's ident and another's ICAO code: the ident
        # decides, and that one is a heliport, which is said.  GPSB and
        # LOCB are XBBB's GPS and local codes; the table names it XBBB.
        where = dict(self.places)
        status, out, err = run_legs("--navdata", self.folder, "--route-text", "LSZX GPSB XN LOCB")
        self.assertEqual(status, 0, err)
        self.assertEqual([r.split(",")[1] for r in out.splitlines()[1:]], ["XBBB", "XN", "XBBB"])
        self.assertIn('route text: token 1 "LSZX" is taken as LSZX, a heliport in OurAirports\' '
                      'data\n', err)
        self.check_legs(self.folder, "LSZX XBBB", ["LSZX", "XBBB"], where)

    def test_a_closed_airport_is_never_taken_without_a_word(self):
        status, _, err = run_legs("--navdata", self.folder, "--route-text", "XCCC XAAA")
        self.assertEqual(status, 0)
        self.assertEqual(err, 'vantorel-legs: route text: token 1 "XCCC" is taken as XCCC, a closed '
                         "airport in OurAirports' data\n")

    def test_ourairports_beside_another_set_with_its_airways(self):
        # OurAirports' EDKA (its own place) with X-Plane's T99 and its
        # fixes; a note says which set gave what.  Guards the other set's
        # VOR on the airway taken where OurAirports holds it as well.
        xplane = os.path.join(NAVDATA, "xplane12")
        status, out, err = run_legs("--navdata", self.folder, "--navdata", xplane, "--route-text",
                                    "EDKA ALPHA T99 DELTA EDKH")
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "vantorel-legs: navigation data: airports and navaids from "
                         f"{self.folder} (OurAirports); airports, navaids, fixes and airways from "
                         f"{xplane}; where two hold the same airport or navaid, OurAirports' is "
                         "taken\n")
        rows = [r.split(",") for r in out.splitlines()]
        self.assertEqual(rows[0][-1], "airway")
        self.assertEqual([r[-1] for r in rows[1:]], ["", "T99", "T99", "T99", "T99", ""])
        edka = places(self.folder, "airports.csv", {"EDKA"})["EDKA"]
        alpha = xplane_fix(xplane, "ALPHA")
        (azimuth, metres), = rhumb_legs([edka, alpha])
        self.assertLess(abs(float(rows[1][3]) * 1852 - metres), 1e-6)
        # RHN, a VOR of both sets 0.7 nm apart, is OurAirports' on the
        # airway too (found by the other set's region): its frequency, and
        # the leg to it ends at its place.
        self.assertEqual(rows[3][1:2] + rows[3][4:5], ["RHN", "114.55"])
        rhn = places(self.folder, "navaids.csv", {"RHN"})["RHN"]
        bravo = xplane_fix(xplane, "BRAVO")
        (azimuth, metres), = rhumb_legs([bravo, rhn])
        self.assertLess(abs(float(rows[3][3]) * 1852 - metres), 1e-6)

    def test_a_file_that_is_not_ourairports_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "airports.csv"), "w", encoding="utf-8") as f:
                f.write("ident,name\nX,Y\n")
            status, out, err = run_legs("--navdata", folder, "--route-text", "X Y")
        self.assertEqual((status, out), (1, ""))
        self.assertEqual(err, f"vantorel-legs: {folder}/airports.csv:1: not OurAirports' "
                         "airports.csv: no column \"type\"\n")


class WorldRoutes(Routes, unittest.TestCase):
    def setUp(self):
        if not os.path.isfile(os.path.join(SHARED, "airports.csv.gz")):
            self.skipTest(f"{SHARED}: no OurAirports files (../shared/ourairports is absent)")
        self.folder = tempfile.mkdtemp()
        for name in ("airports.csv.gz", "navaids.csv.gz"):
            os.symlink(os.path.join(SHARED, name), os.path.join(self.folder, name))

    def tearDown(self):
        for name in os.listdir(self.folder):
            os.unlink(os.path.join(self.folder, name))
        os.rmdir(self.folder)

    def world(self, airports, navaids):
        where = places(SHARED, "airports.csv", set(airports))
        # The navaids by ident near the route: the real files hold
        # namesakes (FFM is Frankfurt's VORTAC and Fergus Falls').
        for row in rows_of(os.path.join(SHARED, "navaids.csv.gz")):
            ident, lat, lon = row["ident"], float(row["latitude_deg"]), float(row["longitude_deg"])
            if ident in navaids and abs(lat - navaids[ident][0]) < 1 and abs(lon - navaids[ident][1]) < 1:
                where[ident] = (lat, lon)
        return where

    def test_real_routes_at_the_files_places(self):
        cases = [("EDDF FFM EDDM", ["EDDF", "FFM", "EDDM"], {"FFM": (50.05, 8.64)}, "114.20"),
                 ("KSFO SFO KMRY", ["KSFO", "SFO", "KMRY"], {"SFO": (37.62, -122.37)}, "115.80")]
        for text, names, navaids, frequency in cases:
            with self.subTest(text=text):
                where = self.world([n for n in names if n not in navaids], navaids)
                rows, err = self.check_legs(self.folder, text, names, where)
                self.assertEqual(err, "")
                self.assertEqual(rows[1][4], frequency)

    def test_airports_by_their_local_codes(self):
        # SFO and MRY are the local codes of KSFO and KMRY.
        where = self.world(["KSFO", "KMRY"], {})
        self.check_legs(self.folder, "SFO MRY", ["KSFO", "KMRY"], where)

    def test_a_closed_airport_and_a_heliport_are_said(self):
        status, _, err = run_legs("--navdata", self.folder, "--route-text", "01WI D030")
        self.assertEqual(status, 0)
        self.assertEqual(err, 'vantorel-legs: route text: token 1 "01WI" is taken as 01WI, a closed '
                         "airport in OurAirports' data\n"
                         'vantorel-legs: route text: token 2 "D030" is taken as D030, a heliport '
                         "in OurAirports' data\n")


def main():
    global LEGS, NAVDATA, SHARED
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    LEGS, NAVDATA, SHARED = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())

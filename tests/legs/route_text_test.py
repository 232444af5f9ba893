"""Routes typed as text against the navigation data fixtures.

Each resolved route's legs are RhumbSolve's (Debian's geographiclib-tools)
between the places the fixture files give, read here on their own; the
data gzipped gives the same table as plain; an X-Plane 11 installation
(Custom Data/ over Resources/default data/) and FlightGear's older,
gzipped files give the same legs as X-Plane 12's files.

Usage: route_text_test.py PATH-TO-VANTOREL-LEGS NAVDATA-FIXTURES
"""
import gzip
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from rhumb import rhumb_legs  # noqa: E402

LEGS = NAVDATA = None


def run_legs(*args, env=None):
    run = subprocess.run([LEGS, *args], capture_output=True, check=False, env=env)
    return run.returncode, run.stdout.decode(), run.stderr.decode()


def fixture_places(folder):
    """ident -> (lat, lon) of the fixes and navaids of region ED, and the
    airports at their datum (EDKA) or their first runway's two ends (EDKH),
    read from X-Plane 12's files by this test's own reading of them."""
    places = {}
    with open(os.path.join(folder, "earth_fix.dat")) as fixes:
        for line in list(fixes)[3:]:
            words = line.split()
            if len(words) >= 5 and words[4] == "ED":
                places[words[2]] = (float(words[0]), float(words[1]))
    with open(os.path.join(folder, "earth_nav.dat")) as navaids:
        for line in list(navaids)[3:]:
            words = line.split()
            if len(words) >= 10 and words[0] == "3":
                places[words[7]] = (float(words[1]), float(words[2]))
    places["EDKA"] = (50.3667, 7.15)  # its datum rows
    return places


def table_legs(table):
    rows = table.splitlines()
    assert rows[0].startswith("from,name,tc,dist_nm"), rows[0]  # a freq column may follow
    return [(r.split(",")[1], float(r.split(",")[2]), float(r.split(",")[3])) for r in rows[1:]]


class TypedRoutes(unittest.TestCase):
    def test_legs_are_rhumbsolves_between_the_datas_places(self):
        places = fixture_places(os.path.join(NAVDATA, "xplane12"))
        for text, names in [
                ("EDKA ALPHA T99 DELTA EAST", ["ALPHA", "BRAVO", "RHN", "CHARLIE", "DELTA", "EAST"]),
                ("EDKA DCT NORTH DCT EAST DCT DELTA", ["NORTH", "EAST", "DELTA"])]:
            with self.subTest(text):
                status, out, _ = run_legs("--navdata", os.path.join(NAVDATA, "xplane12"),
                                          "--route-text", text)
                self.assertEqual(status, 0)
                got = table_legs(out)
                self.assertEqual([name for name, _, _ in got], names)
                expected = rhumb_legs([places["EDKA"]] + [places[n] for n in names])
                for (name, course, dist), (azimuth, metres) in zip(got, expected):
                    self.assertLess(abs(math.remainder(course - azimuth, 360)), 1e-11, name)
                    self.assertLess(abs(dist * 1852 - metres), 1e-6, name)

    def test_a_route_typed_on_standard_input_longer_than_a_command_line(self):
        # A route text over the system's limit for one argument (128 KiB on
        # Linux) could not be given at all.
        data = os.path.join(NAVDATA, "xplane12")
        text = "EDKA ALPHA\nT99 DELTA EDKH\n"
        typed = subprocess.run([LEGS, "--navdata", data, "--route-text", "-"], input=text.encode(),
                               capture_output=True, check=False)
        self.assertEqual((typed.returncode, typed.stdout.decode(), typed.stderr.decode()),
                         run_legs("--navdata", data, "--route-text", " ".join(text.split())))
        corners = ["50N007E", "51N007E", "51N008E", "50N008E"]
        long_text = " ".join(corners[k % 4] for k in range(40001))  # 320 KB
        typed = subprocess.run([LEGS, "--route-text", "-"], input=long_text.encode(),
                               capture_output=True, check=False)
        self.assertEqual((typed.returncode, typed.stderr), (0, b""))
        self.assertEqual(len(typed.stdout.decode().splitlines()), 40001)  # the header and 40,000 legs

    def test_gzipped_files_give_the_same_table(self):
        route = ["--route-text", "EDKA ALPHA T99 DELTA EDKH", "--tas", "110kt"]
        plain = run_legs("--navdata", os.path.join(NAVDATA, "xplane12"), *route)
        with tempfile.TemporaryDirectory() as folder:
            for name in os.listdir(os.path.join(NAVDATA, "xplane12")):
                with open(os.path.join(NAVDATA, "xplane12", name), "rb") as source, \
                        gzip.open(os.path.join(folder, name + ".gz"), "wb") as packed:
                    shutil.copyfileobj(source, packed)
            # VANTOREL_NAVDATA in place of --navdata.
            env = dict(os.environ, VANTOREL_NAVDATA=folder)
            self.assertEqual(run_legs(*route, env=env), plain)
        self.assertEqual(plain[0], 0)

    def test_a_damaged_or_cut_gzipped_file_is_one_line_naming_it(self):
        with open(os.path.join(NAVDATA, "xplane12", "earth_fix.dat"), "rb") as source:
            packed = gzip.compress(source.read())
        for damage, bytes_ in [
                ("invalid", packed[:40] + bytes(b ^ 0x55 for b in packed[40:80]) + packed[80:]),
                # Its lines up to the cut read well: the cut must still be said.
                ("cut short", packed[:200])]:
            with self.subTest(damage), tempfile.TemporaryDirectory() as folder:
                for name in os.listdir(os.path.join(NAVDATA, "xplane12")):
                    if name != "earth_fix.dat":
                        shutil.copy(os.path.join(NAVDATA, "xplane12", name), folder)
                fixes = os.path.join(folder, "earth_fix.dat.gz")
                with open(fixes, "wb") as damaged:
                    damaged.write(bytes_)
                status, out, err = run_legs("--navdata", folder, "--route-text", "EDKA ALPHA EDKH")
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith(f"vantorel-legs: {fixes}: cannot be read: "), err)
                self.assertIn(damage, err)

    def test_other_installations_give_the_same_legs(self):
        for text in ["EDKA ALPHA T99 DELTA EAST", "EDKA NORTH EAST"]:
            xplane12 = run_legs("--navdata", os.path.join(NAVDATA, "xplane12"), "--route-text", text)
            for folder in ["xplane11", "flightgear"]:
                with self.subTest(text=text, data=folder):
                    other = run_legs("--navdata", os.path.join(NAVDATA, folder), "--route-text", text)
                    # X-Plane 11's Custom Data places NORTH where X-Plane 12's
                    # files do, not where its default data does.
                    self.assertEqual(other[:2], xplane12[:2])


def main():
    global LEGS, NAVDATA
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    LEGS, NAVDATA = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())

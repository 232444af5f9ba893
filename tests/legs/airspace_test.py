"""vantorel-legs --airspace: an OpenAir file as the public databases write
it (a control zone as a circle, a TMA as a polygon with a floor, a
restricted area that is an arc, a damaged line), in UTF-8 with a byte
order mark and in Windows-1252 with CR LF, against a route whose answers
are known: the row through the circle's centre enters it 5 nm before and
leaves 5 nm after.

Usage: airspace_test.py PATH-TO-VANTOREL-LEGS
"""
import os
import subprocess
import sys
import tempfile
import unittest

LEGS = None
OPENAIR = """* Airspace made for the tests
AC D
AN MÜNCHEN CTR
AL GND
AH FL65
V X=47:30:00 N 008:30:00 E
DC 5

AC C
AN TMA NORD
AL 5000 ft AMSL
AH FL95
DP 47:00:00 N 008:00:00 E
DP 48:00:00 N 008:00:00 E
DP 48:00:00 N 009:00:00 E
DP 47:00:00 N 009:00:00 E

AC R
AN ED-R 1 SCHIESSPLATZ
AL GND
AH 3000 ft MSL
V X=47:40:00 N 008:40:00 E
V D=-
DA 3,90,0
DP 47:40:00 N 008:40:00 E

AC Q
AN BROKEN
AL GND
AH 4500ft
DP 47:00:00 N 008:00:00 X
"""
ROUTE = "name,lat,lon\nA,47.5,8.2\nB,47.5,8.8\n"  # 24.4 nm, over the CTR's centre at 12.2


class Airspace(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def legs(self, content, *args, route=ROUTE):
        path = os.path.join(self.folder.name, "airspace.txt")
        with open(path, "wb") as f:
            f.write(content)
        run = subprocess.run([LEGS, "--airspace", path, *args], input=route.encode(),
                             capture_output=True, check=False)
        return run.returncode, run.stdout.decode(), run.stderr.decode().replace(path, "FILE")

    def test_each_encoding_the_same(self):
        expected = (0, "from,name,tc,dist_nm,alt,airspace\n"
                       "A,B,90,24.409363063049447,4500,\"D MÜNCHEN CTR (GND-FL65, 7.2-17.2 nm)\"\n",
                    "vantorel-legs: FILE: line 31: \"DP 47:00:00 N 008:00:00 X\" cannot be read; "
                    "airspace BROKEN left out\n")
        for name, content in (
                ("utf-8 with a byte order mark", b"\xef\xbb\xbf" + OPENAIR.encode()),
                ("windows-1252, CR LF", OPENAIR.replace("\n", "\r\n").encode("cp1252"))):
            with self.subTest(name):
                self.assertEqual(self.legs(content, "--altitude", "4500"), expected)

    def test_the_planned_altitude_decides(self):
        # At 5,500 ft the TMA's floor is below: both; at 7,000 ft the CTR's
        # FL65 ceiling is below: the TMA alone.
        for altitude, cell in (
                ("5500", "\"D MÜNCHEN CTR (GND-FL65, 7.2-17.2 nm); C TMA NORD (5000ft-FL95, "
                         "0.0-24.4 nm)\""),
                ("7000", "\"C TMA NORD (5000ft-FL95, 0.0-24.4 nm)\"")):
            with self.subTest(altitude=altitude):
                status, out, _ = self.legs(OPENAIR.encode(), "--altitude", altitude)
                self.assertEqual(status, 0)
                self.assertEqual(out.splitlines()[1].split(",", 5)[5], cell)
        # Without an altitude: every shape the path enters.
        status, out, _ = self.legs(OPENAIR.encode())
        self.assertEqual(out.splitlines()[1].split(",", 4)[4],
                         "\"D MÜNCHEN CTR (GND-FL65, 7.2-17.2 nm); C TMA NORD (5000ft-FL95, "
                         "0.0-24.4 nm)\"")

    def test_an_arc_counter_clockwise(self):
        # V D=- and DA 3,90,0: from east to north counter-clockwise, the
        # quarter north-east of the centre.  A row northward 1.352 nm east
        # of the centre (GeodSolve: 2,503.5 m), from 4.002 nm south of it,
        # is inside from abeam the centre for the chord's half,
        # sqrt(3^2 - 1.352^2) = 2.678 nm.
        route = "name,lat,lon\nA,47.6,8.7\nB,47.8,8.7\n"
        status, out, err = self.legs(OPENAIR.encode(), "--altitude", "2000", route=route)
        self.assertEqual(status, 0, err)
        self.assertEqual(out.splitlines()[1].split(",", 5)[5],
                         "\"R ED-R 1 SCHIESSPLATZ (GND-3000ft, 4.0-6.7 nm)\"")

    def test_a_file_that_cannot_be_read(self):
        missing = os.path.join(self.folder.name, "none.txt")
        run = subprocess.run([LEGS, "--airspace", missing], input=ROUTE.encode(),
                             capture_output=True, check=False)
        self.assertEqual((run.returncode, run.stdout, run.stderr.decode()),
                         (1, b"", f"vantorel-legs: {missing}: No such file or directory\n"))


if __name__ == "__main__":
    LEGS = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)

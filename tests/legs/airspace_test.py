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

    def test_real_files_are_read_whole(self):
        # What national files carry: comments after a record's data, the
        # records beyond the shape and limits, activation times, a record
        # no reader knows, points given twice, an airway, and shapes a
        # polygon cannot hold, each refused with a note, never in silence.
        # Without the comments read, TMA BALE 1 was dropped; a ring traced
        # twice was kept and never entered.
        content = """AC D
AN TMA BALE 1
AL 1000ft MSL
AH FL95
AY TMA
AF 119.350
AG BALE APPROACH
AA 2026-07-14T06:00Z/2026-07-14T18:00Z
AT 47:30:00 N 008:30:00 E
SP 0,1,0,0,255
SB 255,0,0
DP 47:00:00 N 008:00:00 E  ***
DP 48:00:00 N 008:00:00 E  *coordinate modified
DP 48:00:00 N 008:00:00 E
DP 48:00:00 N 009:00:00 E
DP 47:00:00 N 009:00:00 E
XZ a record of some writer's own
V Z=5

AC C
AN TWICE
AL GND
AH FL95
""" + "".join("DP 47:%s N 008:%s E\n" % p
              for p in [("20", "10"), ("40", "10"), ("40", "20"), ("20", "20")] * 2) + """
AC A
AN AWY
AL FL100
AH FL200
V W=5
DY 47:00:00 N 008:00:00 E
DY 48:00:00 N 009:00:00 E

AC R
AN EARTH
AL GND
AH UNL
V X=47:30:00 N 008:30:00 E
DC 10000

AC R
AN POLE
AL GND
AH UNL
V X=89:00:00 N 000:00:00 E
DC 200
"""
        status, out, err = self.legs(content.encode(), "--altitude", "4500")
        self.assertEqual(status, 0, err)
        cell = out.splitlines()[1].split(",", 5)[5]
        self.assertTrue(cell.startswith(
            '"D TMA BALE 1 (1000ft-FL95, active 2026-07-14T06:00Z/2026-07-14T18:00Z, 0.0-24.4 nm); '
            'C TWICE (GND-FL95, 0.0-5.'), cell)
        self.assertEqual(err.splitlines(), [
            'vantorel-legs: FILE: line 17: "XZ" is no OpenAir record known here; passed over, '
            'here and after',
            "vantorel-legs: FILE: line 33: airspace AWY is an airway (DY), which is not drawn; "
            "left out",
            'vantorel-legs: FILE: line 46: "DC 10000" cannot be read; airspace EARTH left out',
            "vantorel-legs: FILE: line 48: airspace POLE goes around a pole, which its shape "
            "cannot hold; left out"])

    def test_files_and_folders_together(self):
        # Neighbours' files repeat their border zones: the CTR in both is
        # taken once.  A folder's OpenAir files are read in name order, its
        # other files named.
        ctr = OPENAIR.split("AC C")[0].replace("* Airspace made for the tests\n", "")
        tma = "AC C" + OPENAIR.split("AC C")[1].split("AC R")[0]
        folder = os.path.join(self.folder.name, "national")
        os.mkdir(folder)
        for name, content in (("b.AIR", tma), ("a.txt", ctr), ("c.openair", ctr),
                              ("README.md", "not airspace")):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(content)
        status, out, err = self.legs(ctr.encode(), "--airspace", folder, "--altitude", "6000")
        self.assertEqual(status, 0, err)
        cell = out.splitlines()[1].split(",", 5)[5]
        self.assertEqual(cell, '"D MÜNCHEN CTR (GND-FL65, 7.2-17.2 nm); '
                               'C TMA NORD (5000ft-FL95, 0.0-24.4 nm)"')
        a, c = os.path.join(folder, "a.txt"), os.path.join(folder, "c.openair")
        self.assertEqual(err.splitlines(), [
            f'vantorel-legs: {folder}: not read, their names ending in none of .txt, .air and '
            f'.openair: "README.md"',
            f"vantorel-legs: {a}: line 1: airspace MÜNCHEN CTR is FILE's, line 1, again; "
            "taken once",
            f"vantorel-legs: {c}: line 1: airspace MÜNCHEN CTR is FILE's, line 1, again; "
            "taken once"])

    def test_limits_above_the_ground_without_terrain(self):
        # The ground is somewhere from the sea to the highest on Earth: a
        # ceiling of 1,000 ft above it may or may not be above 4,500 ft,
        # and is said as not placed; a floor of 1,000 ft above it is below
        # 31,000 ft whatever the ground, and is crossed there.
        content = ("AC R\nAN PARK\nAL GND\nAH 1000ft AGL\nDP 47:00:00 N 008:00:00 E\n"
                   "DP 48:00:00 N 008:00:00 E\nDP 48:00:00 N 009:00:00 E\n"
                   "DP 47:00:00 N 009:00:00 E\n"
                   "AC E\nAN HIGH\nAL 1000ft AGL\nAH FL660\nDP 47:00:00 N 008:00:00 E\n"
                   "DP 48:00:00 N 008:00:00 E\nDP 48:00:00 N 009:00:00 E\n"
                   "DP 47:00:00 N 009:00:00 E\n")
        for feet, cell in (("4500", '"R PARK (GND-1000ft AGL, not placed, 0.0-24.4 nm); '
                                    'E HIGH (1000ft AGL-FL660, not placed, 0.0-24.4 nm)"'),
                           ("31000", '"E HIGH (1000ft AGL-FL660, 0.0-24.4 nm)"')):
            with self.subTest(feet=feet):
                status, out, err = self.legs(content.encode(), "--altitude", feet)
                self.assertEqual(status, 0, err)
                self.assertEqual(out.splitlines()[1].split(",", 5)[5], cell)
                self.assertEqual("--terrain places them" in err, feet == "4500")

    def test_each_line_in_its_own_encoding(self):
        # Files put together from others mix UTF-8 and Windows-1252 lines;
        # UTF-16 is read whole.
        mixed = OPENAIR.encode().replace(b"TMA NORD", "TMA NÖRD".encode("cp1252"))
        status, out, err = self.legs(mixed, "--altitude", "6000")
        self.assertEqual(status, 0, err)
        self.assertIn("D MÜNCHEN CTR", out)
        self.assertIn("C TMA NÖRD", out)
        status, utf16, err = self.legs(OPENAIR.encode("utf-16"), "--altitude", "6000")
        self.assertEqual(status, 0, err)
        self.assertEqual(utf16, self.legs(OPENAIR.encode(), "--altitude", "6000")[1])

    def test_a_file_that_cannot_be_read(self):
        missing = os.path.join(self.folder.name, "none.txt")
        run = subprocess.run([LEGS, "--airspace", missing], input=ROUTE.encode(),
                             capture_output=True, check=False)
        self.assertEqual((run.returncode, run.stdout, run.stderr.decode()),
                         (1, b"", f"vantorel-legs: {missing}: No such file or directory\n"))


if __name__ == "__main__":
    LEGS = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)

"""vantorel-navlog --profile and the card's profile, from a route that
vantorel-legs plans over a tile of known shape (tests/support/tiles.py)
through an airspace: the SVG read back element by element and its
heights measured against its own scale, the PNG's size, the card's text;
and the failures, which leave no picture.

Usage: profile_picture_test.py PATH-TO-VANTOREL-LEGS PATH-TO-VANTOREL-NAVLOG FIXTURES
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tiles import cone_tile  # noqa: E402

LEGS = NAVLOG = FIXTURES = None
SVG = "{http://www.w3.org/2000/svg}"
ZONE = """AC D
AN TESTZONE
AL 3000 ft
AH FL95
DP 47:30:00 N 008:40:00 E
DP 47:40:00 N 008:40:00 E
DP 47:40:00 N 008:50:00 E
DP 47:30:00 N 008:50:00 E
"""


def points(path):
    """A path's points, from its d attribute of M and L."""
    words = path.get("d").replace("M", " ").replace("L", " ").replace("Z", " ").split()
    return [(float(words[k]), float(words[k + 1])) for k in range(0, len(words), 2)]


class Profile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        cone_tile(os.path.join(cls.work, "N47E008.hgt"))
        with open(os.path.join(cls.work, "zone.txt"), "w", encoding="ascii") as out:
            out.write(ZONE)
        # Over the cone's top at B, then out through the zone, descending
        # to C, from a field at 1,000 ft to one at 1,200 ft; beyond the tile
        # the terrain is not known.
        run = subprocess.run(
            [LEGS, "--terrain", cls.work, "--airspace", os.path.join(cls.work, "zone.txt"),
             "--aircraft", os.path.join(FIXTURES, "aircraft", "c172.lnmperf"),
             "--altitude", "8500", "--elevations", "1000/1200", "--wind-from", "270/10"],
            input=b"name,lat,lon\nA,47.3,8.1\nB,47.5,8.5\nC,47.6,9.4\n", capture_output=True,
            check=True)
        cls.table = run.stdout

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def navlog(self, *args, table=None):
        return subprocess.run([NAVLOG, *args], input=self.table if table is None else table,
                              capture_output=True, check=False)

    def test_the_svg_draws_what_the_table_plans(self):
        picture = os.path.join(self.work, "profile.svg")
        run = self.navlog("--profile", picture)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        root = ElementTree.parse(picture).getroot()
        texts = root.findall(SVG + "text")
        paths = root.findall(SVG + "path")
        # The altitude scale's labels give feet against y.
        scale = {}
        for text in texts:
            if text.get("text-anchor") == "end" and not text.get("transform"):
                label = text.text.replace(" ft", "").replace(",", "")
                if label.isdigit():
                    scale[int(label)] = float(text.get("y")) - 0.35 * 9  # baseline to middle
        low, high = min(scale), max(scale)
        per_foot = (scale[low] - scale[high]) / (high - low)

        def feet(y):
            return low + (scale[low] - y) / per_foot

        # The checkpoints named beneath, up the page; the tops above the line.
        names = [t.text for t in texts if t.get("transform", "").startswith("rotate(-90")]
        self.assertEqual(names, ["A", "B", "C"])
        self.assertEqual([t.text for t in texts if t.get("font-weight") == "bold"], ["TOC", "TOD"])
        self.assertIn("D TESTZONE 3000ft-FL95", [t.text for t in texts])
        # The planned line: from the departure's field to the destination's
        # through 8,500 ft, to within the SVG's hundredth of a point.
        line = [p for p in paths if p.get("stroke-width") == "1.4"]
        self.assertEqual(len(line), 1)
        heights = [feet(y) for _, y in points(line[0])]
        self.assertAlmostEqual(heights[0], 1000, delta=3)
        self.assertAlmostEqual(heights[-1], 1200, delta=3)
        self.assertAlmostEqual(max(heights), 8500, delta=3)
        # The cone's top, 2,000 m: 6,562 ft up from the ground line.
        ground = [p for p in paths if p.get("fill") == "rgb(158,133,97)"]
        self.assertTrue(ground)
        self.assertAlmostEqual(max(feet(y) for p in ground for _, y in points(p)), 6562, delta=3)
        # A dashed safe altitude for each row with terrain under it: 8,600 ft
        # where the cone is.
        dashed = [p for p in paths if p.get("stroke-dasharray")]
        self.assertAlmostEqual(max(feet(points(p)[0][1]) for p in dashed), 8600, delta=3)
        # The zone's band, 3,000 ft to FL95, drawn where the path is in it:
        # from 1,000 ft below the lowest the line is over it (never below
        # its floor) to 1,000 ft above the highest (never above FL95).
        band = [p for p in paths if p.get("fill-opacity")]
        self.assertEqual(len(band), 1)
        left = min(x for x, _ in points(band[0]))
        right = max(x for x, _ in points(band[0]))
        drawn = points(line[0])

        def line_at(x):
            for (xa, ya), (xb, yb) in zip(drawn, drawn[1:]):
                if xa <= x <= xb and xb > xa:
                    return feet(ya + (yb - ya) * (x - xa) / (xb - xa))
            return None

        over = [line_at(left), line_at(right)] + [feet(y) for x, y in drawn if left <= x <= right]
        lowest = min(h for h in over if h is not None)
        self.assertAlmostEqual(min(feet(y) for _, y in points(band[0])), max(3000, lowest - 1000),
                               delta=3)
        self.assertAlmostEqual(max(feet(y) for _, y in points(band[0])), 9500, delta=3)

    def test_the_png_and_the_card(self):
        picture = os.path.join(self.work, "profile.PNG")
        run = self.navlog("--profile", picture)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        with open(picture, "rb") as f:
            head = f.read(24)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", head[16:24]), (1440, 720))  # 720 by 360 pt, 2 px a pt
        card = os.path.join(self.work, "card.pdf")
        run = self.navlog("--format", "pdf", "--output", card)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        text = subprocess.run(["pdftotext", "-layout", card, "-"], capture_output=True,
                              check=True).stdout.decode()
        self.assertIn("D TESTZONE", text)  # the band's label, in the picture on the card
        self.assertIn("3000ft-FL95\n", text)
        self.assertIn("TOD ", text)
        self.assertIn("10,000 ft", text)

    def test_failures_leave_no_picture(self):
        cases = [
            # (why, table, picture's name, status, standard error's end)
            ("no such kind", None, "profile.txt", 2,
             "the file's name must end in .svg or .png (usage: vantorel-navlog [OPTIONS] [FILE]; "
             "--help lists the options)\n"),
            ("no altitude column", b"tc,dist,tas,wind_from,wind_speed\n90,10,100,0,0\n",
             "no-alt.svg", 1, "the table plans no altitude (column \"alt\") to draw\n"),
            ("no altitude in it", b"tc,dist,tas,wind_from,wind_speed,alt\n90,10,100,0,0,\n",
             "no-alt.svg", 1, "the table plans no altitude (column \"alt\") to draw\n"),
            ("a table that fails", b"tc,dist,tas,wind_from,wind_speed,alt\n90,x,100,0,0,3000\n",
             "failed.svg", 1, "\"x\" in column \"dist\" is not a number\n"),
        ]
        for why, table, name, status, said in cases:
            with self.subTest(why):
                picture = os.path.join(self.work, name)
                run = self.navlog("--profile", picture, table=table)
                self.assertEqual(run.returncode, status)
                self.assertTrue(run.stderr.decode().endswith(said), run.stderr.decode())
                self.assertFalse(os.path.exists(picture))
        run = self.navlog("--profile", os.path.join(self.work, "no-folder", "p.svg"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("cannot write to", run.stderr.decode())


if __name__ == "__main__":
    LEGS, NAVLOG, FIXTURES = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)

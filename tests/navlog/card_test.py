"""vantorel-navlog --format pdf, read back with poppler's own tools: the
page size and count (pdfinfo), every font embedded (pdffonts), and the
text (pdftotext -layout): each row's figures the same as the text log's,
the shown headings, times and fuel adding up on every row of a long random
route, the page header on every page, the totals and the fuel block on the
last; no file at all when the table fails; a usage error when the PDF
would go to a terminal.

Usage: card_test.py PATH-TO-VANTOREL-NAVLOG FIXTURES
"""
import os
import pty
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

NAVLOG = FIXTURES = AIRCRAFT = None
POINTS_PER_MM = 72 / 25.4
PAGES = ("a5", "half-letter", "a4", "letter")


def navlog(*args, table=""):
    return subprocess.run([NAVLOG, *args], input=table.encode(), capture_output=True, check=False)


def random_table(legs, seed):
    """Legs as a pilot's table: courses all round, winds, variation east and west."""
    rng = random.Random(seed)
    rows = ["name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate"]
    for k in range(legs):
        rows.append(f"WP{k:03d},{rng.uniform(0, 360):.2f},{rng.uniform(0.5, 30):.1f},"
                    f"{rng.choice([95, 105, 120])},{rng.randint(0, 359)},{rng.randint(0, 35)},"
                    f"{rng.choice(['3E', '2W', '-1.5', '0.5E', '7W'])},"
                    f"{rng.choice([8, 9.5, 10.3])}")
    return "\n".join(rows) + "\n"


def info(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, check=True).stdout.decode()
    pages = int(re.search(r"^Pages:\s+(\d+)$", out, re.M).group(1))
    width, height = (float(v) for v in
                     re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", out, re.M).groups())
    return pages, width, height


def words(path):
    """Every word of the card with its box, from pdftotext -bbox."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True,
                         check=True).stdout.decode()
    found = re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                        r'yMax="([\d.]+)">([^<]*)</word>', out)
    return [{"xMin": float(m.group(1)), "yMin": float(m.group(2)), "xMax": float(m.group(3)),
             "yMax": float(m.group(4)), "text": m.group(5)} for m in found]


def header_words(path):
    """The first page's table headings, left to right."""
    found = words(path)
    top = next(w["yMin"] for w in found if w["text"] == "CHECKPOINT")
    return sorted((w for w in found if abs(w["yMin"] - top) < 0.5), key=lambda w: w["xMin"])


def column_text(path, heading):
    """The first page's words under a heading, line by line, without blanks:
    a wrapped cell reads as one text, wherever its lines broke.  Figures
    are left out: those of the column to the right may start under it."""
    found, headings = words(path), header_words(path)
    at = next(k for k, w in enumerate(headings) if w["text"] == heading)
    left = headings[at]["xMin"] - 1
    right = headings[at + 1]["xMin"] - 1 if at + 1 < len(headings) else 1e9
    top = headings[at]["yMax"]
    inside = [w for w in found if left <= w["xMin"] < right and w["yMin"] > top
              and (right == 1e9 or heading == "FREQ"
                   or not re.fullmatch(r"[\d/:.+-]+|\d+[EW]", w["text"]))]
    return "".join(w["text"] for w in sorted(inside, key=lambda w: (w["yMin"], w["xMin"])))


def header(path):
    return [w["text"] for w in header_words(path)]


def pages_text(path):
    out = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                         check=True).stdout.decode()
    return out.split("\f")[:-1] if out.endswith("\f") else out.split("\f")


def rows_of(text):
    """The card's leg rows: the words of each line that starts with a waypoint."""
    return [line.split() for line in text.splitlines() if re.match(r"\s*WP\d{3}\s", line)]


def variation(text):
    """A shown variation: 3E is +3, 2W is -2."""
    if text.endswith("E"):
        return int(text[:-1])
    if text.endswith("W"):
        return -int(text[:-1])
    return int(text)


def wrapped(degrees):
    """A bearing wrapped into 1..360."""
    return (degrees - 1) % 360 + 1


def minutes(clock):
    hours, mins = clock.rstrip("Z").split(":")
    return int(hours) * 60 + int(mins)


class Card(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.work.cleanup()

    def example_flight(self):
        """The README's flight: a simulator plan with climb and descent."""
        if not hasattr(Card, "flight"):
            Card.flight = subprocess.run(
                [os.path.join(os.path.dirname(NAVLOG), "vantorel-legs"), "--aircraft", AIRCRAFT,
                 "--winds", os.path.join(FIXTURES, "forecasts/sheared.grib2"), "--time",
                 "2026-07-14T12:00Z", "--var", "wmm", os.path.join(FIXTURES, "route.pln")],
                capture_output=True, check=True).stdout.decode()
        return Card.flight

    def card(self, table, *args):
        path = os.path.join(self.work.name, "card.pdf")
        run = navlog("--format", "pdf", "--output", path, *args, table=table)
        return run, path

    def test_page_sizes(self):
        table = random_table(5, 1)
        for page, (width_mm, height_mm) in {"a5": (148, 210), "a4": (210, 297),
                                            "half-letter": (139.7, 215.9),
                                            "letter": (215.9, 279.4)}.items():
            with self.subTest(page=page):
                run, path = self.card(table, "--page", page)
                self.assertEqual((run.returncode, run.stderr), (0, b""))
                pages, width, height = info(path)
                self.assertEqual(pages, 1)
                self.assertAlmostEqual(width, width_mm * POINTS_PER_MM, delta=0.01)
                self.assertAlmostEqual(height, height_mm * POINTS_PER_MM, delta=0.01)

    def test_every_font_is_embedded(self):
        run, path = self.card(random_table(5, 2), "--fuel", "40")
        self.assertEqual(run.returncode, 0, run.stderr)
        fonts = subprocess.run(["pdffonts", path], capture_output=True,
                               check=True).stdout.decode().splitlines()[2:]
        self.assertTrue(fonts)
        for line in fonts:
            self.assertIn("DejaVuSansCondensed", line)
            self.assertEqual(line.split()[-5], "yes", line)  # emb

    def test_the_type_is_8_pt_or_more_on_every_page_size(self):
        # The default A5 card's table was 5.5-6 pt: word boxes 6.4-7.0 pt
        # tall.  DejaVu's word box is 1.105 times the type size.
        for page in PAGES:
            for table, args in ((self.example_flight(), ("--fuel", "35", "--depart", "12:00Z")),
                                (random_table(60, 7), ("--fuel", "400"))):
                with self.subTest(page=page, legs=table.count("\n") - 1):
                    run, path = self.card(table, "--page", page, *args)
                    self.assertEqual(run.returncode, 0, run.stderr)
                    heights = [round(w["yMax"] - w["yMin"], 2) for w in words(path)]
                    self.assertGreater(len(heights), 100)
                    self.assertGreaterEqual(min(heights), 8 * 1.105 - 0.01)

    def test_each_page_sizes_default_columns_and_columns_chosen(self):
        narrow = ["CHECKPOINT", "ALT", "MH", "DIST", "GS", "ETE", "ETA", "FUEL", "LEFT", "ATE",
                  "ATA", "A.FUEL"]
        wide = ["CHECKPOINT", "ALT", "WIND", "TC", "WCA", "TH", "VAR", "MH", "DIST", "FLOWN",
                "GS", "ETE", "ETA", "FUEL", "LEFT", "ATE", "ATA", "A.FUEL"]
        cases = [((), "a5", narrow), ((), "half-letter", narrow), ((), "a4", wide),
                 ((), "letter", wide),
                 # chosen, in any case, the text log's NAME for the checkpoint
                 (("--columns", "name, eta,Mh,wca,a.fuel"), "a5",
                  ["CHECKPOINT", "ETA", "MH", "WCA", "A.FUEL"])]
        for args, page, headings in cases:
            with self.subTest(page=page, args=args):
                run, path = self.card(self.example_flight(), "--page", page, "--fuel", "35",
                                      "--depart", "12:00Z", *args)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(header(path), headings)

    def test_no_two_headings_touch_and_the_header_keeps_its_spaces(self):
        # On half-letter the header read "POHtypical", "WINDfrom"; LEFT and
        # ATE touched.
        for page in PAGES:
            with self.subTest(page=page):
                run, path = self.card(self.example_flight(), "--page", page, "--fuel", "35",
                                      "--aircraft", AIRCRAFT, "--date", "2026-07-14")
                self.assertEqual(run.returncode, 0, run.stderr)
                boxes = header_words(path)
                for before, after in zip(boxes, boxes[1:]):
                    self.assertGreater(after["xMin"] - before["xMax"], 2.0,
                                       (before["text"], after["text"]))
                text = re.sub(r"\s+", " ", "".join(pages_text(path)))
                for shown in ("Cessna 172S Skyhawk", "WIND from, degrees true",
                              "Cruise 4,500 ft", "Fuel 35.0 gal (33.9 after taxi)"):
                    self.assertIn(shown, text)

    def test_the_card_shows_the_text_logs_figures(self):
        table = random_table(12, 3)
        args = ("--depart", "0930", "--fuel", "60", "--reserve", "0:45")
        run, path = self.card(table, "--page", "a4", "--columns",
                              "NAME,TC,TAS,WIND,WCA,TH,VAR,MH,DIST,GS,ETE,TIME,ETA,FUEL,LEFT", *args)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = navlog(*args, table=table).stdout.decode()
        logged = [line.split()[1:] for line in text.splitlines() if re.match(r"\s+\d+ WP", line)]
        carded = rows_of("".join(pages_text(path)))
        self.assertEqual(len(carded), 12)
        self.assertEqual(carded, logged)

    def test_a_long_route_adds_up_on_every_row_and_every_page_has_the_header(self):
        table = random_table(100, 4)
        run, path = self.card(table, "--page", "a4", "--depart", "0600", "--fuel", "400")
        self.assertEqual(run.returncode, 0, run.stderr)
        pages, _, _ = info(path)
        self.assertGreater(pages, 2)
        texts = pages_text(path)
        self.assertEqual(len(texts), pages)
        for number, page in enumerate(texts, 1):
            self.assertRegex(page, r"NAV LOG\s+WP000 \u2192 WP099")
            self.assertRegex(page, rf"\s{number}/{pages}\n")
            self.assertIn("CHECKPOINT", page)
        rows = rows_of("".join(texts))
        self.assertEqual([r[0] for r in rows], [f"WP{k:03d}" for k in range(100)])
        eta, left, flown = minutes("06:00"), 400.0, 0.0
        for row in rows:
            _, _, tc, wca, th, var, mh, dist, now_flown, gs, ete, at, fuel, now = row
            with self.subTest(row=row[0]):
                # The corrections rounded, the headings derived: the table's
                # variations (3E, 2W, -1.5, 0.5E, 7W) show as 3E, 2W, 2W
                # (ties to even), 0 and 7W on every row.
                self.assertEqual(wrapped(int(tc) + int(wca)), int(th))
                self.assertEqual(wrapped(int(th) - variation(var)), int(mh))
                self.assertIn(variation(var), (3, -2, 0, -7))
                self.assertAlmostEqual(flown + float(dist), float(now_flown), delta=1e-9)
                self.assertEqual((eta + minutes(ete)) % 1440, minutes(at))
                self.assertAlmostEqual(left - float(fuel), float(now), delta=1e-9)
            eta, left, flown = minutes(at), float(now), float(now_flown)
        last = texts[-1]
        total = re.search(r"TOTAL\s+([\d.]+)\s+([\d.]+)\s+(\d+:\d\d)\s+(\d\d:\d\d)\s+([\d.]+)\s+"
                          r"([\d.]+)", last)
        self.assertIsNotNone(total, last)
        self.assertAlmostEqual(float(total.group(1)), sum(float(r[7]) for r in rows), delta=1e-6)
        self.assertEqual(total.group(2), rows[-1][8])  # the distance flown
        # The time en route, the legs' ETEs added up, and the final ETA.
        self.assertEqual(minutes(total.group(3)), sum(minutes(r[10]) for r in rows))
        self.assertEqual(total.group(4), rows[-1][11])
        self.assertAlmostEqual(float(total.group(5)),
                               sum(float(r[12]) for r in rows), delta=1e-6)
        self.assertEqual(total.group(6), rows[-1][13])
        for line in ("trip", "minimum required", "on board", "extra", "endurance"):
            self.assertRegex(last, rf"\n{line}\s+[\d.:]+\n")

    def test_the_last_page_holds_legs_beside_the_totals(self):
        # A 29-leg flight put TOTAL and the fuel block alone on page 2.
        for page in PAGES:
            for legs in range(15, 70, 3):
                with self.subTest(page=page, legs=legs):
                    run, path = self.card(random_table(legs, legs), "--page", page, "--fuel",
                                          "400", "--depart", "0600")
                    self.assertEqual(run.returncode, 0, run.stderr)
                    last = pages_text(path)[-1]
                    self.assertTrue(rows_of(last), last)
                    self.assertIn("TOTAL", last)
                    self.assertRegex(last, r"\nendurance\s+[\d:]+\n")

    def test_a_climb_and_descent_with_the_aircraft(self):
        run, path = self.card(self.example_flight(), "--aircraft", AIRCRAFT, "--fuel", "30",
                              "--depart", "1400Z", "--date", "2026-07-14")
        self.assertEqual(run.returncode, 0, run.stderr)
        text = re.sub(r"\s+", " ", "".join(pages_text(path)))  # pdftotext's spacing is its own
        for shown in ("NAV LOG START \u2192 HOME", "Date 2026-07-14", "Departure 14:00Z",
                      "Cruise 4,500 ft", "TAS 110 kt", "Cessna 172S Skyhawk",
                      "Fuel 30.0 gal (28.9 after taxi)", "START \u2192 TOC", "TOC \u2192 NORTH",
                      "EAST \u2192 TOD", "TOD \u2192 HOME", "FUEL (gal)", "ATE", "ATA", "A.FUEL"):
            self.assertIn(shown, text)

    def test_a_short_flight_is_carded_on_every_page_with_its_shortfall_marked(self):
        # The README's flight with too little fuel: its BELOW RESERVE notes
        # made the A5 card's columns 133 mm wide, and the card was refused.
        for page in PAGES:
            with self.subTest(page=page):
                run, path = self.card(self.example_flight(), "--aircraft", AIRCRAFT, "--fuel",
                                      "10", "--depart", "1200Z", "--date", "2026-07-14",
                                      "--page", page)
                self.assertEqual(run.returncode, 3, run.stderr)
                text = re.sub(r"\s+", " ", "".join(pages_text(path)))
                self.assertIn("BELOW", column_text(path, "NOTES"))
                self.assertRegex(text, r"extra -\d+\.\d SHORT")

    def test_the_header_gives_each_level_of_a_stepped_cruise(self):
        table = ("name,phase,tc,dist,alt,tas,wind_from,wind_speed\n"
                 "TOC,climb,0,5,5000,80,0,0\nA,cruise,0,20,5000,100,0,0\n"
                 "B,cruise,0,20,7000,100,0,0\nC,cruise,0,20,7000,100,0,0\n"
                 "D,cruise,0,20,5000,100,0,0\nE,descent,0,5,500,90,0,0\n")
        run, path = self.card(table)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("Cruise 5,000/7,000/5,000 ft", re.sub(r"\s+", " ", pages_text(path)[0]))

    def test_long_checkpoints_notes_and_carried_columns_wrap_whole(self):
        # Checkpoints showed as "TOC \u2192 WP1…", notes as "Saint…", and a
        # carried frequency was cut with the notes it was appended to.
        table = ("name,tc,dist,tas,wind_from,wind_speed,fuel_rate,notes,freq\n"
                 "SAINT-ETIENNE-DE-TINEE VILLAGE,0,60,100,0,0,10,"
                 "call Nice information and report the field in sight,123.450\n"
                 "CAP GRIS-NEZ,0,10,100,0,150,10,,118.125\n")
        wanted = {"CHECKPOINT": ("SAINT-ETIENNE-DE-TINEE VILLAGE", "CAP GRIS-NEZ"),
                  "NOTES": ("call Nice information and report the field in sight",
                            "CANNOT BE FLOWN")}
        for args, more in (((), {"NOTES": ("freq 123.450", "freq 118.125")}),
                           (("--columns", "NAME,MH,DIST,ETE,ETA,FREQ,NOTES"),
                            {"FREQ": ("123.450", "118.125")})):
            for page in PAGES:
                with self.subTest(page=page, args=args):
                    run, path = self.card(table, "--page", page, "--fuel", "30", *args)
                    self.assertEqual(run.returncode, 3)
                    for heading, texts in {**wanted, **more}.items():
                        shown = column_text(path, heading)
                        for text in texts:
                            self.assertIn(text.replace(" ", ""), shown)
                    self.assertNotIn("\u2026", "".join(pages_text(path)))

    def test_a_real_sized_route_fills_its_pages(self):
        # 40 points, their legs crossing 80 airspaces, with the terrain's
        # figures: a leg's airspace once wrapped into a NOTES column a few
        # words wide, a row grew a page tall, and the 39 legs took 10 A4
        # pages and 40 A5 ones; the terrain's figures were printed as
        # "terrain_ft 1401 safe_ft 2500" in NOTES.  Now a row whose
        # airspace would not fit points to a block of its own, the
        # terrain has columns (which give way on a narrow page), and pages
        # are filled.
        rows = ["name,tc,dist,tas,wind_from,wind_speed,fuel_rate,terrain_ft,safe_ft,airspace"]
        for k in range(39):
            zones = "; ".join(f"{'CDR'[z % 3]} ZONE {2 * k + z:02d} {'NORTH' if z else 'SOUTH'} "
                              f"(GND-FL{65 + 10 * z}, {z}.0-5.{z} nm)"
                              for z in range(2 + k % 4))
            rows.append(f"WP{k:03d},{(60 * k) % 360},5.8,110,270,15,9,{1400 + k},{2500 + k},"
                        f'"{zones}"')
        table = "\n".join(rows) + "\n"
        for page, most in (("a4", 4), ("a5", 6)):
            with self.subTest(page=page):
                run, path = self.card(table, "--page", page, "--fuel", "100")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertLessEqual(info(path)[0], most)
                text = "".join(pages_text(path))
                self.assertNotIn("terrain_ft", text)
                self.assertNotIn("safe_ft", text)
                self.assertIn("AIRSPACE", text)
                # Each leg's airspace is on the card, short: class, name and
                # where along the leg.
                self.assertIn("C ZONE 76 SOUTH 0.0-5.0", re.sub(r"\s+", " ", text))
                if page == "a4":
                    self.assertIn("SAFE", header(path))

    def test_terrain_known_only_in_part_is_a_bound(self):
        # Voids under a corridor leave the highest terrain known, a lower
        # bound: TERR says "≥", and the mark is never a note.  The table's
        # clearance is CLR.
        table = ("name,tc,dist,tas,wind_from,wind_speed,fuel_rate,terrain_ft,terrain_partial,"
                 "clearance_ft,safe_ft\n"
                 "A,90,10,100,270,10,9,1400,partial,,\n"
                 "B,90,10,100,270,10,9,1500,,512,2500\n")
        run, path = self.card(table, "--page", "a4")
        self.assertEqual(run.returncode, 0, run.stderr)
        text = "".join(pages_text(path))
        self.assertEqual([h for h in header(path) if h in ("TERR", "SAFE", "CLR")],
                         ["TERR", "SAFE", "CLR"])
        self.assertRegex(text, r"\n\s*A\s.*\u22651400\s*\n")
        self.assertRegex(text, r"\n\s*B\s.*\s1500 2500\s+512\s*\n")
        self.assertNotIn("partial", text)
        # --columns takes them by the card's names, CLR the clearance's.
        run, path = self.card(table, "--columns", "NAME,DIST,TERR,SAFE,CLR")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(header(path), ["CHECKPOINT", "DIST", "TERR", "SAFE", "CLR"])
        self.assertRegex("".join(pages_text(path)), r"\n\s*B\s+10\.0\s+1500 2500\s+512\s*\n")
        # The text log alike: TERR, SAFE and CLR in columns, the bound marked.
        log = navlog(table=table).stdout.decode()
        self.assertRegex(log, r"\n\s+1 A\s.*\s\u22651400\n")
        self.assertRegex(log, r"\n\s+2 B\s.*\s1500\s+2500\s+512\n")
        self.assertNotIn("partial", log)

    def test_format_characters_are_left_out_and_reorder_nothing(self):
        # An override in a name would have pango lay the rest of its cell
        # out right to left: "AB\u202eCD" drawn as "ABDC".
        table = ("name,tc,dist,tas,wind_from,wind_speed,notes\n"
                 "AB\u202eCD,0,10,100,0,0,x\u2066y\u200bz\n")
        run, path = self.card(table)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("ABCD", column_text(path, "CHECKPOINT"))
        self.assertIn("xyz", column_text(path, "NOTES"))
        shown = "".join(pages_text(path))
        for c in "\u202e\u2066\u200b":
            self.assertNotIn(c, shown)

    def test_columns_that_cannot_fit_name_a_page_that_holds_them(self):
        wide = "NAME,ALT,WIND,TC,WCA,TH,VAR,MH,DIST,FLOWN,GS,ETE,TIME,ETA,FUEL,LEFT,ATE,ATA"
        run, path = self.card(random_table(3, 8), "--columns", wide, "--fuel", "30")
        self.assertEqual(run.returncode, 2)
        self.assertRegex(run.stderr.decode(),
                         r"^vantorel-navlog: --columns: the card's columns need \d+ mm at 8 pt, "
                         r"more than an A5 page holds \(132 mm\): --page a4 holds them, or "
                         r"choose fewer\n$")
        self.assertFalse(os.path.exists(path))
        run, path = self.card(random_table(3, 8), "--columns", wide, "--fuel", "30", "--page",
                              "A4")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        for names, message in (
                ("NAME,MH,DITS", '"DITS" is not a column of the card or of the table '
                                 "(did you mean DIST?)"),
                ("NAME,MH,mh", 'names "mh" twice')):
            run, _ = self.card(random_table(3, 8), "--columns", names)
            self.assertEqual(run.returncode, 2)
            self.assertIn(message, run.stderr.decode())

    def test_a_table_that_fails_leaves_no_file_and_keeps_the_old_one(self):
        path = os.path.join(self.work.name, "card.pdf")
        with open(path, "w") as old:
            old.write("yesterday's card\n")
        table = random_table(40, 5).replace("WP020,", "WP020,x", 1)
        run = navlog("--format", "pdf", "--output", path, table=table)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b":22: ", run.stderr)
        with open(path) as kept:
            self.assertEqual(kept.read(), "yesterday's card\n")
        self.assertEqual(sorted(os.listdir(self.work.name)), ["card.pdf"])

    def test_a_card_holds_10000_legs_and_no_more(self):
        table = "name,tc,dist,tas,wind_from,wind_speed\n" + "W,10,1,100,0,0\n" * 10000
        run, path = self.card(table)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertGreater(info(path)[0], 300)
        os.remove(path)
        run, path = self.card(table + "W,10,1,100,0,0\n")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr, b"vantorel-navlog: standard input: a card holds at most "
                                     b"10000 legs: write a longer log as text, CSV or JSON\n")
        self.assertFalse(os.path.exists(path))

    def test_standard_output_that_is_a_pipe_gets_the_pdf(self):
        run = navlog("--format", "pdf", table=random_table(3, 6))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.startswith(b"%PDF-"))
        self.assertTrue(run.stdout.rstrip().endswith(b"%%EOF"))

    def test_the_other_formats_need_no_card_program_and_a_card_says_it_is_missing(self):
        # The card is drawn by a program of its own in ../libexec/vantorel,
        # so that the other formats load neither cairo nor pango.
        alone = os.path.join(self.work.name, "bin", "vantorel-navlog")
        os.makedirs(os.path.dirname(alone))
        shutil.copy(NAVLOG, alone)
        table = random_table(3, 9)
        text = subprocess.run([alone], input=table.encode(), capture_output=True, check=False)
        self.assertEqual((text.returncode, text.stderr), (0, b""))
        self.assertEqual(text.stdout, navlog(table=table).stdout)
        card = subprocess.run([alone, "--format", "pdf"], input=table.encode(),
                              capture_output=True, check=False)
        self.assertEqual((card.returncode, card.stdout), (1, b""))
        missing = os.path.join(self.work.name, "bin", "..", "libexec", "vantorel",
                               "vantorel-navlog-card")
        self.assertEqual(card.stderr.decode(),
                         f"vantorel-navlog: the card's program, {missing}, could not be run: "
                         "No such file or directory\n")

    def test_output_to_a_pipe_is_written_in_place(self):
        # --output /dev/null, run as root, renamed a file over the device:
        # /dev/null became a plain file.  A FIFO stands for any device here.
        fifo = os.path.join(self.work.name, "pipe")
        os.mkfifo(fifo)
        received = []

        def read():
            with open(fifo, "rb") as pipe:
                received.append(pipe.read())

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        table = random_table(3, 10)
        run = navlog("--format", "csv", "--output", fifo, table=table)
        reader.join(timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
        self.assertEqual(received, [navlog("--format", "csv", table=table).stdout])
        self.assertEqual(sorted(os.listdir(self.work.name)), ["pipe"])

    def test_a_terminal_is_refused(self):
        pid, terminal = pty.fork()
        if pid == 0:
            os.execv(NAVLOG, [NAVLOG, "--format", "pdf", "/dev/null"])
        output = b""
        while True:
            try:
                chunk = os.read(terminal, 1024)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        _, status = os.waitpid(pid, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), 2)
        self.assertIn(b"--format pdf writes a PDF file: give --output FILE", output)


if __name__ == "__main__":
    NAVLOG, FIXTURES = sys.argv[1], sys.argv[2]
    AIRCRAFT = os.path.join(FIXTURES, "aircraft/c172.lnmperf")
    unittest.main(argv=sys.argv[:1], verbosity=2)

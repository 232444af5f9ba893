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
import subprocess
import sys
import tempfile
import unittest

NAVLOG = FIXTURES = None
POINTS_PER_MM = 72 / 25.4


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

    def test_the_card_shows_the_text_logs_figures(self):
        table = random_table(12, 3)
        args = ("--depart", "0930", "--fuel", "60", "--reserve", "0:45")
        run, path = self.card(table, *args)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = navlog(*args, table=table).stdout.decode()
        logged = [line.split() for line in text.splitlines() if re.match(r"\s+\d+ WP", line)]
        carded = rows_of("".join(pages_text(path)))
        self.assertEqual(len(carded), 12)
        for log, card in zip(logged, carded):
            # LEG NAME TC TAS WIND WCA TH VAR MH DIST GS ETE TIME ETA FUEL LEFT against
            # CHECKPOINT WIND TC WCA TH VAR MH DIST FLOWN GS ETE ETA FUEL LEFT.
            self.assertEqual(card[0], log[1])
            self.assertEqual(card[1:8], [log[4], log[2], log[5], log[6], log[7], log[8], log[9]])
            self.assertEqual(card[9:], [log[10], log[11], log[13], log[14], log[15]])

    def test_a_long_route_adds_up_on_every_row_and_every_page_has_the_header(self):
        table = random_table(100, 4)
        run, path = self.card(table, "--depart", "0600", "--fuel", "400")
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
        eta, left = minutes("06:00"), 400.0
        for row in rows:
            _, _, tc, wca, th, var, mh, dist, flown, gs, ete, at, fuel, now = row[:14]
            with self.subTest(row=row[0]):
                self.assertEqual(wrapped(int(tc) + int(wca)), int(th))
                self.assertEqual(wrapped(int(th) - variation(var)), int(mh))
                self.assertEqual((eta + minutes(ete)) % 1440, minutes(at))
                self.assertAlmostEqual(left - float(fuel), float(now), delta=1e-9)
            eta, left = minutes(at), float(now)
        last = texts[-1]
        total = re.search(r"TOTAL\s+([\d.]+)\s+(\d\d:\d\d)\s+([\d.]+)\s+([\d.]+)", last)
        self.assertIsNotNone(total, last)
        self.assertEqual(total.group(1), rows[-1][8])  # the distance flown
        self.assertEqual(total.group(2), rows[-1][11])
        self.assertAlmostEqual(float(total.group(3)),
                               sum(float(r[12]) for r in rows), delta=1e-6)
        self.assertEqual(total.group(4), rows[-1][13])
        for line in ("trip", "minimum required", "on board", "extra", "endurance"):
            self.assertRegex(last, rf"\n{line}\s+[\d.:]+\n")

    def test_a_climb_and_descent_with_the_aircraft(self):
        legs = subprocess.run([os.path.join(os.path.dirname(NAVLOG), "vantorel-legs"),
                               "--aircraft", os.path.join(FIXTURES, "aircraft/c172.lnmperf"),
                               "--wind-from", "270/15kt", os.path.join(FIXTURES, "route.pln")],
                              capture_output=True, check=True).stdout.decode()
        run, path = self.card(legs, "--aircraft", os.path.join(FIXTURES, "aircraft/c172.lnmperf"),
                              "--fuel", "30", "--depart", "1400Z", "--date", "2026-07-14")
        self.assertEqual(run.returncode, 0, run.stderr)
        text = "".join(pages_text(path))
        text = re.sub(r"  +", " ", text)  # pdftotext's spacing is its own
        for shown in ("NAV LOG START \u2192 HOME", "Date 2026-07-14", "Departure 14:00Z",
                      "Cruise 4,500 ft", "TAS 110 kt", "Cessna 172S Skyhawk",
                      "Fuel 30.0 gal (28.9 after taxi)", "START \u2192 TOC", "TOC \u2192 NORTH",
                      "EAST \u2192 TOD", "TOD \u2192 HOME", "FUEL (gal)", "ATE", "ATA", "A.FUEL"):
            self.assertIn(shown, text)

    def test_marks_notes_and_carried_columns(self):
        table = ("name,tc,dist,tas,wind_from,wind_speed,fuel_rate,notes,freq\n"
                 "WP000,0,60,100,0,0,10,call tower,118.1\n"
                 "WP001,0,10,100,0,150,10,,\n")
        run, path = self.card(table, "--fuel", "30")
        self.assertEqual(run.returncode, 3)
        text = "".join(pages_text(path))
        self.assertRegex(text, r"WP000 .*call tower\s+118\.1")
        self.assertRegex(text, r"WP001 .*CANNOT BE FLOWN")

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
    unittest.main(argv=sys.argv[:1], verbosity=2)

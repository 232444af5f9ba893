"""Alternates from vantorel-legs --alternate to vantorel-navlog's log: each
alternate's legs are the legs the same points give typed as a route of
their own, after the route's, phase "alternate"; a route file's alternate
starts at the destination; with the aircraft they climb from the
destination's elevation to --alternate-altitude and descend to the
alternate's; the log leaves them out of the trip, its TOTAL and ETA,
logs each under its own heading with its own total, and counts the
farthest alternate's fuel (checked against the sum of its rows) in the
minimum required; item 16 names them; and the faults are one line each.

Usage: alternate_test.py PATH-TO-VANTOREL-LEGS EXAMPLES
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

LEGS = NAVLOG = EXAMPLES = None
ROUTE = "EDKA ALPHA EDKH"


def legs(*args):
    return subprocess.run([LEGS, "--navdata", os.path.join(EXAMPLES, "navdata"), *args],
                          capture_output=True, check=False)


def rows(run):
    return list(csv.DictReader(io.StringIO(run.stdout.decode())))


def navlog(table, *args):
    return subprocess.run([NAVLOG, *args], input=table, capture_output=True, check=False)


class Alternates(unittest.TestCase):
    def test_each_alternate_is_its_own_route_from_the_destination(self):
        run = legs("--route-text", ROUTE, "--tas", "100", "--alternate", "XRHN",
                   "--alternate", "EDKH DELTA EDKA")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        got = rows(run)
        self.assertEqual([(r["from"], r["name"], r["phase"]) for r in got], [
            ("EDKA", "ALPHA", "cruise"), ("ALPHA", "EDKH", "cruise"),
            ("EDKH", "XRHN", "alternate"),
            ("EDKH", "DELTA", "alternate"), ("DELTA", "EDKA", "alternate")])
        for text, first in (("EDKH XRHN", 2), ("EDKH DELTA EDKA", 3)):
            alone = rows(legs("--route-text", text, "--tas", "100"))
            self.assertEqual([(r["tc"], r["dist_nm"]) for r in got[first:first + len(alone)]],
                             [(r["tc"], r["dist_nm"]) for r in alone])

    def test_a_route_files_alternate_starts_at_the_destination(self):
        with tempfile.TemporaryDirectory() as work:
            # Its first point is the destination itself, then a field.
            plan = os.path.join(work, "alternate.CSV")
            with open(plan, "w", encoding="ascii") as out:
                out.write("name,lat,lon\nHOME,50.25,7.6\nFIELD,50.5,7.3\n")
            run = legs("--route-text", ROUTE, "--tas", "100", "--alternate", plan)
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            alternate = [r for r in rows(run) if r["phase"] == "alternate"]
            self.assertEqual([(r["from"], r["name"]) for r in alternate], [("EDKH", "FIELD")])
            missing = legs("--route-text", ROUTE, "--alternate", os.path.join(work, "no.gpx"))
            self.assertEqual((missing.returncode, missing.stderr.decode()), (
                1, f"vantorel-legs: {os.path.join(work, 'no.gpx')}: No such file or directory\n"))

    def test_with_the_aircraft_it_climbs_from_the_destination_and_descends_to_the_alternate(self):
        run = legs("--route-text", ROUTE, "--aircraft", os.path.join(EXAMPLES, "c172.lnmperf"),
                   "--altitude", "4500", "--alternate", "XRHN", "--alternate-altitude", "FL030")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        alternate = [r for r in rows(run) if r["phase"] == "alternate"]
        # EDKH at 500 ft, XRHN at 820: climb, cruise, descent.
        self.assertEqual([(r["name"], r["start_alt"], r["alt"]) for r in alternate],
                         [("TOC", "500", "3000"), ("TOD", "3000", "3000"),
                          ("XRHN", "3000", "820")])
        self.assertEqual([r["tas_kt"] for r in alternate], ["75", "110", "100"])

    def test_the_log_keeps_them_apart_and_counts_the_farthest(self):
        aircraft = os.path.join(EXAMPLES, "c172.lnmperf")
        route = ["--route-text", ROUTE, "--aircraft", aircraft, "--altitude", "4500",
                 "--wind-from", "270/15"]
        plain = legs(*route).stdout
        both = legs(*route, "--alternate", "XRHN", "--alternate", "DELTA EDKA").stdout
        # Two alternates: the list of them grows while their rows point at
        # their legs (a crash when the legs moved with it).
        flags = ["--aircraft", aircraft, "--fuel", "35", "--depart", "12:00Z"]
        without, log = navlog(plain, *flags), navlog(both, *flags)
        self.assertEqual((log.returncode, log.stderr), (0, b""))
        text, alone = log.stdout.decode(), without.stdout.decode()
        # The route's log and TOTAL are as they are without alternates.
        route_part = alone[:alone.index("\nFUEL")]
        self.assertTrue(text.startswith(route_part + "\nALTERNATE XRHN\n"), text)
        self.assertIn("\nALTERNATE EDKA\n", text)
        data = json.loads(navlog(both, *flags, "--format", "json").stdout)
        alone_data = json.loads(navlog(plain, *flags, "--format", "json").stdout)
        self.assertEqual(data["total"], alone_data["total"])
        self.assertEqual([a["name"] for a in data["alternates"]], ["XRHN", "EDKA"])
        for alternate in data["alternates"]:
            # Timed and fuelled from the destination, with no ETA.
            self.assertIsNone(alternate["total"]["eta"])
            self.assertAlmostEqual(alternate["total"]["fuel_used"],
                                   sum(leg["fuel"] for leg in alternate["legs"]), places=5)
            self.assertAlmostEqual(alternate["total"]["fuel_left"],
                                   data["total"]["fuel_left"] - alternate["total"]["fuel_used"],
                                   places=5)
        fuel = data["fuel"]
        farthest = max(a["total"]["fuel_used"] for a in data["alternates"])
        self.assertEqual(fuel["alternate"], farthest)
        self.assertAlmostEqual(fuel["minimum_required"], fuel["taxi"] + fuel["trip"] +
                               fuel["contingency"] + farthest + fuel["reserve"], places=5)
        self.assertNotIn("alternate", alone_data["fuel"])
        # The printed block adds up by hand, the alternate's line its rows'.
        block = dict(line.rsplit(None, 1) for line in
                     text[text.index("FUEL (gal)\n") + 11:].splitlines()[:6])
        self.assertEqual(list(block), ["taxi", "trip", "contingency 5%", "alternate", "reserve",
                                       "minimum required"])
        tenths = {k: round(float(v) * 10) for k, v in block.items()}
        self.assertEqual(tenths["minimum required"],
                         sum(v for k, v in tenths.items() if k != "minimum required"))
        # CSV: the alternates' rows after the route's, numbered from 1.
        table = list(csv.DictReader(io.StringIO(
            navlog(both, *flags, "--format", "csv").stdout.decode())))
        self.assertEqual([(r["leg"], r["phase"]) for r in table if r["phase"] == "alternate"][:2],
                         [("1", "alternate"), ("2", "alternate")])

    def test_the_card_draws_them_under_the_total(self):
        aircraft = os.path.join(EXAMPLES, "c172.lnmperf")
        table = legs("--route-text", ROUTE, "--aircraft", aircraft, "--altitude", "4500",
                     "--wind-from", "270/15", "--alternate", "XRHN").stdout
        with tempfile.TemporaryDirectory() as work:
            card = os.path.join(work, "card.pdf")
            run = navlog(table, "--aircraft", aircraft, "--fuel", "35", "--format", "pdf",
                         "--output", card)
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            words = subprocess.run(["pdftotext", "-layout", card, "-"], capture_output=True,
                                   check=True).stdout.decode().split()
        text = " ".join(words)
        log = navlog(table, "--aircraft", aircraft, "--fuel", "35").stdout.decode()
        alternate_total = log[log.index("ALTERNATE XRHN"):].split("\nTOTAL")[1].split("\n")[0].split()
        self.assertIn("ALTERNATE XRHN", text)
        self.assertIn("TOTAL " + alternate_total[0], text)  # its distance
        self.assertIn("alternate " + alternate_total[-2], text)  # its fuel, in the block

    def test_item_16_names_the_first_two_alternates(self):
        run = legs("--route-text", "EDKA ALPHA T99 DELTA EDKH", "--export", "icao", "--tas", "110",
                   "--altitude", "4500", "--alternate", "XRHN", "--alternate", "ALPHA",
                   "--alternate", "EDKA")
        self.assertEqual(run.stdout.decode().splitlines()[-1], "-EDKH0037 XRHN ZZZZ")

    def test_faults(self):
        usage = " (usage: vantorel-legs [OPTIONS] [FILE]; --help lists the options)\n"
        aircraft = ["--aircraft", os.path.join(EXAMPLES, "c172.lnmperf"), "--altitude", "4500"]
        cases = [
            (["--alternate", "NOPE"], 1,
             "--alternate \"NOPE\": token 1 \"NOPE\" is not a point in the navigation data\n"),
            (["--alternate-altitude", "3000"], 2, "--alternate-altitude is for --alternate" + usage),
            (["--alternate", "XRHN", "--alternate-altitude", "3000,ALPHA:4000"], 2,
             "--alternate-altitude \"3000,ALPHA:4000\" is one altitude, such as 4500 or FL065"
             + usage),
            (["--alternate", "EDKH"], 1, "--alternate \"EDKH\": the route has 1 distinct point; "
             "a leg needs two\n"),
            # The hint names the option that sets the alternate's altitude.
            ([*aircraft, "--alternate", "XRHN", "--alternate-altitude", "60000"], 1,
             "--alternate \"XRHN\": the route is too short to climb to 60,000 ft and descend: "
             "at most 6,100 ft fits (--alternate-altitude 6100)\n"),
            # A descent needs the alternate's field elevation.
            ([*aircraft, "--alternate", "ALPHA"], 1,
             "--alternate \"ALPHA\": no elevation for point 1 \"ALPHA\", to which it descends: "
             "end it at an airport\n"),
        ]
        for args, status, err in cases:
            with self.subTest(args=args):
                run = legs("--route-text", ROUTE, *args)
                self.assertEqual((run.returncode, run.stderr.decode()),
                                 (status, "vantorel-legs: " + err))

    def test_the_log_refuses_a_route_row_after_the_alternates(self):
        table = (b"from,name,phase,tc,dist,tas,wind_from,wind_speed\n"
                 b"A,B,cruise,0,10,100,0,0\nB,C,alternate,90,10,100,0,0\n"
                 b"C,D,cruise,0,10,100,0,0\n")
        run = navlog(table)
        self.assertEqual((run.returncode, run.stderr.decode()), (
            1, "vantorel-navlog: standard input:4: a row of the route after the alternates' "
               "rows: they come last\n"))
        run = navlog(b"name,phase,tc,dist,tas,wind_from,wind_speed\nB,alternate,0,10,100,0,0\n")
        self.assertEqual((run.returncode, run.stderr.decode()), (
            1, "vantorel-navlog: standard input:2: an alternate's row with no route before it "
               "to divert from\n"))


if __name__ == "__main__":
    LEGS, EXAMPLES = sys.argv[1], sys.argv[2]
    NAVLOG = os.path.join(os.path.dirname(LEGS), "vantorel-navlog")
    unittest.main(argv=sys.argv[:1], verbosity=2)

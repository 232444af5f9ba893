"""vantorel-legs --winds gfs against a server of the tests' own on the
loopback address, which answers as NOAA's GRIB filter does (each file of a
run it holds made from the uniform forecast fixture, a run it does not hold
as HTTP 404, one run as an HTML error page).  Every request is recorded, so the
tests check the levels, variables, box, run and hours asked, the fallback
to the run before, the cache (a second run asks nothing), --offline, and
each failure.  Nothing leaves the machine.

Usage: gfs_test.py PATH-TO-VANTOREL-LEGS FIXTURES
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from gfs_filter import GfsFilter  # noqa: E402

LEGS = FIXTURES = None
ROUTE = None  # the Rhine route, as a waypoint table


class WindsFetched(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.filter = GfsFilter(os.path.join(FIXTURES, "forecasts", "uniform.grib2"))
        cls.url = cls.filter.url

    @classmethod
    def tearDownClass(cls):
        cls.filter.close()

    def setUp(self):
        self.cache = tempfile.TemporaryDirectory()
        self.filter.runs = {"2026071406": "grib", "2026071412": "grib"}
        self.filter.requests = []

    def tearDown(self):
        self.cache.cleanup()

    def legs(self, *args, url=None, now="2026-07-14T18:00Z", altitude="4500", route=None,
             tmpdir=None):
        env = dict(os.environ, XDG_CACHE_HOME=self.cache.name, VANTOREL_NOW=now,
                   VANTOREL_GFS_URL=url or self.url)
        if tmpdir is not None:
            env["TMPDIR"] = tmpdir
        run = subprocess.run([LEGS, "--winds", "gfs", "--altitude", altitude, *args],
                             input=(route or ROUTE).encode(), capture_output=True, env=env,
                             check=False)
        return run.returncode, run.stdout.decode(), run.stderr.decode()

    def test_the_request_and_the_table(self):
        status, out, err = self.legs("--time", "2026-07-14T14:30Z")
        self.assertEqual(status, 0, err)
        # The uniform forecast's wind: from the west at 10 m/s.
        rows = [r.split(",") for r in out.splitlines()]
        self.assertEqual(rows[0][:6], ["from", "name", "tc", "dist_nm", "alt", "wind_from"])
        self.assertEqual({r[5] for r in rows[1:]}, {"270"})
        # Each row names the forecast: the model, its run and hours.
        self.assertEqual(rows[0][-1], "forecast")
        self.assertEqual({r[-1] for r in rows[1:]}, {"GFS 2026-07-14 12Z f002-f003"})
        self.assertEqual(err, "vantorel-legs: --winds gfs: the run of 2026-07-14 12Z, hours f002 "
                              "to f003 (the run is 6 h 0 min old)\n")
        # The hours that bracket the flight, of the newest run; u, v and t
        # at the levels around 4,500 ft (859 hPa in the ISA); the box around the route with a
        # cell to spare, in whole quarter degrees.
        self.assertEqual([(q["dir"][0], q["file"][0]) for q in self.filter.requests],
                         [("/gfs.20260714/12/atmos", "gfs.t12z.pgrb2.0p25.f002"),
                          ("/gfs.20260714/12/atmos", "gfs.t12z.pgrb2.0p25.f003")])
        q = self.filter.requests[0]
        self.assertEqual(sorted(k for k in q if k.startswith(("var_", "lev_"))),
                         ["lev_850_mb", "lev_900_mb", "var_TMP", "var_UGRD", "var_VGRD"])
        self.assertEqual([q[k][0] for k in ("leftlon", "rightlon", "bottomlat", "toplat")],
                         ["6.75", "8.5", "49.75", "51.25"])
        # A second run asks nothing: the cache covers it.
        self.filter.requests = []
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z")[:2], (status, out))
        self.assertEqual(self.filter.requests, [])
        # And so does --offline.
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z", "--offline")[:2], (status, out))
        # A shorter flight within the box asks nothing either: the files
        # cached over the larger box hold it.
        status, _, err = self.legs("--time", "2026-07-14T14:30Z",
                                   route="name,lat,lon\nA,50.3667,7.15\nB,50.7833,7.6167\n")
        self.assertEqual(status, 0, err)
        self.assertEqual(self.filter.requests, [])

    def test_a_climb_descent_and_departure_work_as_with_a_file(self):
        # The same flight on the same forecast, fetched and as a file: the
        # same table.
        args = ["--depart", "2026-07-14T14:30Z", "--aircraft",
                os.path.join(FIXTURES, "aircraft", "c172.lnmperf"), "--elevations", "400/500"]
        status, fetched, err = self.legs(*args, altitude="4500,B:6500")
        self.assertEqual(status, 0, err)
        # Departing 14:30, an hour in still air: 12Z's hours 2 to 5, an
        # hour to spare for the winds; levels from the fields to 6,500 ft.
        self.assertEqual([q["file"][0][-4:] for q in self.filter.requests],
                         ["f002", "f003", "f004", "f005"])
        self.assertEqual(sorted(int(k[4:-3]) for k in self.filter.requests[0] if k.startswith("lev_")),
                         [750, 800, 850, 900, 925, 950, 975, 1000])
        with tempfile.TemporaryDirectory() as folder:
            joined = os.path.join(folder, "forecast.grib2")
            with open(joined, "wb") as out:
                for name in sorted(os.listdir(os.path.join(self.cache.name, "vantorel", "gfs"))):
                    if name.startswith("gfs-"):
                        with open(os.path.join(self.cache.name, "vantorel", "gfs", name), "rb") as f:
                            out.write(f.read())
            run = subprocess.run([LEGS, "--winds", joined, "--altitude", "4500,B:6500", *args],
                                 input=ROUTE.encode(),
                                 capture_output=True, check=False)
        # The same but for the forecast each row names.
        self.assertEqual(
            (run.returncode, run.stdout.decode().replace("forecast.grib2", "GFS 2026-07-14 12Z f002-f005")),
            (0, fetched), run.stderr)

    def test_a_run_not_yet_published_falls_back_to_the_one_before(self):
        for kind, said in (("missing", "HTTP 404"),
                           ("html", "an answer that is not GRIB (text/html)")):
            with self.subTest(kind):
                self.filter.runs = {"2026071406": "grib"}
                if kind == "html":
                    self.filter.runs["2026071412"] = "html"
                status, _, err = self.legs("--time", "2026-07-14T14:30Z")
                self.assertEqual(status, 0, err)
                self.assertEqual(err.splitlines(), [
                    f"vantorel-legs: 127.0.0.1: the run of 2026-07-14 12Z is not there ({said}); "
                    "the run before is tried",
                    "vantorel-legs: --winds gfs: the run of 2026-07-14 06Z, hours f008 to f009 (the "
                    "run is 12 h 0 min old)"])

    def test_failures(self):
        closed = "http://127.0.0.1:9/cgi-bin/filter_gfs_0p25.pl"  # the discard port: refused
        cases = [
            # No run among the five.
            ({}, ["--time", "2026-07-14T14:30Z"], None,
             "vantorel-legs: --winds gfs: no run of the 5 up to 2026-07-14 12Z has the hours the "
             "flight needs"),
            # No network and nothing cached.
            (None, ["--time", "2026-07-14T14:30Z"], closed,
             "; no cached run covers the flight"),
            # Only the cache, and it is empty.
            (None, ["--time", "2026-07-14T14:30Z", "--offline"], None,
             "vantorel-legs: --winds gfs: no run in the cache (--offline) of the 5 up to "
             "2026-07-14 12Z has the hours the flight needs"),
            # Beyond the model's 384 hours.
            (None, ["--time", "2026-08-14T12:00Z"], None,
             "vantorel-legs: --winds gfs: the flight's last minute, 2026-08-14T12:00Z, is beyond "
             "the 384 hours the run of 2026-07-14 18Z forecasts"),
            # Plain http is taken only from the loopback address.
            (None, ["--time", "2026-07-14T14:30Z"], "http://example.org/filter",
             "vantorel-legs: http://example.org/filter?dir="),
        ]
        for runs, args, url, message in cases:
            with self.subTest(args=args, url=url):
                if runs is not None:
                    self.filter.runs = runs
                status, out, err = self.legs(*args, url=url)
                self.assertEqual((status, out), (1, ""), err)
                self.assertIn(message, err)
                self.assertEqual(err.count("\n"), 1, err)

    def cached(self):
        folder = os.path.join(self.cache.name, "vantorel", "gfs")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def test_an_answer_cut_short_or_not_as_asked_is_never_kept(self):
        # Guards a cut-short answer (no length, the connection closed) kept
        # as the cached forecast, every later run failing on it without
        # asking again; another run's file taken as the run asked for; a
        # temperature missing said as a forecast read for other altitudes.
        name = "gfs-2026071412-f002-"
        cases = [("cut", f"/vantorel/gfs/{name}"), ("cut", " cannot be read ("),
                 ("stale", ": it holds the run of 2026-07-10 12Z, not the run of 2026-07-14 12Z "
                           "asked for"),
                 ("no-t", ": it has u but no t at 850 hPa valid 2026-07-14T14:00Z (hour f002)"),
                 ("500", "HTTP 500"), ("gzip", "an answer that is not GRIB")]
        for kind, said in cases:
            with self.subTest(kind=kind, said=said):
                self.tearDown()
                self.setUp()
                self.filter.runs = {"2026071412": kind, "2026071406": "grib"}
                status, _, err = self.legs("--time", "2026-07-14T14:30Z")
                self.assertEqual(status, 0, err)
                lines = err.splitlines()
                self.assertTrue(lines[0].startswith("vantorel-legs: 127.0.0.1: the run of "
                                                    "2026-07-14 12Z is not there ("), err)
                self.assertIn(said, lines[0])
                self.assertTrue(lines[0].endswith("); the run before is tried"), err)
                self.assertFalse([n for n in self.cached() if n.startswith(name)], self.cached())
                self.assertFalse([n for n in self.cached() if n.startswith(".")], self.cached())
                # The server well again: the run is asked for, and kept.
                self.filter.runs = None
                status, _, err = self.legs("--time", "2026-07-14T14:30Z")
                self.assertEqual(status, 0, err)
                self.assertIn("the run of 2026-07-14 12Z, hours f002 to f003", err)

    def test_a_cached_file_that_is_not_whole_is_set_aside_and_fetched_again(self):
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z")[0], 0)
        folder = os.path.join(self.cache.name, "vantorel", "gfs")
        entry = self.cached()[0]  # f002's, of the files of f002, f003 and the two joined
        with open(os.path.join(folder, entry), "r+b") as f:
            f.truncate(os.path.getsize(os.path.join(folder, entry)) // 2)
        asked = len(self.filter.requests)
        status, out, err = self.legs("--time", "2026-07-14T14:30Z")
        self.assertEqual(status, 0, err)
        self.assertEqual(len(self.filter.requests), asked + 1)
        self.assertTrue(err.startswith(f"vantorel-legs: --winds gfs: {folder}/{entry}: message "), err)
        self.assertIn(f"; the cached file is set aside ({entry}.refused) and fetched again\n", err)
        self.assertIn(entry + ".refused", self.cached())
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z")[1], out)

    def test_every_run_failing_names_the_last_cause(self):
        self.filter.runs = {run: "500" for run in
                            ["2026071412", "2026071406", "2026071400", "2026071318", "2026071312"]}
        status, _, err = self.legs("--time", "2026-07-14T14:30Z")
        self.assertEqual((status, err), (1, "vantorel-legs: --winds gfs: no run of the 5 up to "
                                            "2026-07-14 12Z has the hours the flight needs (the "
                                            "last: 127.0.0.1: HTTP 500)\n"))

    def test_an_endless_answer_is_cut_at_what_the_request_can_need(self):
        # Guards an endless body held in memory to 1 or 2 GB before it was
        # cut: it goes to the cache's temporary file, and stops at a bound
        # of the box, levels and hours.
        self.filter.runs = {"2026071412": "endless"}
        status, out, err = self.legs("--time", "2026-07-14T14:30Z")
        self.assertEqual((status, out), (1, ""))
        self.assertRegex(err, r"^vantorel-legs: 127\.0\.0\.1: the answer is longer than the "
                              r"\d+ bytes it can need; no cached run covers the flight\n$")
        self.assertEqual(self.cached(), [])

    def test_no_proxy_carries_the_plain_http_of_the_loopback_address(self):
        # Guards the tests' requests sent to a proxy's host, which answered.
        proxy = GfsFilter(os.path.join(FIXTURES, "forecasts", "uniform.grib2"))
        try:
            saved = {k: os.environ.get(k) for k in ("http_proxy", "HTTP_PROXY", "ALL_PROXY")}
            for variable in saved:
                os.environ[variable] = f"http://127.0.0.1:{proxy.url.split(':')[2].split('/')[0]}"
            status, _, err = self.legs("--time", "2026-07-14T14:30Z")
        finally:
            for variable, value in saved.items():
                if value is None:
                    os.environ.pop(variable, None)
                else:
                    os.environ[variable] = value
            proxy.close()
        self.assertEqual(status, 0, err)
        self.assertEqual(proxy.requests, [])

    def test_a_cache_entry_that_is_no_file_is_refused_never_opened(self):
        # Guards a FIFO at a cache file's name blocking the run.
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z")[0], 0)
        folder = os.path.join(self.cache.name, "vantorel", "gfs")
        entry = self.cached()[0]
        os.remove(os.path.join(folder, entry))
        os.mkfifo(os.path.join(folder, entry))
        status, out, err = self.legs("--time", "2026-07-14T14:30Z")  # a hang fails the test run
        self.assertEqual((status, out, err), (1, "", f"vantorel-legs: {folder}/{entry}: not a "
                                                      "regular file, so it is not replaced; no "
                                                      "cached run covers the flight\n"))

    def test_a_joined_file_is_served_from_the_cache_as_it_is(self):
        # Guards a read-only cache failing a run whose files are all in it:
        # the files joined are joined once, not written again each run.
        args = ("--time", "2026-07-14T14:30Z",)
        first = self.legs(*args)
        self.assertEqual(first[0], 0, first[2])
        folder = os.path.join(self.cache.name, "vantorel", "gfs")
        (joined,) = [n for n in self.cached() if n.startswith("joined-")]
        before = os.stat(os.path.join(folder, joined))
        self.assertEqual(self.legs(*args), first)
        after = os.stat(os.path.join(folder, joined))
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))
        if os.geteuid() != 0:  # root writes where the modes say no one may
            os.chmod(folder, 0o555)
            try:
                self.assertEqual(self.legs(*args), first)
            finally:
                os.chmod(folder, 0o755)
        # A cache that cannot hold the joined file (its name taken by a
        # folder, as a read-only cache would refuse it): joined apart, for
        # the run alone, and nothing left of it.
        os.remove(os.path.join(folder, joined))
        os.mkdir(os.path.join(folder, joined))
        with tempfile.TemporaryDirectory() as apart:
            status, out, err = self.legs(*args, tmpdir=apart)
            self.assertEqual((status, out), first[:2], err)
            self.assertIn("; the files are joined apart, for this run alone\n", err)
            self.assertEqual(os.listdir(apart), [])

    def test_without_the_network_a_cached_run_is_used_with_a_note(self):
        # The 06Z run cached while 12Z was not yet published; then no network.
        self.filter.runs = {"2026071406": "grib"}
        self.assertEqual(self.legs("--time", "2026-07-14T14:30Z")[0], 0)
        status, _, err = self.legs("--time", "2026-07-14T14:30Z",
                                   url="http://127.0.0.1:9/cgi-bin/filter_gfs_0p25.pl")
        self.assertEqual(status, 0, err)
        lines = err.splitlines()
        self.assertEqual(len(lines), 2, err)
        self.assertTrue(lines[0].startswith("vantorel-legs: 127.0.0.1: "), err)
        self.assertTrue(lines[0].endswith("; the cached run of 2026-07-14 06Z is used instead"), err)


if __name__ == "__main__":
    LEGS, FIXTURES = sys.argv[1], sys.argv[2]
    ROUTE = "name,lat,lon\nA,50.3667,7.15\nB,50.7833,7.6167\nC,50.25,8.1\n"
    unittest.main(argv=sys.argv[:1], verbosity=2)

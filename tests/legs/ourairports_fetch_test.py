"""--navdata ourairports against a server of the tests' own on the
loopback address, serving the fixture's four OurAirports files: fetched
into the cache and taken from it while young, --offline, --refresh, the
files fetched again once 28 days old, and every answer that is not the
file asked for refused with nothing kept: a page in its place, a body cut
short, no server at all.  Nothing leaves the machine.

Usage: ourairports_fetch_test.py PATH-TO-VANTOREL-LEGS OURAIRPORTS-FIXTURE
"""
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

LEGS = FIXTURE = None
FILES = ["airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"]


class _Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        owner = self.server.owner
        name = self.path.lstrip("/")
        owner.requests.append(name)
        path = os.path.join(FIXTURE, name)
        if name not in FILES:
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        if owner.mode == "html":
            page = b"<html><body>Not here</body></html>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/csv")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        # Cut short: half the body, then the connection closed.
        self.wfile.write(body[: len(body) // 2] if owner.mode == "cut" else body)
        if owner.mode == "cut":
            self.close_connection = True


class Server:
    def __enter__(self):
        self.requests, self.mode = [], "csv"
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        self.httpd.owner = self
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *args):
        self.httpd.shutdown()
        self.httpd.server_close()


class Fetch(unittest.TestCase):
    def setUp(self):
        self.cache = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.cache.name, "vantorel", "ourairports")

    def tearDown(self):
        self.cache.cleanup()

    def legs(self, url, *args):
        env = {k: v for k, v in os.environ.items() if k != "VANTOREL_NAVDATA"}
        env.update(XDG_CACHE_HOME=self.cache.name, VANTOREL_OURAIRPORTS_URL=url)
        run = subprocess.run([LEGS, "--navdata", "ourairports", *args, "--route-text",
                              "XAAA XBBB"], capture_output=True, check=False, env=env)
        return run.returncode, run.stdout.decode(), run.stderr.decode()

    def kept(self):
        return sorted(os.listdir(self.folder)) if os.path.isdir(self.folder) else []

    def test_fetched_then_taken_from_the_cache_until_old(self):
        with Server() as server:
            status, out, err = self.legs(server.url)
            self.assertEqual(status, 0, err)
            self.assertEqual(out.splitlines()[1].split(",")[:2], ["XAAA", "XBBB"])
            self.assertEqual(server.requests, FILES)
            self.assertIn("vantorel-legs: --navdata ourairports: airports.csv, runways.csv, "
                          "airport-frequencies.csv and navaids.csv fetched from 127.0.0.1 into "
                          f"{self.folder}\n", err)
            for name in FILES:
                with open(os.path.join(self.folder, name), "rb") as got, \
                        open(os.path.join(FIXTURE, name), "rb") as sent:
                    self.assertEqual(got.read(), sent.read(), name)
            # Young: the cache alone, its age said.
            status, _, err = self.legs(server.url)
            self.assertEqual((status, server.requests), (0, FILES))
            self.assertIn("--navdata ourairports: the files from the cache, the oldest fetched "
                          "today (fetched again at 28 days old; --refresh fetches them now)\n", err)
            # --offline takes the cache too; --refresh fetches anew.
            self.assertEqual(self.legs(server.url, "--offline")[0], 0)
            self.assertEqual(server.requests, FILES)
            self.assertEqual(self.legs(server.url, "--refresh")[0], 0)
            self.assertEqual(server.requests, FILES * 2)
            # 28 days old (the limit) is fetched again; 27 is not.
            for days, asked in [(27, 0), (28, 4)]:
                then = time.time() - days * 86400 - 60
                for name in FILES:
                    os.utime(os.path.join(self.folder, name), (then, then))
                before = len(server.requests)
                self.assertEqual(self.legs(server.url)[0], 0)
                self.assertEqual(len(server.requests) - before, asked, days)

    def test_offline_with_nothing_cached(self):
        status, out, err = self.legs("http://127.0.0.1:9/", "--offline")
        self.assertEqual((status, out), (1, ""))
        self.assertEqual(err, f"vantorel-legs: --navdata ourairports: no airports.csv in the "
                         f"cache ({self.folder}), and --offline fetches none\n")

    def test_what_is_not_the_file_is_refused_and_not_kept(self):
        with Server() as server:
            for mode, said in [("html", "the answer is not OurAirports' airports.csv (text/html)"),
                               ("cut", "")]:
                with self.subTest(mode=mode):
                    server.mode = mode
                    status, out, err = self.legs(server.url)
                    self.assertEqual((status, out), (1, ""))
                    self.assertTrue(err.startswith("vantorel-legs: --navdata ourairports: "
                                                   "airports.csv: 127.0.0.1: " + said), err)
                    self.assertEqual(self.kept(), [])  # no file, no temporary left
            # A later run that gets the files keeps them.
            server.mode = "csv"
            self.assertEqual(self.legs(server.url)[0], 0)
            self.assertEqual(self.kept(), sorted(FILES))

    def test_no_server(self):
        status, out, err = self.legs("http://127.0.0.1:9/")
        self.assertEqual((status, out), (1, ""))
        self.assertTrue(err.startswith("vantorel-legs: --navdata ourairports: airports.csv: "
                                       "127.0.0.1: "), err)
        self.assertEqual(self.kept(), [])

    def test_plain_http_is_for_the_loopback_alone(self):
        status, _, err = self.legs("http://example.com/")
        self.assertEqual(status, 1)
        self.assertIn("only https is fetched (plain http only from the loopback address)", err)


def main():
    global LEGS, FIXTURE
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    LEGS, FIXTURE = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""A server of the tests' own on the loopback address that answers as
NOAA's GFS GRIB filter does.  Each file of a run it holds is one GRIB
forecast restamped with ecCodes' grib_set to the run and hour asked; a run
it does not hold is HTTP 404, and a run marked "html" is an HTML error page
with status 200, as the filter sends when a file is missing.  A run may
also be served faulty: "cut" (half the file, no length, the connection
closed), "stale" (the run of four days before, valid at the same time),
"no-t" (the file without its temperature at 850 hPa), "gzip" (encoded),
"500" (a server error) or "endless" (GRIB and zeros without end).  Every
request is recorded as its parsed query.  Nothing leaves the machine.

    with GfsFilter(forecast) as server:
        env["VANTOREL_GFS_URL"] = server.url
        server.runs = {"2026071412": "grib"}
        ... server.requests ...
"""
import datetime
import gzip
import http.server
import os
import subprocess
import tempfile
import threading
import urllib.parse


class _Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        owner = self.server.owner
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query,
                                      keep_blank_values=True)
        owner.requests.append(query)
        folder = query["dir"][0]  # /gfs.20260714/12/atmos
        run = folder.split("/")[1][4:] + folder.split("/")[2]
        hour = int(query["file"][0].rsplit(".f", 1)[1])
        kind = owner.runs.get(run) if owner.runs is not None else "grib"
        if kind is None:
            self.send_error(404)
            return
        if kind == "500":
            self.send_error(500)
            return
        if kind in ("cut", "endless"):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            body = owner.stamped(run, hour)
            try:
                if kind == "cut":
                    self.wfile.write(body[:len(body) // 2])
                else:
                    self.wfile.write(body)
                    while True:
                        self.wfile.write(bytes(1 << 16))
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if kind == "html":
            body = b"<html><body>data file is not present</body></html>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
        else:
            body = owner.stamped(run, hour, kind)
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if kind == "gzip":
                body = gzip.compress(body)
                self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class GfsFilter:
    """runs maps "YYYYMMDDCC" to "grib" or "html"; None holds every run."""

    def __init__(self, forecast, runs=None):
        self.forecast, self.runs, self.requests = forecast, runs, []
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        self._server.owner = self
        port = self._server.server_address[1]
        self.url = f"http://127.0.0.1:{port}/cgi-bin/filter_gfs_0p25.pl"
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def stamped(self, run, hour, kind="grib"):
        """The forecast's bytes as the file of run's hour; "stale": of the
        run four days before, valid at the same time; "no-t": without its
        temperature at 850 hPa."""
        if kind == "stale":
            day = datetime.datetime.strptime(run[:8], "%Y%m%d") - datetime.timedelta(days=4)
            run, hour = day.strftime("%Y%m%d") + run[8:], hour + 96
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "answer.grib2")
            subprocess.run(["grib_set", "-s", f"dataDate={run[:8]},dataTime={run[8:]}00,"
                            f"forecastTime={hour}", self.forecast, out], check=True)
            if kind == "no-t":
                kept = os.path.join(folder, "kept.grib2")
                subprocess.run(["grib_filter", "-o", kept, "-", out], check=True,
                               input=b'if (!(shortName is "t" && level == 850)) { write; }\n')
                out = kept
            with open(out, "rb") as made:
                return made.read()

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

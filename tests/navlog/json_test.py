"""vantorel-navlog --format json parses as JSON for random tables: unflyable
legs, values out of range, and names of any bytes among them.  A table that
stops the log on a bad line still gives one JSON document, closed with the
error.

Usage: json_test.py [EMULATOR] PATH-TO-VANTOREL-NAVLOG
"""
import json
import os
import random
import subprocess
import sys
import unittest

BINARY = None
# Fewer where each start of the program is slow (Wine).
ROUNDS = int(os.environ.get("VANTOREL_JSON_ROUNDS", "200"))


def cell(rng):
    return rng.choice([
        f"{rng.uniform(-500, 900):.6g}", f"{rng.uniform(0, 200):.4g}", "0", "-0", "1e39",
        "-1e39", "1e-45", "", " 7 "])


def name(rng):
    raw = bytes(rng.randrange(256) for _ in range(rng.randrange(8)))
    return b'"' + raw.replace(b'"', b'""') + b'"'


class JsonOutput(unittest.TestCase):
    def test_random_tables_give_valid_json(self):
        rng = random.Random(1)
        for round_ in range(ROUNDS):
            rows = [b"name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate"]
            for _ in range(rng.randrange(6)):
                cells = [cell(rng) for _ in range(7)]
                cells[5] = rng.choice(["4E", "3.5W", "-2", ""])
                cells[0] = cells[0] or "90"  # tc and dist have no default
                cells[1] = cells[1] or "10"
                rows.append(name(rng) + b"," + ",".join(cells).encode())
            table = b"\n".join(rows) + b"\n"
            run = subprocess.run(
                BINARY + ["--format", "json", "--tas", "100", "--wind-from", "270/40",
                 "--fuel-rate", "8", "--fuel", "50", "--reserve", "10", "--depart", "23:59"],
                input=table, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
            self.assertIn(run.returncode, (0, 1, 3), (table, run.stderr))
            log = json.loads(run.stdout.decode("utf-8"))
            if run.returncode == 1:
                self.assertIn("error", log)
                self.assertLess(len(log["legs"]), len(rows) - 1)
                self.assertGreaterEqual(log["error"]["line"], len(log["legs"]) + 2)
            else:
                self.assertEqual(len(log["legs"]), len(rows) - 1)
                self.assertIn("total", log)


if __name__ == "__main__":
    BINARY = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()

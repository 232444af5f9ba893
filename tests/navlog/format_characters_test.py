"""Every Unicode format character (category Cf, by Python's unicodedata) in
a leg's name, its starting point's name and its notes: the text log shows
each as <U+XXXX> and holds none, so none can reorder a line on a terminal;
the CSV and JSON logs keep the bytes as they came.

Usage: format_characters_test.py [EMULATOR] PATH-TO-VANTOREL-NAVLOG
"""
import json
import subprocess
import sys
import unicodedata
import unittest

BINARY = None
FORMAT = [chr(c) for c in range(0x110000) if unicodedata.category(chr(c)) == "Cf"]


def table():
    rows = ["from,name,tc,dist,tas,notes"]
    for i, c in enumerate(FORMAT):
        rows.append(f"P{c}{i},A{c}B,90,10,100,n{c}m")
    return ("\n".join(rows) + "\n").encode("utf-8")


def run(*options):
    done = subprocess.run(BINARY + ["--wind-from", "270/20", *options], input=table(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr


class FormatCharacters(unittest.TestCase):
    def test_the_text_log_shows_them_and_holds_none(self):
        status, log, errors = run()
        self.assertEqual((status, errors), (0, b""))
        hidden = sorted({f"U+{ord(c):04X}" for c in log if unicodedata.category(c) == "Cf"})
        self.assertEqual(hidden, [])
        lines = log.splitlines()[4:]
        for i, c in enumerate(FORMAT):
            shown = f"<U+{ord(c):04X}>"
            leg = next(line for line in lines if line.startswith(f"{i + 1:3d} "))
            # The name, cut to its column, and the notes in full.
            self.assertIn(f"A{shown}B", leg)
            self.assertTrue(leg.endswith(f"n{shown}m"), leg)

    def test_the_csv_and_json_logs_keep_them(self):
        status, log, _ = run("--format", "csv")
        self.assertEqual(status, 0)
        for i, c in enumerate(FORMAT):
            self.assertIn(f",P{c}{i},A{c}B,", log)
        status, log, _ = run("--format", "json")
        self.assertEqual(status, 0)
        legs = json.loads(log)["legs"]
        self.assertEqual([leg["name"] for leg in legs], [f"A{c}B" for c in FORMAT])
        self.assertEqual([leg["notes"] for leg in legs], [f"n{c}m" for c in FORMAT])


if __name__ == "__main__":
    BINARY = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()

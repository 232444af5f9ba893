"""--help and the manual pages' OPTIONS sections name the same options, with
the same words, and every option they name is one the program takes.

The route programs' --help and OPTIONS are both made from their options.txt
when the build is configured; this checks what the build made, so that a
page configured from something else, or an option defined but never added,
fails here.  vantorel's help screen is its own, so its OPTIONS are checked
against the options its usage line names.  Rendered at any width, no page
breaks an option's name across two lines.

Usage: options_test.py BIN-DIR MANUAL-DIR
"""
import os
import re
import subprocess
import sys
import unittest

HELP_ENTRY = re.compile(r"^  (\S+(?:, \S+)*(?: \S+)?)(?: {2,}(.*))?$")
CONTINUED = re.compile(r"^ {28}(\S.*)$")


def unescape(roff):
    return (roff.replace("\\-", "-").replace("\\e", "\\").replace("\\&", "")
            .replace("\\(aq", "'"))


def help_entries(text):
    """(tag, help) for each option of a --help screen, in order."""
    entries, in_options = [], False
    for line in text.split("\n"):
        if line == "Options:":
            in_options = True
            continue
        if not in_options or not line:
            continue
        continued = CONTINUED.match(line)
        if continued and entries:
            tag, words = entries[-1]
            entries[-1] = (tag, (words + " " + continued.group(1)).strip())
            continue
        entry = HELP_ENTRY.match(line)
        if not entry:
            raise AssertionError(f"not an option line: {line!r}")
        entries.append((entry.group(1), entry.group(2) or ""))
    return entries


def roff_tag(line):
    """The option a .TP entry's tag line names: ".BI "\\-\\-units" " UNIT"" is
    "--units UNIT"."""
    macro, _, rest = line.partition(" ")
    words = re.findall(r'"([^"]*)"|(\S+)', rest)
    text = "".join(quoted or bare for quoted, bare in words)
    if macro not in (".B", ".BI", ".BR", ".I"):
        raise AssertionError(f"not a tag: {line!r}")
    return re.sub(r"\s+", " ", unescape(text)).strip()


def manual_entries(path):
    """(tag, first sentence line) for each .TP entry of the OPTIONS section."""
    with open(path, encoding="utf-8") as page:
        lines = page.read().split("\n")
    entries, in_options, k = [], False, 0
    while k < len(lines):
        line = lines[k]
        if line.startswith(".SH"):
            in_options = line.strip() == ".SH OPTIONS"
        elif in_options and line == ".TP":
            body = lines[k + 2] if k + 2 < len(lines) else ""
            entries.append((roff_tag(lines[k + 1]), unescape(body)))
            k += 2
        k += 1
    return entries


def run(program, *arguments):
    return subprocess.run([program, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, check=False, timeout=60)


class OptionsAgree(unittest.TestCase):
    bin_dir = manual_dir = None

    def check_route_program(self, name):
        program = os.path.join(self.bin_dir, name)
        shown = run(program, "--help")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        for line in shown.stdout.split("\n"):
            self.assertLess(len(line), 80, f"a --help line too long for the screen: {line!r}")
        helps = help_entries(shown.stdout)
        self.assertGreater(len(helps), 5)
        manual = manual_entries(os.path.join(self.manual_dir, name + ".1"))
        self.assertEqual([tag for tag, _ in manual], [tag for tag, _ in helps])
        for (tag, words), (_, sentence) in zip(helps, manual):
            with self.subTest(tag):
                self.assertTrue(words, f"{tag} has no help")
                self.assertEqual(sentence.rstrip("."), words.rstrip("."))
                option = tag.split(" ")[0].rstrip(",")
                if option.startswith("--") and option not in ("--help", "--version"):
                    given = run(program, option, "x") if " " in tag else run(program, option)
                    self.assertNotIn("unknown option", given.stderr)

    def test_vantorel_legs(self):
        if not os.path.exists(os.path.join(self.bin_dir, "vantorel-legs")):
            self.skipTest("this build has no vantorel-legs")
        self.check_route_program("vantorel-legs")

    def test_vantorel_navlog(self):
        self.check_route_program("vantorel-navlog")

    def test_vantorel_names_in_its_manual_what_its_usage_line_names(self):
        refused = run(os.path.join(self.bin_dir, "vantorel"), "--no-such-option")
        self.assertEqual(refused.returncode, 2)
        usage = re.search(r"\(usage: vantorel (.*)\)$", refused.stderr.strip()).group(1)
        named = sorted(re.findall(r"(/\?|--?[a-z-]+)", usage))
        tags = [tag for tag, _ in manual_entries(os.path.join(self.manual_dir, "vantorel.1"))]
        in_manual = sorted(n for tag in tags for n in re.findall(r"(/\?|--?[a-z-]+)", tag))
        self.assertEqual(in_manual, named)

    def test_no_option_name_is_broken_across_lines(self):
        # Guards a page that lets groff hyphenate an option ("--re-" then
        # "serve"), which a reader copies broken.
        for name in ("vantorel", "vantorel-legs", "vantorel-navlog"):
            page = os.path.join(self.manual_dir, name + ".1")
            for width in range(40, 101, 3):
                shown = subprocess.run(["groff", "-man", "-Tutf8", f"-rLL={width}n", page],
                                       capture_output=True, text=True, check=True).stdout
                for line in shown.splitlines():
                    line = re.sub(r".\x08", "", line)  # overstrikes: bold and underline
                    self.assertIsNone(re.search(r"(^|\s)--?[a-z][a-z-]*[-\u2010]$", line),
                                      f"{name}(1) at {width} columns breaks: {line!r}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    OptionsAgree.bin_dir, OptionsAgree.manual_dir = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Every example command of the README and the manual pages, run as printed.

The README's examples are its fenced blocks.  A `text` block whose lines
begin with "$ " is a transcript: each command (a line ending in "|" or "\\"
goes on with the next) is followed by the output it prints, compared
exactly when shown.  A `sh` block is commands alone, and says how it is
run in an HTML comment on the line before it:

    <!-- example: fixtures -->       run here, in a copy of the example files
    <!-- example: fresh machine -->  run in order on a fresh Debian root, in
                                     a clone of the project (scripts/fresh-machine)
    <!-- example: not run, WHY -->   not run, for the reason given

The manual pages' examples are the "$ " lines of the .nf blocks in their
EXAMPLES section, with the output that follows them, run in the same way as
the README's transcripts.  A command's status is 0 unless its line ends in
"# exit status N".

Usage:
  examples.py test BIN-DIR FIXTURES README MANUAL-PAGE...
      runs every fixtures example with BIN-DIR's programs first on the PATH
  examples.py fresh-machine README
      writes the fresh machine's blocks, in order, as one shell script
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

# The names the text uses for the shipped example files, and the file each
# stands for, relative to the fixtures directory.
EXAMPLE_FILES = {
    "route.gpx": "route.gpx",
    "route.pln": "route.pln",
    "route.fpl": "route.fpl",
    "route.fms": "route-v11.fms",
    "route.lnmpln": "route.lnmpln",
    "waypoints.csv": "waypoints.csv",
    "legs.csv": "legs.csv",
    "forecast.grib2": "forecasts/linear.grib2",
    "winds.grib2": "forecasts/sheared.grib2",
    "c172.lnmperf": "aircraft/c172.lnmperf",
}
MARKER = re.compile(r"<!-- example: (fixtures|fresh machine|not run, .+) -->$")
STATUS = re.compile(r"#\s*exit status (\d+)\s*$")


class Example:
    def __init__(self, where, command, output=None):
        self.where, self.command, self.output = where, command, output

    def status(self):
        found = STATUS.search(self.command)
        return int(found.group(1)) if found else 0


def commands(lines):
    """Joins continued lines: a line ending in "|" or "\\" goes on."""
    joined, current = [], ""
    for line in lines:
        current += ("\n" if current else "") + line
        if not line.rstrip().endswith(("|", "\\")):
            joined.append(current)
            current = ""
    if current:
        joined.append(current)
    return joined


def transcript(name, first, lines):
    """The examples of lines holding "$ command" and the output after each;
    the lines are the file's from line number first on."""
    examples, k = [], 0
    while k < len(lines):
        if not lines[k].startswith("$ "):
            k += 1
            continue
        start, command = k, [lines[k][2:]]
        while command[-1].rstrip().endswith(("|", "\\")) and k + 1 < len(lines):
            k += 1
            command.append(lines[k])
        k += 1
        output = []
        while k < len(lines) and not lines[k].startswith("$ "):
            output.append(lines[k])
            k += 1
        shown = "".join(line + "\n" for line in output) if output else None
        examples.append(Example(f"{name}:{first + start}", "\n".join(command), shown))
    return examples


def readme_blocks(path):
    """(line, language, marker, lines) for each fenced block."""
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")
    blocks, k = [], 0
    while k < len(lines):
        if not lines[k].startswith("```"):
            k += 1
            continue
        language, start = lines[k][3:].strip(), k
        before = k - 1
        while before >= 0 and not lines[before].strip():
            before -= 1
        marker = MARKER.match(lines[before].strip()) if before >= 0 else None
        end = k + 1
        while end < len(lines) and not lines[end].startswith("```"):
            end += 1
        blocks.append((start + 1, language, marker.group(1) if marker else None,
                       lines[k + 1:end]))
        k = end + 1
    return blocks


def readme_examples(path):
    """The README's examples to run here, and its sh blocks without a marker."""
    name, examples, unmarked = os.path.basename(path), [], []
    for line, language, marker, lines in readme_blocks(path):
        if language == "text":
            examples += transcript(name, line + 1, lines)
        elif language == "sh":
            if marker is None:
                unmarked.append(f"{name}:{line}")
            elif marker == "fixtures":
                examples += [Example(f"{name}:{line}", c) for c in commands(lines)]
    return examples, unmarked


def unescape(roff):
    return (roff.replace("\\-", "-").replace("\\e", "\\").replace("\\(aq", "'")
            .replace("\\&", ""))


def manual_examples(path):
    """The "$ " examples of a manual page's EXAMPLES section."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")
    examples, in_section, block, start = [], False, None, 0
    for number, line in enumerate(lines, 1):
        if line.startswith(".SH"):
            in_section = line.strip() == ".SH EXAMPLES"
        elif in_section and line.startswith(".nf"):
            block, start = [], number
        elif in_section and line.startswith(".fi") and block is not None:
            examples += transcript(name, start + 1, block)
            block = None
        elif block is not None and not line.startswith("."):
            block.append(unescape(line))
    return examples


class DocumentedExamples(unittest.TestCase):
    maxDiff = None
    bin_dir = fixtures = readme = None
    pages = []

    def run_example(self, example):
        with tempfile.TemporaryDirectory() as work:
            for name, source in EXAMPLE_FILES.items():
                shutil.copy(os.path.join(self.fixtures, source), os.path.join(work, name))
            env = dict(os.environ, PATH=self.bin_dir + os.pathsep + os.environ["PATH"])
            run = subprocess.run(["bash", "-o", "pipefail", "-c", example.command], cwd=work,
                                 env=env, capture_output=True, check=False, timeout=120)
        stdout, stderr = run.stdout.decode(errors="replace"), run.stderr.decode(errors="replace")
        message = f"{example.where}: {example.command}\nstderr:\n{stderr}"
        self.assertEqual(run.returncode, example.status(), message)
        if example.output is not None:
            self.assertEqual(stdout, example.output, message)

    def test_every_sh_block_of_the_readme_says_how_it_is_run(self):
        self.assertEqual(readme_examples(self.readme)[1], [])

    def test_readme_examples_run_as_printed(self):
        examples = readme_examples(self.readme)[0]
        self.assertGreater(len(examples), 5)
        for example in examples:
            with self.subTest(example.where):
                self.run_example(example)

    def test_manual_page_examples_run_as_printed(self):
        for page in self.pages:
            examples = manual_examples(page)
            self.assertTrue(examples, f"{page} shows no example")
            for example in examples:
                with self.subTest(example.where):
                    self.run_example(example)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "fresh-machine":
        print("set -euxo pipefail")
        for line, language, marker, lines in readme_blocks(sys.argv[2]):
            if language == "sh" and marker == "fresh machine":
                print(f"# README.md:{line}")
                print("\n".join(lines))
        return 0
    if len(sys.argv) >= 5 and sys.argv[1] == "test":
        DocumentedExamples.bin_dir = os.path.abspath(sys.argv[2])
        DocumentedExamples.fixtures = sys.argv[3]
        DocumentedExamples.readme = sys.argv[4]
        DocumentedExamples.pages = sys.argv[5:]
        unittest.main(argv=sys.argv[:1], verbosity=2)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())

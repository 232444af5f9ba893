"""Every example command of the README, the contributors' and the planning
guides and the manual pages, run as printed.

A Markdown document's examples are its fenced blocks.  A `text` block whose
first line begins with "$ " is a transcript: each command (a line ending in
"|" or "\\" goes on with the next) is followed by the output it prints,
compared exactly when shown.  A `sh` block is commands alone.  Any other
block says how it is run, or why it is not, in an HTML comment on the line
before it:

    <!-- example: fixtures -->       run here, beside a copy of examples/
    <!-- example: fresh machine -->  run in order on a fresh Debian root, in
                                     a clone of the project (scripts/fresh-machine)
    <!-- example: not run, WHY -->   not run, for the reason given

The Markdown documents' commands run beside a copy of examples/, so they
name its files as the tree does (examples/route.pln).  The manual pages'
examples are the .nf blocks that begin with "$ ", in any section, with the
output that follows each command; they run inside the copy, naming its
files alone (route.pln).  A command's status is 0 unless its line ends in
"# exit status N".

`--winds gfs` is answered by a GRIB filter of the tests' own on the loopback
address, which serves the example forecast (examples/winds.grib2) as every
run and hour, with the clock at 2026-07-14 09:00 UTC and an empty cache for
each example.

Usage:
  examples.py test BIN-DIR EXAMPLES DOCUMENT...
      runs every example of the documents (Markdown, or manual pages ending
      in .1.in) with BIN-DIR's programs first on the PATH
  examples.py fresh-machine MARKDOWN...
      writes the fresh machine's blocks, in order, as one shell script
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from gfs_filter import GfsFilter  # noqa: E402

NOW = "2026-07-14T09:00Z"  # the clock the examples' --winds gfs runs by

MARKER = re.compile(r"<!-- example: (fixtures|fresh machine|not run, .+) -->$")
STATUS = re.compile(r"#\s*exit status (\d+)\s*$")


class Example:
    def __init__(self, where, command, output=None, inside=False):
        self.where, self.command, self.output = where, command, output
        self.inside = inside  # run inside the copy of examples/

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
    """A Markdown document's examples to run here, and its blocks that are
    not transcripts and say nothing of how they are run."""
    name, examples, unmarked = os.path.basename(path), [], []
    for line, language, marker, lines in readme_blocks(path):
        if language == "text" and lines and lines[0].startswith("$ "):
            examples += transcript(name, line + 1, lines)
        elif marker is None:
            unmarked.append(f"{name}:{line}")
        elif marker == "fixtures":
            examples += [Example(f"{name}:{line}", c) for c in commands(lines)]
    return examples, unmarked


def unescape(roff):
    return (roff.replace("\\-", "-").replace("\\e", "\\").replace("\\(aq", "'")
            .replace("\\&", ""))


def manual_examples(path):
    """The examples of a manual page, each .nf block that begins with "$ ",
    and how many of them are in its EXAMPLES section."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")
    examples, section, block, start, in_examples = [], "", None, 0, 0
    for number, line in enumerate(lines, 1):
        if line.startswith(".SH"):
            section = line.strip()
        elif line.startswith(".nf"):
            block, start = [], number
        elif line.startswith(".fi") and block is not None:
            if block and block[0].startswith("$ "):
                found = transcript(name, start + 1, block)
                for example in found:
                    example.inside = True
                examples += found
                if section == ".SH EXAMPLES":
                    in_examples += len(found)
            block = None
        elif block is not None and not line.startswith("."):
            block.append(unescape(line))
    return examples, in_examples


class DocumentedExamples(unittest.TestCase):
    maxDiff = None
    bin_dir = examples = None
    documents = pages = []

    @classmethod
    def setUpClass(cls):
        cls.filter = GfsFilter(os.path.join(cls.examples, "winds.grib2"))

    @classmethod
    def tearDownClass(cls):
        cls.filter.close()

    def run_example(self, example):
        with tempfile.TemporaryDirectory() as work:
            # The links to the fixtures are copied as the files they name.
            shutil.copytree(self.examples, os.path.join(work, "examples"))
            env = dict(os.environ, PATH=self.bin_dir + os.pathsep + os.environ["PATH"],
                       VANTOREL_GFS_URL=self.filter.url, VANTOREL_NOW=NOW,
                       XDG_CACHE_HOME=os.path.join(work, "cache"))
            where = os.path.join(work, "examples") if example.inside else work
            run = subprocess.run(["bash", "-o", "pipefail", "-c", example.command], cwd=where,
                                 env=env, capture_output=True, check=False, timeout=120)
        stdout, stderr = run.stdout.decode(errors="replace"), run.stderr.decode(errors="replace")
        message = f"{example.where}: {example.command}\nstderr:\n{stderr}"
        self.assertEqual(run.returncode, example.status(), message)
        if example.output is not None:
            self.assertEqual(stdout, example.output, message)

    def test_every_block_that_is_no_transcript_says_how_it_is_run(self):
        for document in self.documents:
            self.assertEqual(readme_examples(document)[1], [])

    def test_markdown_examples_run_as_printed(self):
        examples = [e for document in self.documents for e in readme_examples(document)[0]]
        self.assertGreater(len(examples), 5)
        for example in examples:
            with self.subTest(example.where):
                self.run_example(example)

    def test_manual_page_examples_run_as_printed(self):
        for page in self.pages:
            examples, in_examples = manual_examples(page)
            self.assertTrue(in_examples, f"{page} shows no example")
            for example in examples:
                with self.subTest(example.where):
                    self.run_example(example)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "fresh-machine":
        print("set -euxo pipefail")
        for document in sys.argv[2:]:
            for line, language, marker, lines in readme_blocks(document):
                if language == "sh" and marker == "fresh machine":
                    print(f"# {document}:{line}")
                    print("\n".join(lines))
        return 0
    if len(sys.argv) >= 5 and sys.argv[1] == "test":
        DocumentedExamples.bin_dir = os.path.abspath(sys.argv[2])
        DocumentedExamples.examples = os.path.abspath(sys.argv[3])
        documents = sys.argv[4:]
        DocumentedExamples.documents = [d for d in documents if d.endswith(".md")]
        DocumentedExamples.pages = [d for d in documents if not d.endswith(".md")]
        unittest.main(argv=sys.argv[:1], verbosity=2)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())

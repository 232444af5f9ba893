"""System calls of a piped run, counted with strace: a count, not a timing.

A full dialogue piped in makes one read of standard input and at most two
writes to standard output (the first prompt before that read, the rest at
the end), as a program that only copies its input would.  It once made a
write before every answer.

Usage: write_count_test.py PATH-TO-VANTOREL
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

BINARY = None


class PipedRun(unittest.TestCase):
    def count(self, answers):
        with tempfile.TemporaryDirectory() as work:
            trace = os.path.join(work, "trace")
            run = subprocess.run(
                ["strace", "-qq", "-e", "trace=read,write", "-o", trace, BINARY],
                input=answers, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
            with open(trace) as f:
                calls = f.read().splitlines()
        reads = [c for c in calls if re.match(r"read\(0,", c)]
        writes = [c for c in calls if re.match(r"write\(1,", c)]
        return run, reads, writes

    def test_a_full_dialogue_reads_once_and_writes_at_most_twice(self):
        run, reads, writes = self.count(b"0 100 90 20 1 200 10 1 14:30\n")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(b"E.T.A. is 16:32", run.stdout)
        self.assertEqual(len(reads), 1, reads)
        self.assertLessEqual(len(writes), 2, writes)

    def test_a_rejected_answer_still_writes_everything_before_the_diagnostic(self):
        run, reads, writes = self.count(b"0 1O0 90 20\n")
        self.assertEqual(run.returncode, 1)
        self.assertTrue(run.stdout.endswith(b"Calculate E.T.A. (1/0): \n"), run.stdout)
        self.assertLessEqual(len(writes), 2, writes)


if __name__ == "__main__":
    BINARY = sys.argv[1]
    del sys.argv[1:]
    unittest.main()

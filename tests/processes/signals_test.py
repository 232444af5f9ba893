"""A run ended by a signal leaves nothing behind: no child process (the
terrain reader) and no temporary file (the log, the card, the leg table
being written); what a run killed outright leaves is swept by the next run
in the folder, and a temporary file whose writer lives is not.

The terrain reader is kept at work by sparse 1" tiles of level ground
under a route of long legs with a wide corridor: it reads for many
seconds, and the signal comes as soon as it is seen in the process table.

Usage: signals_test.py VANTOREL-LEGS VANTOREL-NAVLOG EXAMPLES
"""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

LEGS = NAVLOG = EXAMPLES = None
TEMPORARY = re.compile(r"^\..+\.vantorel-[A-Za-z0-9]{6}$")
HGT_1_SECOND = 3601 * 3601 * 2
ENDING = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def processes_naming(marker, program=None):
    """The pids of the live processes with `marker` in their command line,
    and `program` as its first word when given."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                words = f.read().split(b"\0")
        except OSError:
            continue  # gone meanwhile
        if program is not None and words[0] != program.encode():
            continue
        if any(marker.encode() in word for word in words):
            found.append(int(entry))
    return found


def wait_for(what, seconds=60):
    """What `what` returns once it is true, within `seconds` (a hang
    deadline: the test fails instead of waiting for ever)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        got = what()
        if got:
            return got
        time.sleep(0.005)
    raise AssertionError(f"{what} did not come within {seconds} s")


def readers(tiles):
    """The terrain readers at work on the folder `tiles`."""
    return processes_naming(tiles, "vantorel-legs-terrain")


def temporaries(folder):
    return sorted(name for name in os.listdir(folder) if TEMPORARY.match(name))


class Signals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.base = tempfile.mkdtemp()
        cls.tiles = os.path.join(cls.base, "tiles-of-level-ground")
        os.makedirs(cls.tiles)
        for name in ["N49E007", "N49E008", "N50E007", "N50E008"]:
            with open(os.path.join(cls.tiles, name + ".hgt"), "wb") as tile:
                tile.truncate(HGT_1_SECOND)  # all zero: sea level
        cls.route = os.path.join(cls.base, "zigzag.csv")
        with open(cls.route, "w", encoding="utf-8") as f:
            f.write("name,lat,lon\n")
            for k in range(200):
                f.write(f"P{k},{49.2 + 1.6 * (k % 2)},{7.2 + 1.6 * ((k // 2) % 2)}\n")
        with open(os.path.join(EXAMPLES, "legs.csv"), "rb") as table:
            cls.table = table.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.base)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.base)

    def tearDown(self):
        for pid in processes_naming(self.work) + processes_naming(self.tiles):
            os.kill(pid, signal.SIGKILL)

    def legs_at_work(self, *args, **popen):
        """vantorel-legs reading the terrain of the zigzag route, once its
        reader is seen at work; the reader's pid."""
        legs = subprocess.Popen([LEGS, "--altitude", "4500", "--corridor", "50", "--terrain",
                                 self.tiles, *args, self.route], stdin=subprocess.DEVNULL,
                                stdout=popen.pop("stdout", subprocess.DEVNULL),
                                stderr=subprocess.DEVNULL, **popen)
        reader = wait_for(lambda: readers(self.tiles))
        return legs, reader

    def test_a_signal_removes_the_log_and_the_card_being_written(self):
        for output in [["--output", "log.txt"], ["--format", "pdf", "--output", "card.pdf"]]:
            for sig in ENDING:
                with self.subTest(output=output, signal=sig.name):
                    navlog = subprocess.Popen([NAVLOG, "--fuel", "35", *output], cwd=self.work,
                                              stdin=subprocess.PIPE, stderr=subprocess.DEVNULL)
                    # Its temporary file is made before the table is read.
                    wait_for(lambda: temporaries(self.work))
                    navlog.stdin.write(self.table[:200])
                    navlog.stdin.flush()
                    navlog.send_signal(sig)
                    self.assertEqual(navlog.wait(60), -sig)
                    navlog.stdin.close()
                    self.assertEqual(os.listdir(self.work), [])

    def test_a_broken_pipe_signal_leaves_the_log_to_be_written_whole(self):
        # SIGPIPE is not taken as a signal: a write to a closed pipe fails
        # as a write and is reported.
        expected = subprocess.run([NAVLOG, "--fuel", "35"], input=self.table, capture_output=True,
                                  check=True).stdout
        navlog = subprocess.Popen([NAVLOG, "--fuel", "35", "--output", "log.txt"], cwd=self.work,
                                  stdin=subprocess.PIPE)
        wait_for(lambda: temporaries(self.work))
        navlog.send_signal(signal.SIGPIPE)
        navlog.communicate(self.table, timeout=60)
        self.assertEqual(navlog.returncode, 0)
        self.assertEqual(os.listdir(self.work), ["log.txt"])
        with open(os.path.join(self.work, "log.txt"), "rb") as log:
            self.assertEqual(log.read(), expected)

    def test_a_signal_to_vantorel_legs_alone_ends_its_terrain_reader(self):
        # Guards the reader left running under init, at 100 % of a core,
        # once vantorel-legs was ended.
        for sig in ENDING + [signal.SIGKILL]:
            with self.subTest(signal=sig.name):
                legs, _ = self.legs_at_work("--output", os.path.join(self.work, "legs.csv"))
                legs.send_signal(sig)
                self.assertEqual(legs.wait(60), -sig)
                wait_for(lambda: not readers(self.tiles), 10)
                left = temporaries(self.work)
                if sig != signal.SIGKILL:
                    self.assertEqual(os.listdir(self.work), [])
                    continue
                # Killed outright, it left its table's temporary file: the
                # next run in the folder sweeps it.
                self.assertEqual(len(left), 1)
                subprocess.run([NAVLOG, "--fuel", "35", "--output", "log.txt"], cwd=self.work,
                               input=self.table, check=True)
                self.assertEqual(os.listdir(self.work), ["log.txt"])

    def test_an_interrupted_pipeline_leaves_nothing(self):
        # Ctrl-C, a kill of the job and a closed terminal signal the whole
        # process group, with the reader at work and the card waiting.
        for sig in ENDING:
            with self.subTest(signal=sig.name):
                legs, _ = self.legs_at_work(stdout=subprocess.PIPE, process_group=0)
                card = subprocess.Popen([NAVLOG, "--fuel", "35", "--format", "pdf", "--output",
                                         "card.pdf"], cwd=self.work, stdin=legs.stdout,
                                        stderr=subprocess.DEVNULL, process_group=legs.pid)
                legs.stdout.close()
                wait_for(lambda: temporaries(self.work))
                os.killpg(legs.pid, sig)
                self.assertEqual((legs.wait(60), card.wait(60)), (-sig, -sig))
                wait_for(lambda: not readers(self.tiles), 10)
                self.assertEqual(os.listdir(self.work), [])

    def test_only_the_temporary_files_whose_writer_is_gone_are_swept(self):
        def touch(name):
            path = os.path.join(self.work, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write("partial")
            return path

        abandoned = touch(".old-log.txt.vantorel-Ab12Cd")
        held = open(touch(".other.csv.vantorel-Xy34Zw"), "r+")  # noqa: SIM115
        fcntl.flock(held, fcntl.LOCK_EX)  # its writer is at work
        others = [touch(".notes.txt.tmpAb12Cd"), touch("plain.txt.vantorel-Ab12Cd")]
        os.mkdir(os.path.join(self.work, ".folder.vantorel-Ab12Cd"))
        subprocess.run([NAVLOG, "--fuel", "35", "--output", "log.txt"], cwd=self.work,
                       input=self.table, check=True)
        self.assertFalse(os.path.exists(abandoned))
        self.assertEqual(sorted(os.listdir(self.work)),
                         sorted([".other.csv.vantorel-Xy34Zw", ".folder.vantorel-Ab12Cd", "log.txt"]
                                + [os.path.basename(o) for o in others]))
        held.close()  # its writer ended
        subprocess.run([NAVLOG, "--fuel", "35", "--output", "log.txt"], cwd=self.work,
                       input=self.table, check=True)
        self.assertNotIn(".other.csv.vantorel-Xy34Zw", os.listdir(self.work))


if __name__ == "__main__":
    # The programs keep a signal ignored that they were started with
    # ignored (a background job's SIGINT, nohup's SIGHUP): the tests' own
    # are not.
    for ending in ENDING:
        if signal.getsignal(ending) == signal.SIG_IGN:
            signal.signal(ending, signal.SIG_DFL)
    LEGS, NAVLOG, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:4])
    del sys.argv[1:4]
    unittest.main()

"""The pause at the end of a run, on a real pseudo-terminal.

Usage: pause_test.py [EMULATOR] PATH-TO-VANTOREL
"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import time
import unittest

BINARY = None
PROMPT = b"Press any key to continue . . . "
ANSWERS = b"0 100 90 20 0 0\n"


def read_until(fd, wanted, timeout=10.0):
    """Reads from fd until `wanted` has been seen; returns all that was read."""
    seen = b""
    deadline = time.monotonic() + timeout
    while wanted not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise AssertionError(f"timed out waiting for {wanted!r}; saw {seen!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError(f"output ended before {wanted!r}; saw {seen!r}")
            seen += chunk
    return seen


class TerminalRun:
    """vantorel with a pseudo-terminal as its controlling terminal and stdin."""

    def __init__(self, stdin_is_terminal=True):
        self.master, self.slave = os.openpty()
        self.before = termios.tcgetattr(self.slave)

        def make_controlling_terminal():
            os.setsid()
            fcntl.ioctl(1, termios.TIOCSCTTY, 0)

        stdin = self.slave if stdin_is_terminal else subprocess.PIPE
        self.process = subprocess.Popen(
            BINARY, stdin=stdin, stdout=self.slave, stderr=self.slave,
            preexec_fn=make_controlling_terminal)
        if not stdin_is_terminal:
            self.process.stdin.write(ANSWERS)
            self.process.stdin.close()

    def settings(self):
        return termios.tcgetattr(self.slave)

    def finish(self, timeout=10.0):
        try:
            return self.process.wait(timeout)
        finally:
            if self.process.poll() is None:
                self.process.kill()
            os.close(self.master)
            os.close(self.slave)


class PauseTest(unittest.TestCase):
    def start_waiting(self):
        run = TerminalRun()
        os.write(run.master, ANSWERS)
        output = read_until(run.master, PROMPT)
        self.assertIn(b"348.463", output)
        # Waiting, with the terminal in single-key mode.
        time.sleep(0.2)
        self.assertIsNone(run.process.poll())
        self.assertEqual(run.settings()[3] & termios.ICANON, 0)
        return run

    def test_one_key_press_ends_the_run(self):
        run = self.start_waiting()
        os.write(run.master, b"x")
        read_until(run.master, b"\r\n")
        after = run.settings()
        self.assertEqual(run.finish(), 0)
        self.assertEqual(after, run.before)

    def test_a_signal_during_the_wait_restores_the_terminal(self):
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                run = self.start_waiting()
                os.kill(run.process.pid, sig)
                status = run.process.wait(10)
                self.assertEqual(run.settings(), run.before)
                run.finish()
                self.assertEqual(status, -sig)

    def test_ctrl_c_during_the_wait_restores_the_terminal(self):
        run = self.start_waiting()
        os.write(run.master, b"\x03")
        status = run.process.wait(10)
        self.assertEqual(run.settings(), run.before)
        run.finish()
        self.assertEqual(status, -signal.SIGINT)

    def test_no_pause_when_input_is_not_a_terminal(self):
        run = TerminalRun(stdin_is_terminal=False)
        status = run.process.wait(10)  # no key press needed
        output = b""
        while select.select([run.master], [], [], 0.1)[0]:
            output += os.read(run.master, 4096)
        run.finish()
        self.assertEqual(status, 0)
        self.assertIn(b"348.463", output)
        self.assertNotIn(b"Press any key", output)


if __name__ == "__main__":
    BINARY = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()

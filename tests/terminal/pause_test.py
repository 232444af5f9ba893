"""The pause at the end of a run, on a real pseudo-terminal.

Usage: pause_test.py [EMULATOR] PATH-TO-VANTOREL
"""
import fcntl
import os
import resource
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

    def __init__(self, stdin_is_terminal=True, ignored=()):
        self.master, self.slave = os.openpty()
        self.before = termios.tcgetattr(self.slave)

        def make_controlling_terminal():
            os.setsid()
            fcntl.ioctl(1, termios.TIOCSCTTY, 0)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGQUIT
            for sig in ignored:
                signal.signal(sig, signal.SIG_IGN)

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


class JobRun:
    """vantorel as the foreground job of a small shell on a pseudo-terminal.

    The program runs in a process group of its own, as a shell's job does, so
    that the terminal's Ctrl-Z stops it (a session leader's own group is
    orphaned, and the kernel never stops one).  The shell reports each stop
    and the end on a pipe, and on command continues the job in the
    foreground ("fg") or in the background ("bg").
    """

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.before = termios.tcgetattr(self.slave)
        command_r, self.command_w = os.pipe()
        self.report_r, report_w = os.pipe()
        self.shell = os.fork()
        if self.shell == 0:
            try:
                self._shell(command_r, report_w)
            finally:
                os._exit(99)
        os.close(command_r)
        os.close(report_w)
        self.pid = int(self.report())

    def _shell(self, command_r, report_w):
        os.setsid()
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        job = os.fork()
        if job == 0:
            os.setpgid(0, 0)
            os.tcsetpgrp(self.slave, os.getpid())
            signal.signal(signal.SIGTTOU, signal.SIG_DFL)
            for fd in (0, 1, 2):
                os.dup2(self.slave, fd)
            os.execv(BINARY[0], BINARY)
        try:
            os.setpgid(job, job)
        except PermissionError:
            pass  # the job has already done it itself and gone on to exec
        os.write(report_w, f"{job}\n".encode())
        while True:
            _, status = os.waitpid(job, os.WUNTRACED)
            if not os.WIFSTOPPED(status):
                os.write(report_w, f"{os.waitstatus_to_exitcode(status)}\n".encode())
                os._exit(0)
            os.write(report_w, b"stopped\n")
            command = os.read(command_r, 1)
            os.tcsetpgrp(self.slave, job if command == b"f" else os.getpgrp())
            os.kill(job, signal.SIGCONT)

    def report(self, timeout=10.0):
        line = b""
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([self.report_r], [], [], timeout)
            if not ready:
                raise AssertionError(f"the shell reported nothing; saw {line!r}")
            byte = os.read(self.report_r, 1)
            if not byte:
                raise AssertionError(f"the shell ended without a report; saw {line!r}")
            line += byte
        return line.decode().strip()

    def continue_job(self, foreground):
        os.write(self.command_w, b"f" if foreground else b"b")

    def settings(self):
        return termios.tcgetattr(self.slave)

    def finish(self):
        os.waitpid(self.shell, 0)
        self.shell = None
        for fd in (self.master, self.slave, self.command_w, self.report_r):
            os.close(fd)

    def kill(self):
        """Ends the job and the shell after a failed test; nothing after finish()."""
        if self.shell is not None:
            for pid in (self.pid, self.shell):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass


class PauseTest(unittest.TestCase):
    def start_waiting(self, run=None):
        run = run or TerminalRun()
        os.write(run.master, ANSWERS)
        output = read_until(run.master, PROMPT)
        self.assertIn(b"348.463", output)
        # Waiting, with the terminal in single-key mode.
        time.sleep(0.2)
        if isinstance(run, TerminalRun):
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
        # Ctrl-\\ (SIGQUIT) once left the terminal in single-key mode.
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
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

    # Ctrl-Z once stopped the run with the terminal left in single-key mode.
    def test_ctrl_z_gives_the_terminal_back_until_the_run_continues(self):
        run = JobRun()
        self.addCleanup(run.kill)
        self.start_waiting(run)
        os.write(run.master, b"\x1a")
        self.assertEqual(run.report(), "stopped")
        self.assertEqual(run.settings(), run.before)
        # Continued in the background: the settings stay the user's, and the
        # read stops the run again (SIGTTIN) rather than taking a key.
        run.continue_job(foreground=False)
        self.assertEqual(run.report(), "stopped")
        self.assertEqual(run.settings(), run.before)
        # In the foreground again: single-key mode, still waiting.
        run.continue_job(foreground=True)
        time.sleep(0.3)
        self.assertEqual(run.settings()[3] & termios.ICANON, 0)
        os.write(run.master, b"x")
        self.assertEqual(run.report(), "0")
        self.assertEqual(run.settings(), run.before)
        run.finish()

    # SIGINT inherited as ignored (trap '' INT, nohup) once ended the run.
    def test_a_signal_inherited_as_ignored_stays_ignored(self):
        run = self.start_waiting(TerminalRun(ignored=(signal.SIGINT, signal.SIGHUP)))
        os.kill(run.process.pid, signal.SIGINT)
        os.kill(run.process.pid, signal.SIGHUP)
        time.sleep(0.2)
        self.assertIsNone(run.process.poll())
        os.write(run.master, b"x")
        status = run.process.wait(10)
        self.assertEqual(run.settings(), run.before)
        run.finish()
        self.assertEqual(status, 0)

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

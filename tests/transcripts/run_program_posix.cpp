/*
 * Starts a program with its standard streams redirected, then feeds and reads them from a single
 * thread. The forked child arranges descriptors 0 to 2 and calls exec, while the parent closes the
 * child's pipe ends and enters a poll loop over the ends it kept. A descriptor set to -1 means
 * that stream is finished, and the loop ends when all three are. Only then is the child waited
 * for, which gives the exit status and peak memory.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "run_program.hpp"

#ifndef VANTOREL_EMULATOR
#define VANTOREL_EMULATOR ""
#endif

namespace vantorel::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(errno));
}

}  // namespace

Outcome runProgram(const std::string& path, const Invocation& run) {
  // This holds for the whole test process: writing to a program that has stopped reading then
  // returns an error instead of ending the tests.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  // With close-on-exec the program receives just the copies dup2 makes, which do not carry the
  // flag, and no stray pipe end that would delay end of file.
  check(pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0,
        "pipe");

  // A cross-built program runs under its emulator, given as words.
  std::vector<std::string> words;
  std::istringstream emulator(VANTOREL_EMULATOR);
  for (std::string word; emulator >> word;) words.push_back(word);
  std::vector<char*> argv;
  // argv holds pointers into words, so this is a second loop: growing words after taking them
  // could leave them dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // fork and exec rather than posix_spawn, whose vfork-like clone qemu-user
  // does not always carry out faithfully.
  const pid_t pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    // exec keeps an ignored signal ignored: the program must meet SIGPIPE
    // as a shell starts it, with its default action, or a broken-pipe test
    // would pass without the program's own handling of it.
    std::signal(SIGPIPE, SIG_DFL);
    const auto openOn = [](int fd, const char* file, int flags) {
      const int opened = open(file, flags);
      if (opened < 0 || dup2(opened, fd) < 0) _exit(126);
      if (opened != fd) close(opened);
    };
    if (run.inputClosed) {
      close(0);
    } else if (run.inputWriteOnly) {
      openOn(0, "/dev/null", O_WRONLY);
    } else if (run.inputPath.empty()) {
      dup2(in[0], 0);
    } else {
      openOn(0, run.inputPath.c_str(), O_RDONLY);
    }
    if (run.outputPath.empty()) {
      dup2(out[1], 1);
    } else {
      openOn(1, run.outputPath.c_str(), O_WRONLY);
    }
    dup2(err[1], 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A write end kept open here would keep the reads below from ever reaching end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (run.outputReaderGone) {
    close(out[0]);
    out[0] = -1;
  }

  Outcome outcome{};
  // What remains to write: the current piece, from `written`, `left` times more.
  std::vector<Repeated> pieces{{run.input, 1}};
  pieces.insert(pieces.end(), run.more.begin(), run.more.end());
  std::size_t piece = 0, written = 0;
  std::size_t left = pieces[0].times;
  // Moves on to the next piece with something to write, or to pieces.size() when none remains. A
  // piece with a count of 0 must be passed over, or the --left below would wrap round.
  const auto skipEmpty = [&] {
    while (piece < pieces.size() && (left == 0 || pieces[piece].text.empty())) {
      if (++piece < pieces.size()) left = pieces[piece].times;
    }
  };
  skipEmpty();
  int inFd = in[1];
  if (!run.inputPath.empty() || run.inputClosed || run.inputWriteOnly || piece == pieces.size()) {
    close(inFd);
    inFd = -1;
  }
  while (true) {
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (fds[0].fd < 0 && fds[1].fd < 0 && fds[2].fd < 0) break;
    if (poll(fds, 3, -1) < 0) {
      check(errno == EINTR, "poll");
      continue;
    }
    if (inFd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const std::string& text = pieces[piece].text;
      const ssize_t n = write(inFd, text.data() + written, text.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (written == text.size()) {
        written = 0;
        --left;
        skipEmpty();
      }
      if (n < 0 || piece == pieces.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    for (int i = 1; i <= 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 1 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        (i == 1 ? out[0] : err[0]) = -1;
      }
    }
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) check(errno == EINTR, "wait4");
  outcome.peakKilobytes = usage.ru_maxrss;
  // A program ended by SIGPIPE, signal 13, gives 128 + 13 = 141. The child's own 126 and 127 stand
  // for a failed redirection and a failed exec.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

}  // namespace vantorel::testing

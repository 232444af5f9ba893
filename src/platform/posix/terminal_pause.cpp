#include "platform/terminal_pause.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace vantorel::platform {
namespace {

// Signals that end the run: the terminal's settings are put back first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals of job control: the terminal is the user's while the run is
// stopped, and single-key mode comes back when it continues in the
// foreground.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};

// What the handlers work with; set before any handler is installed.
int gTerminal = -1;
termios gUsers;     // the settings the user had
termios gKeyPress;  // single-key mode without echo

// Whether this process's group owns the terminal.  Changing the settings
// from the background would stop the process (SIGTTOU), or, with SIGTTOU
// ignored, change them under the job that does own the terminal.
bool inForeground() { return tcgetpgrp(gTerminal) == getpgrp(); }

void setIfForeground(const termios& settings) {
  if (inForeground()) tcsetattr(gTerminal, TCSANOW, &settings);
}

extern "C" void restoreTerminalAndEnd(int signal) {
  setIfForeground(gUsers);
  // The handler was reset to the default on entry (SA_RESETHAND), so the
  // raised signal ends the process once this handler returns.
  raise(signal);
}

extern "C" void handleJobControl(int signal) {
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    setIfForeground(gUsers);
    // Stop by the default action, then carry on here when continued.
    struct sigaction stop = {}, mine = {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &mine);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
  }
  // SIGCONT, or continued after the stop above: wait for the key again,
  // if the terminal is ours ("bg" leaves it to the shell).
  setIfForeground(gKeyPress);
  errno = savedErrno;
}

// Installs `handler` for each signal whose disposition is not SIG_IGN: a
// signal that the run inherited as ignored (nohup, trap '' INT) stays so.
template <std::size_t N>
void install(const int (&signals)[N], void (*handler)(int), int flags,
             struct sigaction (&previous)[N], bool (&installed)[N]) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kJobSignals) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < N; ++i) {
    installed[i] = sigaction(signals[i], nullptr, &previous[i]) == 0 &&
                   previous[i].sa_handler != SIG_IGN &&
                   sigaction(signals[i], &action, nullptr) == 0;
  }
}

template <std::size_t N>
void uninstall(const int (&signals)[N], const struct sigaction (&previous)[N],
               const bool (&installed)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (installed[i]) sigaction(signals[i], &previous[i], nullptr);
  }
}

}  // namespace

void TerminalPause::wait(text::Writer& out) {
  termios users;
  if (!isatty(fd_) || tcgetattr(fd_, &users) != 0) return;
  out.text("Press any key to continue . . . ");
  out.flush();
  if (out.error() != 0) return;

  gTerminal = fd_;
  gUsers = users;
  gKeyPress = users;
  gKeyPress.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  gKeyPress.c_cc[VMIN] = 1;
  gKeyPress.c_cc[VTIME] = 0;

  struct sigaction previousEnding[std::size(kEndingSignals)];
  bool ending[std::size(kEndingSignals)];
  struct sigaction previousJob[std::size(kJobSignals)];
  bool job[std::size(kJobSignals)];
  install(kEndingSignals, restoreTerminalAndEnd, static_cast<int>(SA_RESETHAND), previousEnding,
          ending);
  install(kJobSignals, handleJobControl, SA_RESTART, previousJob, job);

  if (tcsetattr(fd_, TCSANOW, &gKeyPress) == 0) {
    char key;
    while (read(fd_, &key, 1) < 0 && errno == EINTR) {
    }
    if (inForeground()) {
      tcflush(fd_, TCIFLUSH);  // the rest of a key that sends several bytes
      tcsetattr(fd_, TCSANOW, &gUsers);
    }
  }

  uninstall(kJobSignals, previousJob, job);
  uninstall(kEndingSignals, previousEnding, ending);
  out.endLine();
}

}  // namespace vantorel::platform

#include "platform/terminal_pause.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vantorel::platform {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler puts back; set before the handler is installed.
int gTerminal = -1;
termios gSaved;

extern "C" void restoreTerminalAndDie(int signal) {
  tcsetattr(gTerminal, TCSANOW, &gSaved);
  // The handler was reset to the default on entry (SA_RESETHAND): the
  // raised signal ends the process as soon as this handler returns.
  raise(signal);
}

}  // namespace

void TerminalPause::wait(console::Writer& out) {
  termios saved;
  if (!isatty(fd_) || tcgetattr(fd_, &saved) != 0) return;
  out.text("Press any key to continue . . . ");
  out.flush();
  if (out.error() != 0) return;

  gTerminal = fd_;
  gSaved = saved;
  struct sigaction restore = {};
  restore.sa_handler = restoreTerminalAndDie;
  restore.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&restore.sa_mask);
  for (const int signal : kEndingSignals) sigaddset(&restore.sa_mask, signal);
  struct sigaction previous[std::size(kEndingSignals)];
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &restore, &previous[i]);
  }

  termios keyPress = saved;
  keyPress.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keyPress.c_cc[VMIN] = 1;
  keyPress.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &keyPress) == 0) {
    char key;
    while (read(fd_, &key, 1) < 0 && errno == EINTR) {
    }
    tcflush(fd_, TCIFLUSH);  // the rest of a key that sends several bytes
    tcsetattr(fd_, TCSANOW, &saved);
  }

  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  out.endLine();
}

}  // namespace vantorel::platform

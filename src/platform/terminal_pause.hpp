// "Press any key to continue" on the user's terminal or console: posix/
// and windows/ each implement it.
#pragma once

#include "platform/pause.hpp"

namespace vantorel::platform {

// When `fd` is a terminal, shows "Press any key to continue . . . ", waits
// for one key press (no Enter, no echo) and ends the line; otherwise
// returns at once.  The terminal's settings are put back on return and
// also when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the wait, and the
// process.  Ctrl-Z (SIGTSTP) gives the user's settings back while the run
// is stopped; continued in the foreground, it waits for the key again.  A
// signal the process inherited as ignored stays ignored.  On Windows the
// console's input mode is put back the same way on Ctrl+C or on closing
// the window.
class TerminalPause final : public Pause {
 public:
  explicit TerminalPause(int fd) : fd_(fd) {}
  void wait(text::Writer& out) override;

 private:
  int fd_;
};

}  // namespace vantorel::platform

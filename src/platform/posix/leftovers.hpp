// The registry that the signals' handler (platform/leftovers.hpp) reads:
// the temporary files being written and the children running, each kept
// in a slot of its own from when it is made until it is gone.  Read and
// written without locks or allocation, so that a handler may run at any
// moment.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace vantorel::platform {

// The signals that end a run held back while it lives, so that a file
// made in its time is kept (below) before one can end the run.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Keeps `path` to be removed should a signal end the run; the slot to
// forget it by, or -1 when every slot is taken (the file is then only
// swept by a later run).
int keepTemporary(const char* path);
// Forgets the temporary file of `slot` (-1: none), once it is moved into
// its place or removed.
void forgetTemporary(int slot);

// Keeps the child `child` to be ended should a signal end the run, and
// forgets it once it is reaped.
void keepChild(pid_t child);
void forgetChild(pid_t child);

// In a child forked from the program: the signals end it as they would,
// leaving the parent's files to the parent.
void leaveLeftoversToTheParent();

}  // namespace vantorel::platform

#include "platform/leftovers.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/posix/leftovers.hpp"

namespace vantorel::platform {
namespace {

// A run writes a few files at once (its output, a picture, a cache entry)
// and runs one child at a time.
constexpr std::size_t kSlots = 16;

// A temporary file's slot: free, being filled, or holding a path.
enum SlotState : int { kFree, kFilling, kHeld };
struct TemporarySlot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
std::array<TemporarySlot, kSlots> temporaries;
std::array<std::atomic<pid_t>, kSlots> children{};

constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP};

void onEndingSignal(int signal) {
  const int saved = errno;
  for (TemporarySlot& slot : temporaries) {
    if (slot.state.load() == kHeld) unlink(slot.path);
  }
  for (std::atomic<pid_t>& child : children) {
    if (const pid_t pid = child.load(); pid > 0) kill(pid, SIGKILL);
  }
  // Ended as the signal ends a program, for whoever waits on it: the
  // signal is blocked in its handler, and taken once the handler returns.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);
  errno = saved;
}

}  // namespace

void removeLeftoversOnSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction handled {};
    handled.sa_handler = onEndingSignal;
    sigfillset(&handled.sa_mask);  // one handler at a time
    sigaction(signal, &handled, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int keepTemporary(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (std::size_t k = 0; k < kSlots; ++k) {
    int free = kFree;
    if (!temporaries[k].state.compare_exchange_strong(free, kFilling)) continue;
    std::strcpy(temporaries[k].path, path);
    temporaries[k].state.store(kHeld);
    return static_cast<int>(k);
  }
  return -1;
}

void forgetTemporary(int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < kSlots) {
    temporaries[static_cast<std::size_t>(slot)].state.store(kFree);
  }
}

void keepChild(pid_t child) {
  for (std::atomic<pid_t>& slot : children) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, child)) return;
  }
}

void forgetChild(pid_t child) {
  for (std::atomic<pid_t>& slot : children) {
    pid_t kept = child;
    if (slot.compare_exchange_strong(kept, 0)) return;
  }
}

void leaveLeftoversToTheParent() {
  for (const int signal : kEndingSignals) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != onEndingSignal) continue;
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
  }
}

}  // namespace vantorel::platform

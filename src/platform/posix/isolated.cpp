#include "platform/isolated.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/fd_streams.hpp"

namespace vantorel::platform {
namespace {

// Whether the sanitizers' runtime is linked in: it reserves address space
// far beyond any limit worth setting.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

IsolatedResult runIsolated(const std::function<std::string()>& work,
                           const IsolationLimits& limits) {
  int channel[2];
  if (pipe(channel) != 0) return {std::nullopt, std::string("no pipe: ") + std::strerror(errno)};
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return {std::nullopt, std::string("no child process: ") + std::strerror(errno)};
  }
  if (child == 0) {
    close(channel[0]);
    // A crash ends the child as the signal would, whoever handles it in
    // the program (a sanitizer, a fuzzer), so that the parent sees it.
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
      std::signal(signal, SIG_DFL);
    }
    // What the work's library prints is not the program's output.
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, 1);
      dup2(nowhere, 2);
    }
    if (!kSanitized) {
      const rlimit memory{limits.memoryBytes, limits.memoryBytes};
      setrlimit(RLIMIT_AS, &memory);
    }
    const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    alarm(limits.cpuSeconds * 2);  // a wait that uses no processor time ends too
    const bool written = FdOutput(channel[1]).write(work()) == 0;
    _exit(written ? 0 : 3);
  }
  close(channel[1]);
  FdInput answer(channel[0]);
  // The child's whole answer; a failed read ends it, and the child's
  // status then tells.
  std::string output = text::readWhole(answer, std::string::npos).bytes;
  close(channel[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {std::move(output), {}};
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL || signal == SIGALRM) {
      return {std::nullopt, "it ran longer than " + std::to_string(limits.cpuSeconds) + " s"};
    }
    return {std::nullopt, std::string("it crashed (") + strsignal(signal) + ")"};
  }
  return {std::nullopt, "it stopped with status " + std::to_string(WEXITSTATUS(status))};
}

}  // namespace vantorel::platform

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

// The child's limits, and a crash ended as the signal would end it,
// whoever handles it in the program (a sanitizer, a fuzzer), so that the
// parent sees it.
void limitChild(const IsolationLimits& limits) {
  for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
    std::signal(signal, SIG_DFL);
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
}

// The result of the child `child` that wrote `output`, once it has ended.
IsolatedResult childResult(pid_t child, std::string output, const IsolationLimits& limits) {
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
    // What the work's library prints is not the program's output.
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, 1);
      dup2(nowhere, 2);
    }
    limitChild(limits);
    const bool written = FdOutput(channel[1]).write(work()) == 0;
    _exit(written ? 0 : 3);
  }
  close(channel[1]);
  FdInput answer(channel[0]);
  // The child's whole answer; a failed read ends it, and the child's
  // status then tells.
  std::string output = text::readWhole(answer, std::string::npos).bytes;
  close(channel[0]);
  return childResult(child, std::move(output), limits);
}

IsolatedResult runProgramIsolated(const std::string& path,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input, const IsolationLimits& limits) {
  // Everything the child needs, made before the fork.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  int in[2], out[2];
  if (pipe(in) != 0) return {std::nullopt, std::string("no pipe: ") + std::strerror(errno)};
  if (pipe(out) != 0) {
    const int error = errno;
    close(in[0]);
    close(in[1]);
    return {std::nullopt, std::string("no pipe: ") + std::strerror(error)};
  }
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    return {std::nullopt, std::string("no child process: ") + std::strerror(error)};
  }
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) dup2(nowhere, 2);
    for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    limitChild(limits);
    execv(path.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // The request whole, then the answer whole: the program reads all of
  // its input before it answers.  A child that ends early fails the
  // write (broken pipes are errors here, not signals); its status tells.
  FdOutput(in[1]).write(input);
  close(in[1]);
  FdInput answer(out[0]);
  std::string output = text::readWhole(answer, std::string::npos).bytes;
  close(out[0]);
  return childResult(child, std::move(output), limits);
}

}  // namespace vantorel::platform

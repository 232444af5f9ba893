#include "platform/isolated.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>

#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
#include "platform/posix/leftovers.hpp"
#include "platform/sanitized.hpp"

extern char** environ;

namespace vantorel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// The thread pools of the libraries a child may load, each held to one
// thread: OpenBLAS (under GDAL, through armadillo) starts one per core as
// it is loaded, before main, and a child under an address-space limit
// cannot give each its buffer.
constexpr std::array<std::string_view, 3> kPoolSizes{"OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS",
                                                     "GDAL_NUM_THREADS"};

// The environment a program runs apart in: the program's own, with each
// pool held to one thread.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    const bool pool = std::any_of(kPoolSizes.begin(), kPoolSizes.end(), [&](std::string_view name) {
      return variable.size() > name.size() && variable.starts_with(name) &&
             variable[name.size()] == '=';
    });
    if (!pool) variables.emplace_back(variable);
  }
  for (const std::string_view name : kPoolSizes) variables.push_back(std::string(name) + "=1");
  return variables;
}

// The child's set-up, in the child: it dies with its parent (`parent`),
// leaves the parent's files to it, ends a crash as the signal would,
// whoever handles it in the program (a sanitizer, a fuzzer), so that the
// parent sees it, and keeps its limits.
void limitChild(const IsolationLimits& limits, pid_t parent) {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (getppid() != parent) _exit(127);  // the parent was gone before it could be told
  leaveLeftoversToTheParent();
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
  // Where the system cannot end a child with its parent, its clock does.
  alarm(limits.wallSeconds * 2);
}

// Standard output and error sent nowhere: what the work's library prints
// is not the program's output.
void silence(int fd) {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) dup2(nowhere, fd);
}

// The milliseconds left until `deadline`, 0 once it has passed.
int millisecondsTo(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 1 << 30));
}

// Writes what the child takes now of `input` from `written` on; false
// once nothing more will be written (all of it, or the child's input is
// closed).
bool writeSome(int to, std::string_view input, std::size_t& written) {
  const std::size_t chunk = std::min<std::size_t>(input.size() - written, std::size_t{1} << 16);
  const ssize_t n = write(to, input.data() + written, chunk);
  if (n > 0) written += static_cast<std::size_t>(n);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  return n > 0 && written < input.size();
}

enum class Ending { whole, refused, closed, late };

// Reads the child's answer from `from` into `frame`, writing `input` to
// `to` (-1: none) as the child takes it, until the answer is whole or
// refused, the child's output ends, or `deadline` passes.
Ending exchange(int from, int to, std::string_view input, FrameReader& frame,
                Clock::time_point deadline) {
  std::size_t written = 0;
  if (to >= 0 && input.empty()) {
    close(to);
    to = -1;
  }
  std::vector<char> buffer(std::size_t{1} << 16);
  Ending ending = Ending::closed;
  for (;;) {
    if (frame.whole() || frame.refusal()) {
      ending = frame.whole() ? Ending::whole : Ending::refused;
      break;
    }
    const int wait = millisecondsTo(deadline);
    if (wait == 0) {
      ending = Ending::late;
      break;
    }
    pollfd ready[2] = {{from, POLLIN, 0}, {to, POLLOUT, 0}};  // poll passes over fd -1
    if (poll(ready, 2, wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (to >= 0 && ready[1].revents != 0 && !writeSome(to, input, written)) {
      close(to);
      to = -1;
    }
    if (ready[0].revents == 0) continue;
    const ssize_t n = read(from, buffer.data(), buffer.size());
    if (n > 0) frame.take({buffer.data(), static_cast<std::size_t>(n)});
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
  }
  if (to >= 0) close(to);
  return ending;
}

// Ends the child `child` and reaps it.
void endChild(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  forgetChild(child);
}

// Waits for the child `child` to end, until `deadline`: whether it did,
// with its status.
bool waitForEnd(pid_t child, Clock::time_point deadline, int& status) {
  timespec pause{0, 1'000'000};
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) break;
    if (millisecondsTo(deadline) == 0) return false;
    nanosleep(&pause, nullptr);
    pause.tv_nsec = std::min<long>(pause.tv_nsec * 2, 50'000'000);
  }
  forgetChild(child);
  return true;
}

// How a child that gave no whole answer ended, from its status.
std::string howItEnded(int status, const IsolationLimits& limits) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL || signal == SIGALRM) {
      return "it ran longer than " + std::to_string(limits.cpuSeconds) + " s";
    }
    return std::string("it crashed (") + strsignal(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "it stopped with status " + std::to_string(WEXITSTATUS(status));
  }
  return "it ended without a whole answer";
}

// The answer of the child `child`, read from `from` while `input` is
// written to `to` (-1: none), within `limits`; the child is ended and
// reaped whatever it does.  A write to a child that no longer reads fails
// as a write, never as a signal to the program.
IsolatedResult collect(pid_t child, int from, int to, std::string_view input,
                       const IsolationLimits& limits) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.wallSeconds);
  sigset_t pipe, before;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &before);
  for (const int fd : {from, to}) {
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  FrameReader frame(limits.memoryBytes);
  const Ending ending = exchange(from, to, input, frame, deadline);
  close(from);
  // A broken pipe of this exchange's, taken before the mask is restored.
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) &&
      !sigismember(&before, SIGPIPE)) {
    const timespec now{0, 0};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  const std::string late =
      "it gave no whole answer within " + std::to_string(limits.wallSeconds) + " s";
  int status = 0;
  if (ending == Ending::closed && waitForEnd(child, deadline, status)) {
    return {std::nullopt, howItEnded(status, limits)};
  }
  endChild(child);
  if (ending == Ending::whole) return {std::move(frame).answer(), {}};
  if (ending == Ending::refused) return {std::nullopt, *frame.refusal()};
  return {std::nullopt, late};
}

}  // namespace

IsolatedResult runIsolated(const std::function<std::string()>& work,
                           const IsolationLimits& limits) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) {
    return {std::nullopt, std::string("no pipe: ") + std::strerror(errno)};
  }
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return {std::nullopt, std::string("no child process: ") + std::strerror(errno)};
  }
  if (child == 0) {
    close(channel[0]);
    silence(1);
    silence(2);
    limitChild(limits, parent);
    const std::string answer = work();
    const bool written = writeFramed(channel[1], answer) == 0;
    _exit(written ? 0 : 3);
  }
  keepChild(child);
  close(channel[1]);
  return collect(child, channel[0], -1, {}, limits);
}

IsolatedResult runProgramIsolated(const std::string& path,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input, const IsolationLimits& limits,
                                  ChildErrors errors) {
  // Everything the child needs, made before the fork.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const std::vector<std::string> environment = childEnvironment();
  std::vector<const char*> envp;
  for (const std::string& variable : environment) envp.push_back(variable.c_str());
  envp.push_back(nullptr);
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0)
    return {std::nullopt, std::string("no pipe: ") + std::strerror(errno)};
  if (pipe2(out, O_CLOEXEC) != 0) {
    const int error = errno;
    close(in[0]);
    close(in[1]);
    return {std::nullopt, std::string("no pipe: ") + std::strerror(error)};
  }
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    return {std::nullopt, std::string("no child process: ") + std::strerror(error)};
  }
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (errors == ChildErrors::dropped) silence(2);
    limitChild(limits, parent);
    execve(path.c_str(), const_cast<char* const*>(argv.data()),
           const_cast<char* const*>(envp.data()));
    _exit(127);
  }
  keepChild(child);
  close(in[0]);
  close(out[1]);
  return collect(child, out[0], in[1], input, limits);
}

}  // namespace vantorel::platform

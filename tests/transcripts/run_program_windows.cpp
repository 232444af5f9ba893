// runProgram on Windows: CreateProcess with pipes, a thread feeding the
// standard input and one draining each output.  Unix paths (the build
// tree's, /dev/null) are given to the program as Wine's drive Z: sees
// them.
#include <windows.h>

#include <stdexcept>
#include <thread>

#include "run_program.hpp"

namespace vantorel::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string(what) + " failed: " + std::to_string(GetLastError()));
}

// An absolute Unix path such as /tmp/x becomes Z:\tmp\x; empty and relative paths pass unchanged.
// The null device is matched first, as the general rule would turn it into a file path on Z:.
std::string windowsPath(const std::string& path) {
  if (path == "/dev/null") return "NUL";
  if (path.empty() || path[0] != '/') return path;
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// One argument as the C runtime splits a command line: quoted, with the
// backslashes before a quote doubled.
std::string quotedArgument(const std::string& arg) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless they precede a quote, so the count is held back until the
    // next character is known. For one backslash and a quote, 1 * 2 + 1 = 3 backslashes go before
    // the quote; before a letter, the one stays one.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes end up before the closing quote, so they are doubled too, or the last
  // could escape it and the next argument would run on.
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

// The handle is inheritable because the program takes it as a standard stream; the caller owns it
// and closes its copy once the process has started.
HANDLE openFile(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE file =
      CreateFileA(windowsPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  check(file != INVALID_HANDLE_VALUE, "CreateFile");
  return file;
}

// Reads until the last write handle of the pipe is closed, then closes the handle it was given.
void drain(HANDLE pipe, std::string& into) {
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
  CloseHandle(pipe);
}

}  // namespace

Outcome runProgram(const std::string& path, const Invocation& run) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
  check(CreatePipe(&inRead, &inWrite, &inherit, 0) &&
            CreatePipe(&outRead, &outWrite, &inherit, 0) &&
            CreatePipe(&errRead, &errWrite, &inherit, 0),
        "CreatePipe");
  // Only the child's ends are inherited.
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

  HANDLE input = inRead;
  if (run.inputClosed) {
    input = nullptr;
  } else if (run.inputWriteOnly) {
    input = openFile("NUL", GENERIC_WRITE, OPEN_EXISTING);
  } else if (!run.inputPath.empty()) {
    input = openFile(run.inputPath, GENERIC_READ, OPEN_EXISTING);
  }
  const HANDLE output =
      run.outputPath.empty() ? outWrite : openFile(run.outputPath, GENERIC_WRITE, CREATE_ALWAYS);

  std::string commandLine = quotedArgument(windowsPath(path));
  for (const std::string& arg : run.args) commandLine += " " + quotedArgument(arg);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  check(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process),
        "CreateProcess");
  CloseHandle(process.hThread);
  // This process must give up its write ends after the start, or drain would wait for an end of
  // output that never comes.
  for (const HANDLE h : {inRead, outWrite, errWrite}) CloseHandle(h);
  if (input != inRead && input != nullptr) CloseHandle(input);
  if (output != outWrite) CloseHandle(output);
  if (run.outputReaderGone) {
    CloseHandle(outRead);
    outRead = nullptr;
  }

  const bool feedInput = run.inputPath.empty() && !run.inputClosed && !run.inputWriteOnly;
  // Feeding on its own thread lets the outputs be drained meanwhile; a program blocked on a full
  // output pipe would otherwise stop reading its input. When feedInput is false nothing is written
  // and the pipe is just closed.
  std::thread feeder([&] {
    std::vector<Repeated> pieces{{run.input, 1}};
    pieces.insert(pieces.end(), run.more.begin(), run.more.end());
    for (const Repeated& piece : pieces) {
      for (std::size_t i = 0; feedInput && i < piece.times && !piece.text.empty(); ++i) {
        DWORD written = 0;
        // Writing fails once the program has closed its input or ended, which is not treated as an
        // error: the feeder just stops.
        if (!WriteFile(inWrite, piece.text.data(), static_cast<DWORD>(piece.text.size()), &written,
                       nullptr)) {
          CloseHandle(inWrite);
          return;
        }
      }
    }
    CloseHandle(inWrite);
  });
  Outcome outcome{};
  // The two outputs are drained at the same time, so neither pipe can fill up while the other is
  // read. Each thread appends to its own string, so no lock is needed.
  std::thread errors([&] { drain(errRead, outcome.err); });
  if (outRead != nullptr) drain(outRead, outcome.out);
  errors.join();
  feeder.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  outcome.status = static_cast<int>(status);
  outcome.peakKilobytes = 0;  // not measured here
  return outcome;
}

}  // namespace vantorel::testing

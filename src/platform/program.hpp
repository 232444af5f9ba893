// How a program that reads one input runs and leaves: a command line that
// asks for no run answered, else the input opened, the run, what went
// wrong said, the output flushed, and the exit status.  The route
// programs' mains are this.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "text/diagnostics.hpp"
#include "text/streams.hpp"

namespace vantorel::platform {

// What a run is handed: the opened input, how diagnostics name it,
// standard output, and the program's diagnostics.
struct InputRun {
  text::InputSource& input;
  std::string_view inputName;
  text::OutputSink& out;
  text::Diagnostics& diagnostics;
};

// What a run returns: how it ended, having written and flushed its
// output, or why it failed, not yet said.
using RunEnd = text::Result<text::Ending>;

// The exit status a run ends with: 0 complete, text::kGrounded grounded,
// else its failure's, the failure said.
int exitStatus(const RunEnd& end, text::Diagnostics& diagnostics);

// The exit status of `program`: a command line that asks for no run ends
// as text::writeCommandExit says; else the input named `file` ("-" for
// standard input) is opened, or the program ends with one line and status
// 1, and `run` ends with the exitStatus of what it returns.  A write to a closed pipe fails
// as a write, reported by the run.
int runOnInput(std::string_view program, const text::CommandExit* exit, const std::string& file,
               const std::function<RunEnd(InputRun&)>& run);

// The same for a command line parsed into `Options`, whose `file` names
// the input; `run` is called as run(options, inputRun).
template <typename Options, typename Run>
int runOnInput(std::string_view program, const std::variant<Options, text::CommandExit>& parsed,
               Run run) {
  if (const auto* exit = std::get_if<text::CommandExit>(&parsed)) {
    return runOnInput(program, exit, {}, {});
  }
  const Options& options = std::get<Options>(parsed);
  return runOnInput(program, nullptr, options.file,
                    [&](InputRun& inputRun) { return run(options, inputRun); });
}

// Whether `path`, an --output option's value, is standard output: absent
// or "-".
inline bool isStandardOutput(const std::string& path) { return path.empty() || path == "-"; }

// Runs `write` on standard output when `path` is, else on a file that
// takes the place of `path` whole, only when `write` ends (a complete
// output), and not at all otherwise; returns how it ended, or why the
// file cannot be made or placed.
RunEnd writeWholeOrNothing(const std::string& path, text::OutputSink& standardOutput,
                           const std::function<RunEnd(text::OutputSink&)>& write);

// Under the sanitizers, looks for leaks now, as an exit would, and ends
// the program with LeakSanitizer's report when it finds any; elsewhere
// does nothing.
void checkLeaks();

// Ends the program at once with `status`, its output written and flushed:
// no exit handler or library's destructor runs, which could wait for a
// thread a library started and never ends.  Leaks are looked for first.
[[noreturn]] void leave(int status);

}  // namespace vantorel::platform

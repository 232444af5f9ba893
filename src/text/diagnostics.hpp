// What the programs say on standard error, and how a command line that
// asks for no work ends.  Every diagnostic is one line, "<program>:
// <message>", written by Diagnostics::say.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "text/result.hpp"
#include "text/streams.hpp"

namespace vantorel::text {

// "<name>:<line>: <message>", the line left out when 0: a line about a
// place in an input.
std::string located(std::string_view name, std::size_t line, std::string_view message);
// The failure as said of the input `name`: located at its line, and a
// usage error's message alone.
Failure failureIn(std::string_view name, const Failure& failure);
// A failure found on `line` of an input whose name is not yet known.
inline Failure failureAt(std::size_t line, std::string message, int status = kFailed) {
  return {std::move(message), status, line};
}

// A program's name and the stream its diagnostics go to.
class Diagnostics {
 public:
  Diagnostics(std::string_view program, OutputSink& errors) : program_(program), errors_(errors) {}
  // Writes "<program>: <message>" and a line break to the stream.
  void say(std::string_view message);
  // Says `message` and returns `status`: `return diagnostics.fail(...)`.
  int fail(std::string_view message, int status = kFailed);
  // Says why the run cannot go on and returns its status.
  int fail(const Failure& failure) { return fail(failure.message, failure.status); }
  std::string_view program() const { return program_; }

 private:
  std::string_view program_;
  OutputSink& errors_;
};

// The messages more than one program says.
// "cannot write to standard output: <the system's reason>".
std::string outputFailure(int error);
// "cannot write to <name>: <the system's reason>".
std::string outputFailure(std::string_view name, int error);
// "<name>: <the system's reason>", for an input that cannot be opened or read.
std::string inputFailure(std::string_view name, int error);

// What a command line that asks for no run gives: text for standard output
// (--help, --version) with status 0, or the message of a diagnostic with a
// non-zero status.
struct CommandExit {
  int status;
  std::string text;
};

// Writes `exit` (its text to `out` on status 0, else said as a
// diagnostic) and returns its status: 1 when the text cannot be written,
// after a line that says so.
int writeCommandExit(const CommandExit& exit, OutputSink& out, Diagnostics& diagnostics);

}  // namespace vantorel::text

/*
 * Builds the lines a program says about its failures and pairs them with an exit status. The
 * message builders only return text; say() does the writing, and fail() hands the status back for
 * the caller to return.
 */
#include "text/diagnostics.hpp"

#include <system_error>

namespace vantorel::text {

void Diagnostics::say(std::string_view message) {
  // Built whole first, so that the line reaches the sink in a single write.
  std::string line(program_);
  line.append(": ").append(message).append("\n");
  errors_.write(line);
}

int Diagnostics::fail(std::string_view message, int status) {
  say(message);
  return status;
}

std::string outputFailure(int error) { return outputFailure("standard output", error); }

std::string outputFailure(std::string_view name, int error) {
  std::string message("cannot write to ");
  return message.append(name).append(": ").append(std::generic_category().message(error));
}

std::string inputFailure(std::string_view name, int error) {
  std::string message(name);
  return message.append(": ").append(std::generic_category().message(error));
}

int writeCommandExit(const CommandExit& exit, OutputSink& out, Diagnostics& diagnostics) {
  if (exit.status != 0) {
    return diagnostics.fail(exit.text, exit.status);
  }
  // A write error turns status 0 into kFailed, the default of fail().
  if (const int error = out.write(exit.text); error != 0) {
    return diagnostics.fail(outputFailure(error));
  }
  return 0;
}

std::string located(std::string_view name, std::size_t line, std::string_view message) {
  std::string said(name);
  if (line != 0) said.append(":").append(std::to_string(line));
  return said.append(": ").append(message);
}

Failure failureIn(std::string_view name, const Failure& failure) {
  if (failure.status == kUsageError) return {failure.message, failure.status, 0};
  return {located(name, failure.line, failure.message), failure.status, 0};
}

}  // namespace vantorel::text

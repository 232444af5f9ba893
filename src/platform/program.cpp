/*
 * Runs a one-input program from its parsed command line to its exit status, and writes files so
 * that a failed write leaves the old one in place. Process-wide signal handling is set first, then
 * the input is opened, the caller's run is called, and its result becomes a status through
 * exitStatus. Output to a named path goes through ReplacingFile, whose commit must come last.
 */
#include "platform/program.hpp"

#include <cstdlib>

#include "platform/fd_streams.hpp"
#include "platform/leftovers.hpp"
#include "platform/output_file.hpp"
#include "platform/sanitized.hpp"

#ifdef VANTOREL_ADDRESS_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace vantorel::platform {

text::WholeInput readNamedFile(const std::string& path, std::size_t maxBytes) {
  const NamedInput opened = openInput(path);
  if (opened.error != 0) return {{}, opened.error, false};
  FdInput input(opened.fd);
  text::WholeInput whole = text::readWhole(input, maxBytes);
  closeInput(opened);
  return whole;
}

int runOnInput(std::string_view program, const text::CommandExit* exit, const std::string& file,
               const std::function<RunEnd(InputRun&)>& run) {
  reportBrokenPipesAsErrors();
  // Installed before `run` can make a temporary file, so that an ending signal finds the handler
  // ready to unlink it.
  removeLeftoversOnSignals();
  FdOutput out(kStandardOutput);
  FdOutput errors(kStandardError);
  text::Diagnostics diagnostics(program, errors);
  // Answered before the input is opened, so `file` and `run` may be empty when `exit` is given.
  if (exit != nullptr) return text::writeCommandExit(*exit, out, diagnostics);

  const NamedInput opened = openInput(file);
  if (opened.error != 0) return diagnostics.fail(text::inputFailure(opened.name, opened.error));
  FdInput input(opened.fd);
  InputRun inputRun{input, opened.name, out, diagnostics};
  return exitStatus(run(inputRun), diagnostics);
}

int exitStatus(const RunEnd& end, text::Diagnostics& diagnostics) {
  if (!end) return diagnostics.fail(end.error());
  return *end == text::Ending::grounded ? text::kGrounded : 0;
}

RunEnd writeWholeOrNothing(const std::string& path, text::OutputSink& standardOutput,
                           const std::function<RunEnd(text::OutputSink&)>& write) {
  if (isStandardOutput(path)) return write(standardOutput);
  auto created = ReplacingFile::create(path);
  if (!created) return created.error();
  ReplacingFile& file = **created;
  RunEnd end = write(file);
  if (!end) {
    // Drops the temporary file, leaving `path` untouched; a device or pipe opened in place keeps
    // what was already written.
    file.discard();
    return end;
  }
  if (const int error = file.commit(); error != 0) {
    return text::Failure{text::outputFailure(path, error)};
  }
  return end;
}

text::Result<void> writeWhole(const std::string& path, std::string_view bytes, NotAFile notAFile) {
  auto file = ReplacingFile::create(path, notAFile);
  if (!file) return file.error();
  // Returning early here needs no discard: the destructor of `file` unlinks the temporary.
  if (const int error = (*file)->write(bytes); error != 0) {
    return text::Failure{text::outputFailure(path, error)};
  }
  if (const int error = (*file)->commit(); error != 0) {
    return text::Failure{text::outputFailure(path, error)};
  }
  return {};
}

void checkLeaks() {
#ifdef VANTOREL_ADDRESS_SANITIZED
  __lsan_do_leak_check();
#endif
}

void leave(int status) {
  // Must precede _Exit, which skips the exit handlers where LeakSanitizer would otherwise check.
  checkLeaks();
  std::_Exit(status);
}

}  // namespace vantorel::platform

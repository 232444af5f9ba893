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
               const std::function<int(InputRun&)>& run) {
  reportBrokenPipesAsErrors();
  removeLeftoversOnSignals();
  FdOutput out(kStandardOutput);
  FdOutput errors(kStandardError);
  text::Diagnostics diagnostics(program, errors);
  if (exit != nullptr) return text::writeCommandExit(*exit, out, diagnostics);

  const NamedInput opened = openInput(file);
  if (opened.error != 0) return diagnostics.fail(text::inputFailure(opened.name, opened.error));
  FdInput input(opened.fd);
  InputRun inputRun{input, opened.name, out, diagnostics};
  return run(inputRun);
}

int writeWholeOrNothing(const std::string& path, text::OutputSink& standardOutput,
                        text::Diagnostics& diagnostics,
                        const std::function<int(text::OutputSink&)>& write) {
  if (isStandardOutput(path)) return write(standardOutput);
  auto created = ReplacingFile::create(path);
  if (!created) return diagnostics.fail(created.error());
  ReplacingFile& file = **created;
  const int status = write(file);
  if (status != 0 && status != text::kGrounded) {
    file.discard();
    return status;
  }
  if (const int error = file.commit(); error != 0) {
    return diagnostics.fail(text::outputFailure(path, error));
  }
  return status;
}

void checkLeaks() {
#ifdef VANTOREL_ADDRESS_SANITIZED
  __lsan_do_leak_check();
#endif
}

void leave(int status) {
  checkLeaks();
  std::_Exit(status);
}

}  // namespace vantorel::platform

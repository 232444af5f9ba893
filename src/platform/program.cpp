#include "platform/program.hpp"

#include "platform/fd_streams.hpp"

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

}  // namespace vantorel::platform

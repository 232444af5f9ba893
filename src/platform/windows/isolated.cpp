#include "platform/isolated.hpp"

namespace vantorel::platform {

// Windows has no fork; the only user of this, vantorel-legs' forecast
// reader, is not built for it.  The work runs in process.
IsolatedResult runIsolated(const std::function<std::string()>& work, const IsolationLimits&) {
  return {work(), {}};
}

// Nor are the programs this runs built for it.
IsolatedResult runProgramIsolated(const std::string&, const std::vector<std::string>&,
                                  const std::string&, const IsolationLimits&, ChildErrors) {
  return {std::nullopt, "this system cannot run it apart"};
}

}  // namespace vantorel::platform

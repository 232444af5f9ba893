#include "platform/isolated.hpp"

namespace vantorel::platform {

// Windows has no fork; the only user of this, vantorel-legs' forecast
// reader, is not built for it.  The work runs in process.
IsolatedResult runIsolated(const std::function<std::string()>& work, const IsolationLimits&) {
  return {work(), {}};
}

}  // namespace vantorel::platform

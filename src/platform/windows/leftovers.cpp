#include "platform/leftovers.hpp"

namespace vantorel::platform {

// A console program ended by Ctrl-C or its window closing is ended by the
// system; the temporary files it leaves are swept by the next run.
void removeLeftoversOnSignals() {}

}  // namespace vantorel::platform

// What a run leaves behind when a signal ends it: the temporary files it
// is writing and the children it runs.  One implementation per platform:
// posix/ and windows/.
#pragma once

namespace vantorel::platform {

// From now on SIGTERM, SIGINT and SIGHUP end the program as they would,
// once its temporary files are removed and its children ended; a signal
// the program was started with ignored (nohup) stays ignored.  SIGPIPE is
// not a signal here (reportBrokenPipesAsErrors): a write fails instead,
// and the run discards what it was writing.  Does nothing on Windows.
void removeLeftoversOnSignals();

}  // namespace vantorel::platform

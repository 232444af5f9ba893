// The wait at the end of a run, so that a console window opened for the
// program stays readable.  The real one depends on the platform.
#pragma once

#include "text/writer.hpp"

namespace vantorel::platform {

class Pause {
 public:
  virtual ~Pause() = default;
  // Waits for the user, showing any prompt through `out`.
  virtual void wait(text::Writer& out) = 0;
};

// For runs with no one to wait for: tests, benchmarks, the fuzzer.
class NoPause final : public Pause {
 public:
  void wait(text::Writer&) override {}
};

}  // namespace vantorel::platform

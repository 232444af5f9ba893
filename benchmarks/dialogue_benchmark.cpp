// The whole dialogue in-process, both trip questions answered yes, from an
// input in memory to an output in memory.
#include <benchmark/benchmark.h>

#include "console/dialogue.hpp"

namespace {

using namespace vantorel::console;
namespace text = vantorel::text;

void wholeDialogue(benchmark::State& state) {
  constexpr std::string_view answers = "0 100 90 20 1 200 10 1 14:30\n";
  const char* argv[] = {"vantorel", nullptr};
  vantorel::platform::NoPause pause;
  for (auto _ : state) {
    text::MemoryInput input(answers);
    text::StringOutput output, errors;
    const int status = runDialogue(1, argv, {input, output, errors, pause});
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(output.text.data());
  }
}
BENCHMARK(wholeDialogue);

}  // namespace

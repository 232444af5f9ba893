// Solves a reproducible sequence of random legs, each through the whole
// dialogue in-process (route, distance, rate and departure typed as text),
// and prints one line per leg, so that two builds can be compared byte for
// byte.  The sequence depends only on integer arithmetic, never on the
// platform.
//
//   leg_sweep COUNT [FIRST] [--full]
//
// Each line is the leg's number and a 64-bit FNV-1a hash of the dialogue's
// whole output; with --full, the answers and the output themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/dialogue.hpp"

namespace {

using namespace vantorel::console;
namespace text = vantorel::text;

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// SplitMix64, its stream starting from the mixed leg number.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(mix(seed + 0x9E3779B97F4A7C15u)) {}
  std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15u); }
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// A decimal number in [low, high] with up to five decimals, as typed.
std::string decimal(Random& random, std::int64_t low, std::int64_t high) {
  std::string text = std::to_string(random.between(low, high));
  const int places = static_cast<int>(random.between(0, 5));
  if (places > 0) {
    text += '.';
    for (int i = 0; i < places; ++i) text += static_cast<char>('0' + random.between(0, 9));
  }
  return text;
}

// The answers to one leg's questions.  Each random draw is its own
// statement: the order in which a + b evaluates its operands is unspecified.
std::string answersFor(std::uint64_t leg) {
  Random random(leg);
  std::string in;
  const auto add = [&in](const std::string& answer) { in += answer + ' '; };
  add(decimal(random, -400, 760));  // course
  add(decimal(random, 0, 600));     // cruising speed
  add(decimal(random, -30, 400));   // wind bearing
  add(decimal(random, -20, 150));   // wind speed
  const bool fuel = random.between(0, 3) != 0;
  const bool eta = random.between(0, 3) != 0;
  add(fuel ? "1" : "0");
  if (fuel) {
    add(decimal(random, -50, 3000));  // distance
    add(decimal(random, 0, 90));      // rate
  }
  add(eta ? "1" : "0");
  if (eta) {
    if (!fuel) add(decimal(random, -50, 3000));
    const std::int64_t hours = random.between(0, 30);
    const std::int64_t minutes = random.between(0, 75);
    in += std::to_string(hours) + ':' + std::to_string(minutes);
  }
  return in + '\n';
}

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  return hash;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: leg_sweep COUNT [FIRST] [--full]\n");
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
  const bool full = argc > 3 && std::strcmp(argv[3], "--full") == 0;
  const char* args[] = {"vantorel", nullptr};
  vantorel::platform::NoPause pause;
  for (std::uint64_t leg = first; leg < first + count; ++leg) {
    const std::string answers = answersFor(leg);
    text::MemoryInput input(answers);
    text::StringOutput output, errors;
    runDialogue(1, args, {input, output, errors, pause});
    if (full) {
      std::printf("leg %llu: %s%s%s\n", static_cast<unsigned long long>(leg), answers.c_str(),
                  output.text.c_str(), errors.text.c_str());
    } else {
      std::printf("%llu %016llx\n", static_cast<unsigned long long>(leg),
                  static_cast<unsigned long long>(fnv1a(output.text + errors.text)));
    }
  }
  return 0;
}

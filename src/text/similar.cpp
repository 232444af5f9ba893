#include "text/similar.hpp"

#include <algorithm>

namespace vantorel::text {

std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the table: the one before last, the last and this one.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

bool withinOneEdit(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) {
    if (i == a.size()) return false;  // the same
    // One substitution, or a swap of a[i] and a[i + 1].
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
  }
  // One insertion into `a` at i.
  return a.substr(i) == b.substr(i + 1);
}

bool slipOfAFinger(std::string_view typed, std::string_view meant) {
  if (typed.size() != meant.size()) return false;
  std::size_t i = 0;
  while (i < typed.size() && typed[i] == meant[i]) ++i;
  if (i + 1 >= typed.size()) return false;  // the same, or only the last differs
  // Two neighbours swapped.
  if (typed[i] == meant[i + 1] && typed[i + 1] == meant[i] &&
      typed.substr(i + 2) == meant.substr(i + 2)) {
    return true;
  }
  // A doubled letter typed one place aside: "EDMM" or "EEDM" for "EDDM".
  if (typed.substr(i + 1) != meant.substr(i + 1)) return false;
  const bool right = i > 0 && meant[i] == meant[i - 1] && typed[i] == typed[i + 1];
  const bool left = i > 0 && meant[i] == meant[i + 1] && typed[i] == typed[i - 1];
  return right || left;
}

std::optional<std::string> nearest(std::string_view word,
                                   const std::vector<std::string>& candidates, std::size_t most) {
  std::optional<std::string> best;
  std::size_t bestDistance = most + 1;
  bool tie = false;
  for (const std::string& candidate : candidates) {
    const std::size_t d = editDistance(word, candidate);
    if (d == 0) return std::nullopt;
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
      tie = false;
    } else if (d == bestDistance && candidate != best) {
      tie = true;
    }
  }
  if (tie) return std::nullopt;
  return best;
}

}  // namespace vantorel::text

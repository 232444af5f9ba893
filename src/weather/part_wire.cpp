/*
 * Turns a ForecastPart into text and back, so that one process can hand it to another. partText
 * writes a header of lines, a line saying "values", then one block of raw doubles per field;
 * partOf takes lines from the front of the text until it meets "values" and treats the rest as
 * those blocks. The two must change together: word order within a line, and the match between
 * "read" lines and blocks, are fixed by position alone. Words does the splitting and number
 * parsing, and a malformed line makes partOf return empty rather than a partial part.
 */
#include "weather/part_wire.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "text/wire.hpp"

namespace vantorel::weather {
// The file's name is not written: partOf is given it by its caller. The doubles go out in memory
// layout, so reader and writer must share the same representation of double.
std::string partText(const ForecastPart& part) {
  const Grid& g = part.grid;
  std::string out = "grid " + std::to_string(g.ni) + " " + std::to_string(g.nj) + " " +
                    text::hexText(g.latitude1) + " " + text::hexText(g.longitude1) + " " +
                    text::hexText(g.latitude2) + " " + text::hexText(g.longitude2) + " " +
                    std::to_string(g.iNegative) + " " + std::to_string(g.jPositive) + " " +
                    std::to_string(g.jConsecutive) + "\n";
  // Shared by the "field" and "read" lines, so that Words::key can read both.
  const auto keyText = [](const FieldKey& key) {
    return std::string(1, key.kind) + " " + text::hexText(key.pascals) + " " +
           std::to_string(key.minute);
  };
  for (const auto& [key, message] : part.messages) {
    out += "field " + keyText(key) + " " + std::to_string(message) + "\n";
  }
  out += "nodes " + std::to_string(part.nodes.size()) + "\n";
  for (const GridNode& n : part.nodes) {
    out += std::to_string(n.i) + " " + std::to_string(n.j) + "\n";
  }
  // This loop and the one after "values" walk the same map, so the third "read" line names the
  // third block. partOf sizes every block by the "nodes" count, so each vector needs one value per
  // node.
  for (const auto& [key, values] : part.values) out += "read " + keyText(key) + "\n";
  out += "values\n";
  for (const auto& [key, values] : part.values) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  }
  return out;
}

namespace {

// Reads the words of a line of partText, each as a number.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  std::string_view next() {
    // Clamping lets the last word end without a space. With "u 5", the first call returns "u" and
    // drops two characters; the second finds no space, returns "5" and leaves nothing, so done()
    // holds. A further call returns an empty word, which whole() refuses.
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return word;
  }
  template <typename T>
  std::optional<T> whole() {
    const std::string_view word = next();
    T v{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The number must fill the word: "12x" stops early and is refused, as is a value too large for
    // T.
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) {
      return std::nullopt;
    }
    return v;
  }
  std::optional<double> real() { return text::hexValue(next()); }
  std::optional<FieldKey> key() {
    const std::string_view kind = next();
    const auto pascals = real();
    const auto minute = whole<std::int64_t>();
    if (kind.size() != 1 || !pascals || !minute) return std::nullopt;
    return FieldKey{kind[0], *pascals, *minute};
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The grid of a "grid" line, after its first word.
std::optional<Grid> gridOf(Words& words) {
  // Declarators in one declaration are evaluated left to right, so the words are taken in the
  // order partText wrote them.
  const auto ni = words.whole<long>(), nj = words.whole<long>();
  const auto lat1 = words.real(), lon1 = words.real(), lat2 = words.real(), lon2 = words.real();
  const auto iNegative = words.whole<long>(), jPositive = words.whole<long>(),
             jConsecutive = words.whole<long>();
  if (!ni || !nj || !lat1 || !lon1 || !lat2 || !lon2 || !iNegative || !jPositive || !jConsecutive) {
    return std::nullopt;
  }
  return Grid{*ni, *nj, *lat1, *lon1, *lat2, *lon2, *iNegative, *jPositive, *jConsecutive};
}

// Takes `count` lines of grid points from the front of `text` into
// `nodes`; false when they are not such lines.
bool readNodes(std::string_view& text, std::size_t count, std::vector<GridNode>& nodes) {
  nodes.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t stop = text.find('\n');
    if (stop == std::string_view::npos) return false;
    Words node(text.substr(0, stop));
    text.remove_prefix(stop + 1);
    const auto i = node.whole<std::size_t>(), j = node.whole<std::size_t>();
    if (!i || !j) return false;
    nodes.push_back({*i, *j});
  }
  return true;
}

}  // namespace

std::optional<ForecastPart> partOf(std::string_view text, const std::string& file) {
  ForecastPart part;
  part.file = file;
  std::vector<FieldKey> read;
  std::size_t nodes = 0;
  bool gridRead = false;
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Must be tested before any further line is sought, since the bytes that follow are raw and
    // may contain newlines.
    if (line == "values") break;
    Words words(line);
    const std::string_view what = words.next();
    if (what == "grid") {
      const std::optional<Grid> grid = gridOf(words);
      if (!grid) return std::nullopt;
      part.grid = *grid;
      gridRead = true;
    } else if (what == "field") {
      const auto key = words.key();
      const auto message = words.whole<std::size_t>();
      if (!key || !message) return std::nullopt;
      part.messages.emplace(*key, *message);
    } else if (what == "nodes") {
      const auto count = words.whole<std::size_t>();
      // A node line takes at least four bytes ("0 0" and its newline), so a count above the bytes
      // left cannot be true. Testing this first keeps readNodes from reserving memory for an
      // absurd count.
      if (!count || *count > text.size() || !readNodes(text, *count, part.nodes)) {
        return std::nullopt;
      }
      nodes = *count;
    } else if (what == "read") {
      const auto key = words.key();
      if (!key) return std::nullopt;
      read.push_back(*key);
    } else {
      return std::nullopt;
    }
    // Words left over refuse the line. After "nodes" this still looks at the count's own line,
    // because removing a prefix from text does not disturb the view in words.
    if (!words.done()) return std::nullopt;
  }
  // Two "read" lines and three nodes need exactly 2 * 3 * 8 = 48 bytes where a double takes 8.
  // This equality is what keeps the copies below within the text.
  if (!gridRead || text.size() != read.size() * nodes * sizeof(double)) return std::nullopt;
  for (const FieldKey& key : read) {
    std::vector<double> values(nodes);
    // Copied rather than read in place, because a header of any length may leave the doubles
    // unaligned.
    std::memcpy(values.data(), text.data(), nodes * sizeof(double));
    text.remove_prefix(nodes * sizeof(double));
    part.values.emplace(key, std::move(values));
  }
  return part;
}

}  // namespace vantorel::weather

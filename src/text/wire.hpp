// The words of the text that goes between a program and a child it runs:
// each followed by a blank, numbers as hexadecimal doubles (exact both
// ways) or whole numbers, names by their length, whatever bytes they hold.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vantorel::text {

// A number as the wire writes it ("%a") and reads it back.
std::string hexText(double value);
std::optional<double> hexValue(std::string_view text);

// Writes the wire's words: each followed by a blank, names by length.
class WireWriter {
 public:
  WireWriter& number(double v) { return word(hexText(v)); }
  WireWriter& whole(std::int64_t v) { return word(std::to_string(v)); }
  WireWriter& name(std::string_view v) {
    whole(static_cast<std::int64_t>(v.size()));
    text_.append(v);
    text_ += ' ';
    return *this;
  }
  std::string take() { return std::move(text_); }

 private:
  WireWriter& word(const std::string& w) {
    text_ += w;
    text_ += ' ';
    return *this;
  }
  std::string text_;
};

// Reads them back; any word that is not what is asked leaves it failed,
// and done() says whether all was read and nothing is left.
class WireReader {
 public:
  explicit WireReader(std::string_view text) : rest_(text) {}
  double number() {
    const auto v = hexValue(word());
    if (!v) failed_ = true;
    return v.value_or(0);
  }
  std::int64_t whole() {
    const std::string_view w = word();
    std::int64_t v = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || error != std::errc{} || end != w.data() + w.size()) failed_ = true;
    return v;
  }
  // A count of things, each at least `bytes` long in the text: never more
  // than the text can hold.
  std::size_t count(std::size_t bytes) {
    const std::int64_t n = whole();
    if (n < 0 || static_cast<std::uint64_t>(n) > rest_.size() / bytes) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  std::string_view name() {
    const std::size_t n = count(1);
    if (failed_ || rest_.size() < n + 1 || rest_[n] != ' ') {
      failed_ = true;
      return {};
    }
    const std::string_view v = rest_.substr(0, n);
    rest_.remove_prefix(n + 1);
    return v;
  }
  bool done() const { return !failed_ && rest_.empty(); }
  bool failed() const { return failed_; }

 private:
  std::string_view word() {
    const std::size_t end = rest_.find(' ');
    if (failed_ || end == std::string_view::npos) {
      failed_ = true;
      return {};
    }
    const std::string_view w = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return w;
  }
  std::string_view rest_;
  bool failed_ = false;
};

}  // namespace vantorel::text

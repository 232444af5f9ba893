// The one way a step fails: a value or a Failure, read as std::expected
// is (`if (!x) return x.error(); use(*x);`).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace vantorel::text {

// The route programs' exit statuses beside 0: a failure said on standard
// error, a wrong command line, and a log that is complete but cannot be
// flown as it stands.
inline constexpr int kFailed = 1, kUsageError = 2, kGrounded = 3;

// Why a run cannot go on: the line to say, the status to exit with, and,
// for a fault found in an input before its name is known, the line of it
// the fault is on (from 1; 0 when it is the input as a whole, or the
// message already names its place).
struct Failure {
  std::string message;
  int status = kFailed;
  std::size_t line = 0;
};

// A step's value, or why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Failure>);

  Result(Failure failure) : held_(std::in_place_index<1>, std::move(failure)) {}
  template <typename U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
           !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
      : held_(std::in_place_index<0>, std::forward<U>(value)) {}

  bool has_value() const noexcept { return held_.index() == 0; }
  explicit operator bool() const noexcept { return has_value(); }

  T& operator*() & { return *std::get_if<0>(&held_); }
  const T& operator*() const& { return *std::get_if<0>(&held_); }
  T&& operator*() && { return std::move(*std::get_if<0>(&held_)); }
  T* operator->() { return std::get_if<0>(&held_); }
  const T* operator->() const { return std::get_if<0>(&held_); }

  const Failure& error() const& { return *std::get_if<1>(&held_); }
  Failure&& error() && { return std::move(*std::get_if<1>(&held_)); }

 private:
  std::variant<T, Failure> held_;
};

// The value, or none: for a caller that drops the failure, having no use
// for why.
template <typename T>
std::optional<T> valueIf(const Result<T>& result) {
  if (!result) return std::nullopt;
  return *result;
}

// A step that gives nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool has_value() const noexcept { return !failure_; }
  explicit operator bool() const noexcept { return has_value(); }

  const Failure& error() const& { return *failure_; }
  Failure&& error() && { return std::move(*failure_); }

 private:
  std::optional<Failure> failure_;
};

// The first of `results` that failed, in order; none when all hold.
template <typename... T>
Result<void> firstFailure(const Result<T>&... results) {
  const Failure* first = nullptr;
  ((first = first == nullptr && !results ? &results.error() : first), ...);
  if (first == nullptr) return {};
  return *first;
}

// How a run that wrote its output whole ended: complete, or with a log
// that is complete but cannot be flown as it stands (kGrounded).
enum class Ending { complete, grounded };
// A run that gives nothing but may fail, as how it ended.
inline Result<Ending> completed(Result<void> done) {
  if (!done) return std::move(done).error();
  return Ending::complete;
}

// A usage error: the command line's fault, said without a place.
inline Failure usageFailure(std::string message) { return {std::move(message), kUsageError, 0}; }

}  // namespace vantorel::text

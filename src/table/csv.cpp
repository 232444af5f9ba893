/*
 * Splits delimited text into records, one per call, and writes single cells back out. Both forms
 * of `next` go through `read`, which skips blank lines and has `readRecord` gather the cells; the
 * quoted and plain cell readers consume the bytes and report whether another cell, the record's
 * end or a failure came. They share the line count, the separator, which is settled during the
 * first record, and the stored failure, after which nothing more is read.
 */
#include "table/csv.hpp"

#include <algorithm>
#include <system_error>

#include "text/characters.hpp"
#include "text/utf8.hpp"

namespace vantorel::table {

std::nullopt_t CsvReader::fail(std::size_t line, std::string message) {
  error_ = text::failureAt(line, std::move(message));
  return std::nullopt;
}

text::Result<std::optional<CsvRecord>> CsvReader::next() {
  CsvRecord record{};
  auto got = next(record);
  if (!got) return std::move(got).error();
  if (!*got) return std::nullopt;
  return std::optional<CsvRecord>(std::move(record));
}

text::Result<bool> CsvReader::next(CsvRecord& record) {
  // `read` gives false for a malformed table, a failing input and the plain end alike, so the two
  // failures are looked for before the end is reported.
  if (read(record)) return true;
  if (error_) return *error_;
  if (const int error = input_.readError(); error != 0) {
    return text::Failure{std::generic_category().message(error)};
  }
  return false;
}

bool CsvReader::read(CsvRecord& record) {
  if (error_) return false;
  if (!started_) {
    started_ = true;
    for (const char c : text::kByteOrderMark) {
      if (peek() != static_cast<unsigned char>(c)) break;
      take();
    }
  }
  for (;;) {
    if (peek() < 0) return false;
    // Taken before the record is read, since reading it may already settle the separator: a first
    // line ";;" sets ';' and, being blank, must have that undone below.
    const bool first = delimiter_ == 0;
    record.line = line_;
    record.cells.clear();
    // As many cells as the widest record so far, at once.
    record.cells.reserve(widest_);
    quoted_ = false;
    if (!readRecord(record)) return false;
    widest_ = std::max(widest_, record.cells.size());
    // A quoted cell is given on purpose, even when it is empty.
    const bool blank =
        !quoted_ && std::all_of(record.cells.begin(), record.cells.end(),
                                [](const auto& cell) { return text::trimmedBlanks(cell).empty(); });
    if (blank) {
      if (first) delimiter_ = 0;  // the separator is the header's, not a blank line's
      continue;
    }
    if (delimiter_ == 0) delimiter_ = ',';
    return true;
  }
}

bool CsvReader::readRecord(CsvRecord& record) {
  for (;;) {
    if (record.cells.size() == kMaxCells) {
      fail(record.line, "a line has more than 64 cells");
      return false;
    }
    std::string& cell = record.cells.emplace_back();
    // Only a quote as the cell's first byte opens a quoted cell; inside a plain cell such as 5"x
    // it is ordinary text.
    const CellEnd end = peek() == '"' ? quotedCell(cell) : plainCell(record.line, cell);
    if (end != CellEnd::cell) return end == CellEnd::record;
  }
}

// Has a side effect while the separator is unknown, so it must be asked only of bytes outside
// quotes, and in order: "a;b,c" as the first record settles ';' and gives the cells "a" and "b,c".
bool CsvReader::separates(char c) {
  if (delimiter_ != 0) return c == delimiter_;
  if (c != ',' && c != ';' && c != '\t') return false;
  delimiter_ = c;
  return true;
}

void CsvReader::takeLineEnd() {
  if (take() == '\r' && peek() == '\n') take();
  ++line_;
}

CsvReader::CellEnd CsvReader::quotedCell(std::string& cell) {
  const std::size_t opened = line_;
  quoted_ = true;
  take();  // the opening quote
  for (;;) {
    const int c = peek();
    if (c < 0) {
      fail(opened, "a quoted cell is not closed");
      return CellEnd::failed;
    }
    take();
    if (c == '"') {
      if (peek() != '"') return afterClosingQuote();
      take();
    } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
      // CR LF inside quotes counts as one line: the CR is passed over and the LF after it is
      // counted. Both bytes stay in the cell.
      ++line_;
    }
    if (cell.size() == kMaxCellBytes) {
      fail(opened, "a cell is longer than 4096 bytes");
      return CellEnd::failed;
    }
    cell += static_cast<char>(c);
  }
}

CsvReader::CellEnd CsvReader::afterClosingQuote() {
  const int c = peek();
  if (c < 0) return CellEnd::record;
  if (c == '\n' || c == '\r') {
    takeLineEnd();
    return CellEnd::record;
  }
  if (separates(static_cast<char>(c))) {
    take();
    return CellEnd::cell;
  }
  fail(line_, "text after a quoted cell's closing quote");
  return CellEnd::failed;
}

CsvReader::CellEnd CsvReader::plainCell(std::size_t recordLine, std::string& cell) {
  for (;;) {
    // An empty last cell ends here too, so "a," at the end of the input gives "a" and "".
    if (peek() < 0) return CellEnd::record;
    // The cell's bytes that are already buffered, at once.
    const std::string_view rest = input_.pending();
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != '\n' && rest[n] != '\r' && !separates(rest[n])) ++n;
    if (cell.size() + n > kMaxCellBytes) {
      fail(recordLine, "a cell is longer than 4096 bytes");
      return CellEnd::failed;
    }
    cell.append(rest.data(), n);
    input_.skip(n);
    if (n == rest.size()) continue;  // the buffer ended inside the cell
    if (rest[n] == '\n' || rest[n] == '\r') {
      takeLineEnd();
      return CellEnd::record;
    }
    take();  // the separator
    return CellEnd::cell;
  }
}

std::string headerName(std::string_view cell) { return text::lowerCase(text::trimmedBlanks(cell)); }

std::string cellCountProblem(std::size_t cells, std::size_t columns) {
  return std::to_string(cells) + " cells, but the header names " + std::to_string(columns) +
         " columns";
}

void writeCsvCell(text::Writer& out, std::string_view cell) {
  bool mustQuote = !cell.empty() && (cell.front() == ' ' || cell.front() == '\t' ||
                                     cell.back() == ' ' || cell.back() == '\t');
  for (const char c : cell) mustQuote = mustQuote || c == ',' || c == '"' || c == '\r' || c == '\n';
  if (!mustQuote) return out.text(cell);
  out.text("\"");
  // Each round copies up to and including a quote and adds a second: a"b becomes "a""b".
  for (std::size_t quote; (quote = cell.find('"')) != std::string_view::npos;) {
    out.text(cell.substr(0, quote + 1));
    out.text("\"");
    cell.remove_prefix(quote + 1);
  }
  out.text(cell);
  out.text("\"");
}

}  // namespace vantorel::table

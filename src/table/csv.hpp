// CSV as RFC 4180 has it, and as spreadsheets write it: cells separated by
// a comma, a semicolon or a tab, double-quoted where they hold the
// separator, quotes or line breaks ("" inside quotes is one quote), lines
// ending in LF, CRLF or a lone CR.  Read a record at a time, in memory that
// does not grow with the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/buffered_input.hpp"
#include "text/diagnostics.hpp"
#include "text/result.hpp"
#include "text/streams.hpp"
#include "text/writer.hpp"

namespace vantorel::table {

struct CsvRecord {
  std::size_t line;  // the line the record starts on, from 1
  std::vector<std::string> cells;
};

class CsvReader {
 public:
  // The most bytes in one cell and the most cells in one record.
  static constexpr std::size_t kMaxCellBytes = 4096;
  static constexpr std::size_t kMaxCells = 64;

  // The separator is the first comma, semicolon or tab outside quotes in
  // the first record (a comma when it has none).
  explicit CsvReader(text::InputSource& source) : input_(source) {}
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // The next record, or none at the end of the input; or why the input is
  // malformed or cannot be read (the error's own text, at line 0), which
  // every later call gives again.  A UTF-8 byte order mark at the start is
  // passed over, and so are lines whose cells are all empty or blank.
  text::Result<std::optional<CsvRecord>> next();
  // The same into `record`, whose room is kept for the cells from one
  // record to the next: true when a record was read, false at the end.
  text::Result<bool> next(CsvRecord& record);

  // The cells' separator: ',', ';' or '\t'; 0 until the first record is read.
  char delimiter() const { return delimiter_; }

 private:
  bool read(CsvRecord& record);
  int peek() { return input_.peek(); }
  char take() { return input_.take(); }
  std::nullopt_t fail(std::size_t line, std::string message);

  // How a cell ended: before another cell, at the end of its record, or
  // in an error.
  enum class CellEnd { cell, record, failed };
  bool readRecord(CsvRecord& record);
  CellEnd quotedCell(std::string& cell);
  CellEnd plainCell(std::size_t recordLine, std::string& cell);
  CellEnd afterClosingQuote();
  // Whether `c` separates cells; in the first record the first separator
  // seen becomes the table's.
  bool separates(char c);
  // Takes a line end: LF, CRLF or a lone CR.
  void takeLineEnd();

  text::BufferedInput input_;
  std::optional<text::Failure> error_;
  bool started_ = false;
  char delimiter_ = 0;
  bool quoted_ = false;  // the record being read has a quoted cell
  std::size_t line_ = 1;
  std::size_t widest_ = 0;  // the most cells in a record so far
};

// A header cell as a column name: without the blanks around it, in lower
// case (ASCII letters only).
std::string headerName(std::string_view cell);

// Why a record does not fit its table: "5 cells, but the header names 4
// columns".
std::string cellCountProblem(std::size_t cells, std::size_t columns);

// Writes one cell, quoted when it must be (a comma, a quote, a line break,
// or blanks at either end).
void writeCsvCell(text::Writer& out, std::string_view cell);

}  // namespace vantorel::table

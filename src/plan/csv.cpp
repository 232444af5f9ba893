/*
 * Reads CSV text one record at a time, matches a header's cells to known column names, and writes
 * single cells with the quoting that reading undoes. The reader steps through the input with
 * peek() and take(), counts in line_ the newlines it consumes, and keeps the first error in
 * error_. next() returns nothing both at the end of the input and on an error, so a caller has to
 * ask error() and readError() which it was. The functions after it keep no state.
 */
#include "plan/csv.hpp"

#include <algorithm>

#include "text/quote.hpp"

namespace vantorel::plan {

std::nullopt_t CsvReader::fail(std::size_t line, std::string message) {
  error_ = CsvError{line, std::move(message)};
  return std::nullopt;
}

std::optional<CsvRecord> CsvReader::next() {
  // An error is final: the input then stands in the middle of a record, and reading on would give
  // cells cut at the wrong places.
  if (error_) return std::nullopt;
  if (!started_) {
    started_ = true;
    // Left in, these bytes would become part of the first header cell, whose name would then match
    // no known column.
    static constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    for (const unsigned char byte : kByteOrderMark) {
      if (peek() != byte) break;
      take();
    }
  }
  for (;;) {
    if (peek() < 0) return std::nullopt;
    CsvRecord record{line_, {std::string()}};
    bool quotedCell = false;  // the current cell began with a quote
    bool anyQuoted = false;
    for (;;) {
      int c = peek();
      std::string& cell = record.cells.back();
      if (c == '"' && cell.empty() && !quotedCell) {
        // A quoted cell, to its closing quote.
        quotedCell = anyQuoted = true;
        // line_ moves on with each newline inside the quotes, so the line where the cell opened is
        // kept for the messages.
        const std::size_t opened = line_;
        take();
        for (;;) {
          c = peek();
          if (c < 0) return fail(opened, "a quoted cell is not closed");
          take();
          if (c == '"') {
            // Two quotes in a row stand for one, which is added below; a quote followed by
            // anything else closes the cell. So "a""b" gives a"b.
            if (peek() != '"') break;
            take();
          } else if (c == '\n') {
            ++line_;
          }
          if (cell.size() == kMaxCellBytes) {
            return fail(opened, "a cell is longer than 4096 bytes");
          }
          cell += static_cast<char>(c);
        }
        c = peek();
        // A CR is accepted here only before a newline or at the end of the input.
        if (c == '\r') {
          take();
          c = peek();
          if (c != '\n' && c >= 0) {
            return fail(line_, "text after a quoted cell's closing quote");
          }
        }
        if (c >= 0 && c != ',' && c != '\n') {
          return fail(line_, "text after a quoted cell's closing quote");
        }
        continue;
      }
      // The end of the input closes a record as a newline does, so a last line without a newline
      // still counts.
      if (c < 0 || c == '\n') {
        if (c == '\n') {
          take();
          ++line_;
        }
        // The CR of a CRLF line end is no part of an unquoted cell; one inside quotes is content
        // and stays.
        if (!quotedCell && !cell.empty() && cell.back() == '\r') cell.pop_back();
        break;
      }
      take();
      if (c == ',') {
        if (record.cells.size() == kMaxCells) {
          return fail(record.line, "a line has more than 64 cells");
        }
        // The new cell exists before its first byte is read, so a line that ends in a comma has an
        // empty last cell.
        record.cells.emplace_back();
        quotedCell = false;
        continue;
      }
      if (quotedCell) {
        return fail(line_, "text after a quoted cell's closing quote");
      }
      // This byte and the rest of the cell that is already buffered, at once.
      const std::string_view rest = input_.pending();
      std::size_t n = 0;
      while (n < rest.size() && rest[n] != ',' && rest[n] != '\n') ++n;
      // The 1 is c, which is taken but not yet added. The limit is tested before the cell grows.
      if (cell.size() + 1 + n > kMaxCellBytes) {
        return fail(record.line, "a cell is longer than 4096 bytes");
      }
      cell += static_cast<char>(c);
      cell.append(rest.data(), n);
      input_.skip(n);
    }
    const std::string& only = record.cells.front();
    // A line of blanks is skipped, though line_ has counted it. A line holding just "" is a record
    // with one empty cell, which is why anyQuoted outlives the cell it was set for.
    const bool blankLine = record.cells.size() == 1 && !anyQuoted &&
                           only.find_first_not_of(" \t\r") == std::string::npos;
    if (!blankLine) return record;
  }
}

std::string_view trimmedCell(std::string_view cell) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
  return cell;
}

std::string headerName(std::string_view cell) {
  std::string name(trimmedCell(cell));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// Gives for each known name the index of its header cell: with name and tc known, the header
// "TC,Name" gives 1 and 0. When problem is set the indexes are incomplete and must not be used.
// The known names have to be lower case, as headerName() lowers the cell's.
HeaderColumns findColumns(const CsvRecord& header, std::span<const std::string_view> known) {
  HeaderColumns columns{std::vector<std::optional<std::size_t>>(known.size()), {}};
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string name = headerName(header.cells[i]);
    const auto found = std::find(known.begin(), known.end(), name);
    if (found == known.end()) {
      std::string list;
      for (std::size_t k = 0; k < known.size(); ++k) {
        list += k == 0 ? "" : ", ";
        list += known[k];
      }
      columns.problem =
          "unknown column " + text::quoted(header.cells[i]) + "; the known columns are " + list;
      return columns;
    }
    auto& slot = columns.at[static_cast<std::size_t>(found - known.begin())];
    if (slot) {
      columns.problem = "column \"" + name + "\" is given twice";
      return columns;
    }
    slot = i;
  }
  return columns;
}

void writeCsvCell(text::Writer& out, std::string_view cell) {
  bool mustQuote = !cell.empty() && (cell.front() == ' ' || cell.front() == '\t' ||
                                     cell.back() == ' ' || cell.back() == '\t');
  for (const char c : cell) mustQuote = mustQuote || c == ',' || c == '"' || c == '\r' || c == '\n';
  if (!mustQuote) return out.text(cell);
  out.text("\"");
  // Each pass writes the text up to and including a quote, then a second quote, and drops that
  // part from the view; what follows the last quote is written after the loop.
  for (std::size_t quote; (quote = cell.find('"')) != std::string_view::npos;) {
    out.text(cell.substr(0, quote + 1));
    out.text("\"");
    cell.remove_prefix(quote + 1);
  }
  out.text(cell);
  out.text("\"");
}

}  // namespace vantorel::plan

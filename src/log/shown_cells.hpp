// A row of a printed log as text, each cell made once for the text log and
// the card: the shown figures (shown_figures) written as shown_text writes
// them, the names made printable.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_columns.hpp"
#include "log/log_format.hpp"
#include "log/nav_log.hpp"
#include "log/shown_figures.hpp"
#include "log/shown_text.hpp"

namespace vantorel::log {

struct ShownCells {
  std::array<std::string, kLogColumns> cells;  // by LogColumn; the boxes to write in empty
  std::string mark;  // "CANNOT BE FLOWN", "BELOW RESERVE", "OUT OF FUEL", or empty

  const std::string& operator[](LogColumn column) const {
    return cells[static_cast<std::size_t>(column)];
  }
  std::string& operator[](LogColumn column) { return cells[static_cast<std::size_t>(column)]; }
};

// A leg's cells, from its shown figures, its names and notes printable
// with their format characters as `format` says.  A time that cannot be
// known is "--:--"; the ETA is empty without a departure (unless the
// running time is unknown too).
ShownCells shownCells(const LogRow& row, const ShownRow& shown, const LogLayout& layout,
                      FormatCharacters format);

// The totals' cells: the checkpoint TOTAL, DIST and FLOWN the distance,
// ETE and TIME the time en route, the final ETA, the fuel the legs' shown
// fuel added up, what is left and what is used.
ShownCells shownTotalCells(const LogTotal& total, const LogLayout& layout);

// The layout an alternate's rows are shown in: the log's, without a
// departure time and with the fuel on board the route leaves at the
// destination.
LogLayout alternateLayout(const LogLayout& layout, const AlternateLog& alternate);

// Where the table carries the column `name`, among its carried columns;
// none where it does not.
std::optional<std::size_t> carriedAt(const std::vector<std::string>& carried,
                                     std::string_view name);

// The terrain's columns vantorel-legs --terrain adds, and the headings
// the printed logs give them: TERR (terrain_ft), SAFE (safe_ft) and CLR
// (clearance_ft); empty for any other column.
inline constexpr std::string_view kTerrainNames[] = {"terrain_ft", "safe_ft", "clearance_ft"};
std::string_view terrainHeading(std::string_view name);

// A row's terrain_ft as the printed logs show it: "\u22651401" where
// its terrain_partial cell marks it a lower bound.
std::string shownTerrain(std::string_view terrain, std::string_view partial);

}  // namespace vantorel::log

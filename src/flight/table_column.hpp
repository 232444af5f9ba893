// A column the leg table gains beyond the rows' own, and how a number is
// written in its cells.
#pragma once

#include <string>
#include <vector>

#include "text/number_format.hpp"

namespace vantorel::flight {

// A column's name as the table's reader knows it (a speed's unit in it,
// "tas_kt"), and its cell: one for every row, or each row's own.
struct TableColumn {
  std::string name;
  std::string cell;
  std::vector<std::string> perLeg = {};  // each row's own cell, when not empty
};

// A number as a cell: the shortest text that reads back as the same
// double; never "-0".
inline std::string numberCell(double v) { return std::string(text::shortest(v + 0.0).view()); }

}  // namespace vantorel::flight

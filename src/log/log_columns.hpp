// The columns of a printed log, the text log's and the card's: their
// names, as the card heads them and --columns takes them.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantorel::log {

enum class LogColumn {
  leg,
  checkpoint,  // where the leg starts and ends; the text log's NAME is the end's name
  name,
  phase,
  alt,
  oat,
  tc,
  tas,
  wind,
  wca,
  th,
  var,
  mh,
  dev,
  ch,
  dist,
  flown,  // the distance flown so far
  gs,
  ete,
  time,  // the running time
  eta,
  fuel,
  left,        // fuel left, with fuel on board
  used,        // fuel used so far
  ate,         // blank, to write in: the actual time en route,
  ata,         // the actual time of arrival,
  actualFuel,  // and the fuel actually left
  notes,
};
inline constexpr std::size_t kLogColumns = static_cast<std::size_t>(LogColumn::notes) + 1;

}  // namespace vantorel::log

// The places along a row that what lies beneath and around it is found
// at: its ends and points between, a mile apart or less; and how the
// notes about rows name them and their distances and heights.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rows/route_row.hpp"

namespace vantorel::flight {

// How many equal pieces a row of `metres` is cut into: a mile long or
// less, one at least.
std::size_t rowPieces(double metres);

// A distance along a row, `metres`, as its notes and cells say it: nm to
// a tenth ("12.3").
std::string alongText(double metres);

// How the notes name a row: "row 2 (TOC to NORTH)", `k` from 0.
std::string rowName(std::size_t k, const rows::RouteRow& row);

// The ends of `row`'s pieces along `path`, its start and end included.
std::vector<nav::GeoPoint> rowPlaces(const rows::RouteRow& row, nav::LegPath path);

}  // namespace vantorel::flight

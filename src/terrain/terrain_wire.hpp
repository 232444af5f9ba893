// What vantorel-legs asks of its terrain reader and what it answers, as
// the text that goes between the two processes: numbers in their
// shortest exact form, so both ways are exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::terrain {

// The rows of a table, each as the places along its path (its ends
// included, a mile or less apart), and the corridor's half width.
struct TerrainRequest {
  double halfWidthMetres;
  std::vector<std::vector<nav::GeoPoint>> rows;
};

// For one piece of a row (between two of its places): the highest terrain
// within the corridor, and the highest and lowest under the track itself,
// metres above sea level; empty where the data does not say (a missing
// tile, a void).  A corridor with voids but no tile missing gives the
// highest it knows, `corridorPartial`: the terrain is at least that.
struct PieceHeights {
  std::optional<double> corridor, track, trackLowest;
  bool corridorPartial = false;
};

// A file named as an SRTM tile whose size is no tile's: it is not read.
struct Misfit {
  std::string name;  // "N47E008.hgt", as in the folder
  std::uintmax_t bytes;
};

// The part of a 1° cell of `missing` that no tile covers, where tiles
// cover the rest of what the corridors need of it: degrees, its bounds.
struct Uncovered {
  std::string cell;
  double west, south, east, north;
};

struct TerrainAnswer {
  std::vector<std::vector<PieceHeights>> rows;  // a row's pieces, one fewer than its places
  std::vector<std::string> missing;             // the 1° cells no tile covers ("N47E008")
  std::vector<std::string> voids;               // the 1° cells whose tile has voids there
  std::vector<Misfit> misfits;                  // under the route, in no cell of `missing`
  std::vector<Uncovered> uncovered = {};        // of cells in `missing` that tiles cover in part
};

std::string requestText(const TerrainRequest& request);
std::optional<TerrainRequest> requestOf(std::string_view text);

std::string answerText(const TerrainAnswer& answer);
std::optional<TerrainAnswer> answerOf(std::string_view text);

// The name of the 1° cell whose south-west corner is at whole degrees
// (latitude, longitude), as SRTM names its tiles: "N47E008", "S01W180".
std::string cellName(int latitude, int longitude);

}  // namespace vantorel::terrain

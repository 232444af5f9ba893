/*
 * Turns a terrain request and its answer into lines of text and back. A line opens with a word for
 * its kind and its values follow, so writer and reader must agree on their order and count. Both
 * readers give eachLine a lambda that fills the result line by line; one refused line makes the
 * whole message come back empty, so a caller never sees half of one.
 */
#include "terrain/terrain_wire.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "text/decimal.hpp"
#include "text/number_format.hpp"

namespace vantorel::terrain {
namespace {

// The blank goes in front, so a line gets none at its end.
void number(std::string& out, double value) {
  out += ' ';
  out += text::shortest(value).view();
}

// The line's words, split at single blanks.
std::vector<std::string_view> words(std::string_view line) {
  // The words are views into the line and last only as long as its text. Two blanks in a row give
  // an empty word, which upsets the counts the readers check.
  std::vector<std::string_view> found;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    found.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return found;
}

// Each line of `text`, given to `take` until it returns false.
template <typename Take>
bool eachLine(std::string_view text, Take take) {
  // Empty text passes without a call of `take`, so each reader checks afterwards that what it
  // needs has come.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // the last line is whole
    if (!take(words(text.substr(0, end)))) return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace

std::string requestText(const TerrainRequest& request) {
  std::string out = "corridor";
  number(out, request.halfWidthMetres);
  out += '\n';
  for (const auto& row : request.rows) {
    out += "row";
    for (const nav::GeoPoint& p : row) {
      number(out, p.latitude);
      number(out, p.longitude);
    }
    out += '\n';
  }
  return out;
}

std::optional<TerrainRequest> requestOf(std::string_view text) {
  // A half width of -1 means no corridor line has come: negative widths are refused below, so the
  // final check catches only a missing line.
  TerrainRequest request{-1, {}};
  const bool read = eachLine(text, [&](const std::vector<std::string_view>& w) {
    if (w.size() == 2 && w[0] == "corridor") {
      const auto width = text::finiteNumber(w[1]);
      if (!width || *width < 0) return false;
      request.halfWidthMetres = *width;
      return true;
    }
    // The word and two numbers for each place make an odd count; 5 is the least, for the two ends
    // of one piece.
    if (w.empty() || w[0] != "row" || w.size() % 2 != 1 || w.size() < 5) return false;
    std::vector<nav::GeoPoint>& row = request.rows.emplace_back();
    for (std::size_t k = 1; k + 1 < w.size(); k += 2) {
      const auto latitude = text::finiteNumber(w[k]), longitude = text::finiteNumber(w[k + 1]);
      // Longitude may run a full turn past 180 either way, so a path over the date line can go
      // from 179 to 181.
      if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -540 ||
          *longitude > 540) {
        return false;
      }
      row.push_back({*latitude, *longitude});
    }
    return true;
  });
  if (!read || request.halfWidthMetres < 0) return std::nullopt;
  return request;
}

std::string answerText(const TerrainAnswer& answer) {
  std::string out;
  const auto height = [&](const std::optional<double>& metres) {
    if (metres) return number(out, *metres);
    out += " -";
  };
  for (const auto& row : answer.rows) {
    out += "row";
    // A piece is three words, "-" for an unknown height: a partial corridor of 2500 with no track
    // heights gives ">2500 - -".
    for (const PieceHeights& piece : row) {
      // A lower bound is written ">METRES".
      if (piece.corridor && piece.corridorPartial) {
        out += " >";
        out += text::shortest(*piece.corridor).view();
      } else {
        height(piece.corridor);
      }
      height(piece.track);
      height(piece.trackLowest);
    }
    out += '\n';
  }
  for (const std::string& cell : answer.missing) out += "missing " + cell + "\n";
  for (const std::string& cell : answer.voids) out += "void " + cell + "\n";
  // The name must hold no blank, as answerOf expects exactly three words here.
  for (const Misfit& misfit : answer.misfits) {
    out += "misfit " + misfit.name + " " + std::to_string(misfit.bytes) + "\n";
  }
  for (const Uncovered& part : answer.uncovered) {
    out += "uncovered " + part.cell;
    for (const double degrees : {part.west, part.south, part.east, part.north}) {
      number(out, degrees);
    }
    out += '\n';
  }
  out += "end\n";
  return out;
}

std::optional<TerrainAnswer> answerOf(std::string_view text) {
  TerrainAnswer answer;
  bool ended = false;
  const bool read = eachLine(text, [&](const std::vector<std::string_view>& w) {
    if (ended || w.empty()) return false;
    // The assignment is intended: it accepts this line and makes any later one fail. An answer cut
    // short lacks the mark and is refused.
    if (w[0] == "end" && w.size() == 1) return ended = true;
    if (w.size() == 2 && (w[0] == "missing" || w[0] == "void")) {
      (w[0] == "missing" ? answer.missing : answer.voids).emplace_back(w[1]);
      return true;
    }
    if (w.size() == 6 && w[0] == "uncovered") {
      Uncovered part{std::string(w[1]), 0, 0, 0, 0};
      // The same order as answerText writes.
      double* bounds[] = {&part.west, &part.south, &part.east, &part.north};
      for (std::size_t k = 0; k < 4; ++k) {
        const auto degrees = text::finiteNumber(w[k + 2]);
        if (!degrees || *degrees < -540 || *degrees > 540) return false;
        *bounds[k] = *degrees;
      }
      answer.uncovered.push_back(std::move(part));
      return true;
    }
    if (w.size() == 3 && w[0] == "misfit") {
      const auto bytes = text::finiteNumber(w[2]);
      // The upper bound keeps the cast within 64 bits.
      if (!bytes || *bytes < 0 || *bytes > 1e18) return false;
      answer.misfits.push_back({std::string(w[1]), static_cast<std::uintmax_t>(*bytes)});
      return true;
    }
    // Seven words are two pieces; "row" alone is a row with none.
    if (w[0] != "row" || w.size() % 3 != 1) return false;
    std::vector<PieceHeights>& row = answer.rows.emplace_back();
    for (std::size_t k = 1; k + 2 < w.size(); k += 3) {
      PieceHeights& piece = row.emplace_back();
      for (auto [word, into] : {std::pair{w[k], &piece.corridor},
                                {w[k + 1], &piece.track},
                                {w[k + 2], &piece.trackLowest}}) {
        // Only a lone "-" is an unknown height; "-12" goes on to be read as a number.
        if (word == "-") continue;
        if (into == &piece.corridor && word.starts_with('>')) {
          piece.corridorPartial = true;
          word.remove_prefix(1);
        }
        const auto metres = text::finiteNumber(word);
        if (!metres) return false;
        *into = *metres;
      }
    }
    return true;
  });
  if (!read || !ended) return std::nullopt;
  return answer;
}

std::string cellName(int latitude, int longitude) {
  // Clamping comes before std::abs, which overflows on the lowest int, and keeps the name to seven
  // characters. Longitude is not wrapped: 181 gives E180.
  latitude = std::clamp(latitude, -90, 90);
  longitude = std::clamp(longitude, -180, 180);
  char name[32];
  std::snprintf(name, sizeof name, "%c%02d%c%03d", latitude < 0 ? 'S' : 'N', std::abs(latitude),
                longitude < 0 ? 'W' : 'E', std::abs(longitude));
  return name;
}

}  // namespace vantorel::terrain

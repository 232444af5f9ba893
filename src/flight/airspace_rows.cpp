#include "flight/airspace_rows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "flight/row_places.hpp"
#include "platform/fd_streams.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/utf8.hpp"

namespace vantorel::flight {
namespace {

constexpr std::size_t kMaxAirspaceBytes = std::size_t{256} << 20;
constexpr double kMetresPerNm = 1852;
constexpr double kNone = std::numeric_limits<double>::infinity();

// A limit's feet above the sea for the comparison, the floor's and the
// ceiling's: the ground is the sea's, above the ground the sea's for a
// floor and none for a ceiling.
double floorFeet(const airspace::Limit& limit) {
  using Kind = airspace::Limit::Kind;
  switch (limit.kind) {
    case Kind::ground:
    case Kind::unlimited:
      return -kNone;
    default:
      return limit.feet;
  }
}
double ceilingFeet(const airspace::Limit& limit) {
  using Kind = airspace::Limit::Kind;
  switch (limit.kind) {
    case Kind::unlimited:
    case Kind::agl:
      return kNone;
    default:
      return limit.feet;
  }
}

std::string nmText(double metres) {
  return std::string(text::fixed(static_cast<float>(metres / kMetresPerNm), 1).view());
}

}  // namespace

text::Result<AirspaceColumns> airspaceColumns(const AirspaceRequest& request,
                                              const std::vector<profile::RouteRow>& rows,
                                              const std::vector<PlannedFeet>& planned) {
  const text::WholeInput whole = platform::readNamedFile(request.file, kMaxAirspaceBytes);
  if (whole.error != 0) return text::Failure{text::inputFailure(request.file, whole.error)};
  if (whole.tooLarge) {
    return text::Failure{request.file + ": larger than 256 MiB, too large for an airspace file"};
  }
  const std::string_view bytes = text::withoutByteOrderMark(whole.bytes);
  const std::string utf8 = text::isUtf8(bytes) ? std::string(bytes) : text::fromWindows1252(bytes);
  const airspace::OpenAirFile file = airspace::readOpenAir(utf8);

  AirspaceColumns made{{"airspace", "", std::vector<std::string>(rows.size())}, {}};
  for (const std::string& note : file.notes) made.notes.push_back(request.file + ": " + note);
  if (file.airspaces.empty()) {
    made.notes.push_back(request.file + ": no airspace in it could be read");
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const profile::RouteRow& row = rows[k];
    const std::vector<nav::GeoPoint> places = rowPlaces(row, request.path);
    std::string& cell = made.column.perLeg[k];
    for (const airspace::Airspace& space : file.airspaces) {
      for (const airspace::Stretch& stretch :
           airspace::stretchesInside(space.polygon, places, row.metres)) {
        double enter = stretch.enter, leave = stretch.leave;
        if (planned[k] && row.metres > 0) {
          // Where along the stretch the altitude, linear along the row, is
          // within the limits.
          const double start = planned[k]->first, end = planned[k]->second;
          const double slope = (end - start) / row.metres;
          const double low = floorFeet(space.lower), high = ceilingFeet(space.upper);
          const auto clip = [&](double bound, bool above) {
            // Keeps where start + slope * d >= bound (above) or <= bound.
            if (slope == 0) {
              if (above ? start < bound : start > bound) leave = enter - 1;
              return;
            }
            const double at = (bound - start) / slope;
            if ((slope > 0) == above)
              enter = std::max(enter, at);
            else
              leave = std::min(leave, at);
          };
          if (low > -kNone) clip(low, true);
          if (high < kNone) clip(high, false);
          if (!(leave > enter)) continue;
        }
        if (!cell.empty()) cell += "; ";
        cell += space.kind + " " + space.name + " (" + space.lower.text + "-" + space.upper.text +
                ", " + nmText(enter) + "-" + nmText(leave) + " nm)";
      }
    }
  }
  return made;
}

}  // namespace vantorel::flight

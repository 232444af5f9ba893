// Magnetic variation from the World Magnetic Model 2025, evaluated with
// GeographicLib's MagneticModel from its data files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"
#include "text/diagnostics.hpp"

namespace GeographicLib {
class MagneticModel;
}

namespace vantorel::magnetic {

// The model's name, as its data files are named: wmm2025.wmm and
// wmm2025.wmm.cof.
inline constexpr std::string_view kMagneticModel = "wmm2025";
// Below this horizontal field (nT) the model's declination is unreliable:
// the model's blackout zone near the magnetic poles.
inline constexpr double kBlackoutNanotesla = 2000;

struct MagneticField {
  double declination;  // degrees, east positive: true = magnetic + declination
  double horizontal;   // the horizontal intensity, nT
};

class MagneticVariation {
 public:
  // The model from the first of `directories` that holds its data files,
  // or a line saying where it was looked for and why it could not be read.
  static text::Result<MagneticVariation> load(const std::vector<std::string>& directories);

  // The span of fractional years the model is valid for, [minTime, maxTime).
  double minTime() const;
  double maxTime() const;
  // The field at a fractional year, a place and a height above the
  // ellipsoid in metres.
  MagneticField at(double year, nav::GeoPoint place, double metres) const;

 private:
  explicit MagneticVariation(std::shared_ptr<const GeographicLib::MagneticModel> model)
      : model_(std::move(model)) {}
  std::shared_ptr<const GeographicLib::MagneticModel> model_;
};

// Where the data is looked for, in order: $VANTOREL_MAGNETIC_PATH,
// `executableDirectory`/../share/vantorel/magnetic, and
// $GEOGRAPHICLIB_MAGNETIC_PATH (unset variables are left out).
std::vector<std::string> magneticDataDirectories(const std::string& executableDirectory);

// A declination as a variation cell: degrees rounded to one decimal, a half
// away from zero, then E or W ("13.2E", "4.0W"; zero is "0.0E").
std::string variationCell(double degrees);

}  // namespace vantorel::magnetic

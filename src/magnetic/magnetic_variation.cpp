/*
 * Finds the World Magnetic Model's files, evaluates the field from them and formats a declination
 * as a table cell. magneticDataDirectories builds the search list in order of preference, load
 * takes the first directory that holds both files, and the loaded model then answers at, minTime
 * and maxTime. Copies of a MagneticVariation share that one read-only model.
 */
#include "magnetic/magnetic_variation.hpp"

#include <GeographicLib/MagneticModel.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vantorel::magnetic {
namespace {

// Both files are required, so a directory with just one is passed over. The error_code overloads
// turn a failed lookup into false where the plain ones would throw.
bool holdsModel(const std::string& directory) {
  std::error_code error;
  const std::filesystem::path base =
      std::filesystem::path(directory) / (std::string(kMagneticModel) + ".wmm");
  return std::filesystem::is_regular_file(base, error) &&
         std::filesystem::is_regular_file(base.string() + ".cof", error);
}

}  // namespace

std::vector<std::string> magneticDataDirectories(const std::string& executableDirectory) {
  std::vector<std::string> directories;
  // The second test also leaves out a variable that is set but empty.
  if (const char* given = std::getenv("VANTOREL_MAGNETIC_PATH"); given != nullptr && *given) {
    directories.emplace_back(given);
  }
  if (!executableDirectory.empty()) {
    directories.push_back(executableDirectory + "/../share/vantorel/magnetic");
  }
  if (const char* given = std::getenv("GEOGRAPHICLIB_MAGNETIC_PATH"); given != nullptr && *given) {
    directories.emplace_back(given);
  }
  return directories;
}

text::Result<MagneticVariation> MagneticVariation::load(
    const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    if (!holdsModel(directory)) continue;
    // Once a directory holds both files, a failure to read them ends the search. Later directories
    // are not tried, so a damaged copy is reported and not hidden by another.
    try {
      return MagneticVariation(std::make_shared<const GeographicLib::MagneticModel>(
          std::string(kMagneticModel), directory));
    } catch (const std::exception& e) {
      return text::Failure{std::string("the World Magnetic Model in ") + directory +
                           " cannot be read: " + e.what()};
    }
  }
  std::string places;
  for (const std::string& directory : directories) {
    places.append(places.empty() ? "" : ", ").append(directory);
  }
  return text::Failure{std::string("the World Magnetic Model's data (")
                           .append(kMagneticModel)
                           .append(".wmm and .wmm.cof) is not in ")
                           .append(places.empty() ? "any place named" : places)
                           .append("; set VANTOREL_MAGNETIC_PATH to its directory")};
}

double MagneticVariation::minTime() const { return model_->MinTime(); }
double MagneticVariation::maxTime() const { return model_->MaxTime(); }

MagneticField MagneticVariation::at(double year, nav::GeoPoint place, double metres) const {
  // The model writes these through references in this order: east, north, up.
  double east = 0, north = 0, up = 0;
  (*model_)(year, place.latitude, place.longitude, metres, east, north, up);
  double horizontal = 0, total = 0, declination = 0, inclination = 0;
  GeographicLib::MagneticModel::FieldComponents(east, north, up, horizontal, total, declination,
                                                inclination);
  return {declination, horizontal};
}

std::string variationCell(double degrees) {
  const double tenths = std::round(std::fabs(degrees) * 10);  // a half away from zero
  // The side is judged after rounding, so -0.04 has 0 tenths and gives 0.0E, while -3.96 has 40
  // and gives 4.0W.
  const bool west = degrees < 0 && tenths != 0;
  const auto whole = static_cast<long long>(tenths / 10);
  // Splitting the rounded tenths carries into the whole degrees: 9.96 becomes 100 tenths, then 10
  // and 0.
  const auto tenth = static_cast<int>(tenths - static_cast<double>(whole) * 10);
  std::string text = std::to_string(whole);
  text.append(1, '.').append(1, static_cast<char>('0' + tenth)).append(west ? "W" : "E");
  return text;
}

}  // namespace vantorel::magnetic

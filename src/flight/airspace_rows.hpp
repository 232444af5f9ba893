// The airspace each row crosses: from an OpenAir file, the airspaces whose
// shape the row's path enters and whose vertical limits hold its planned
// altitude where it does, with where along the row it enters and leaves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "airspace/openair.hpp"
#include "flight/table_column.hpp"
#include "flight/terrain_rows.hpp"
#include "rows/route_row.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// --airspace's files and folders, in order, the rows' path, and each
// row's MORA where the navigation data gives one (feet: no ground under
// the row is higher).
struct AirspaceRequest {
  std::vector<std::string> given;
  nav::LegPath path;
  std::vector<std::optional<double>> moraFeet = {};
};

struct AirspaceColumns {
  TableColumn column;  // "airspace": each row's, "; " between airspaces
  std::vector<std::string> notes;
};

// The airspaces of the files --airspace gives: each file, or each file of
// a folder ending .txt, .air or .openair (in any case), in name order,
// with a note naming the folder's others; an airspace a file before gave
// already (its class, name, limits and shape the same) is taken once,
// with a note.  Notes name each file's lines that cannot be read.  Or why
// a file or folder cannot be read at all.
struct AirspaceFiles {
  std::vector<airspace::Airspace> airspaces;
  std::vector<std::string> notes;
};
text::Result<AirspaceFiles> readAirspaceFiles(const std::vector<std::string>& given);

// Each row's airspace cell: "CLASS NAME (LOWER-UPPER, A-B nm)" for each
// airspace it is in from A to B nm along it, at its planned altitude
// (`planned`; without one, wherever the path is inside the shape), with
// AA's activation times ("..., active TEXT, A-B nm") where the file gives
// them.  A limit above the ground is taken from `ground` (each row's
// pieces', as terrainColumns gives them) where it says: a floor from the
// lowest ground under the piece, a ceiling from the highest.  Without it,
// the ground is no lower than the sea and no higher than the row's MORA
// (else the highest ground on Earth, 29,032 ft): an airspace is in the
// cell where the row is in it whatever the ground, left out where it
// cannot be, and where that stays undecided written "..., not placed,
// A-B nm)", with one note that --terrain places them.
text::Result<AirspaceColumns> airspaceColumns(
    const AirspaceRequest& request, const std::vector<rows::RouteRow>& rows,
    const std::vector<PlannedFeet>& planned,
    const std::vector<std::vector<GroundFeet>>* ground = nullptr);

}  // namespace vantorel::flight

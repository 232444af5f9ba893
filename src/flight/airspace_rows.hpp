// The airspace each row crosses: from an OpenAir file, the airspaces whose
// shape the row's path enters and whose vertical limits hold its planned
// altitude where it does, with where along the row it enters and leaves.
#pragma once

#include <string>
#include <vector>

#include "flight/table_column.hpp"
#include "flight/terrain_rows.hpp"
#include "rows/route_row.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

struct AirspaceRequest {
  std::string file;  // --airspace
  nav::LegPath path;
};

struct AirspaceColumns {
  TableColumn column;  // "airspace": each row's, "; " between airspaces
  std::vector<std::string> notes;
};

// Each row's airspace cell: "CLASS NAME (LOWER-UPPER, A-B nm)" for each
// airspace it is in from A to B nm along it, at its planned altitude
// (`planned`; without one, wherever the path is inside the shape).  A
// limit above the ground is taken from `ground` (each row's pieces', as
// terrainColumns gives them) where it says: a floor from the lowest ground
// under the piece, a ceiling from the highest.  Without it, a floor above
// the ground is taken from the sea and a ceiling above the ground as none,
// so that no airspace the row may be in is left out.  Notes name the
// file's lines that cannot be read; or why the file cannot be read at all.
text::Result<AirspaceColumns> airspaceColumns(
    const AirspaceRequest& request, const std::vector<rows::RouteRow>& rows,
    const std::vector<PlannedFeet>& planned,
    const std::vector<std::vector<GroundFeet>>* ground = nullptr);

}  // namespace vantorel::flight

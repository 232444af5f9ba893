// The navigation data a route names, read from its files: each file read
// once from end to end, the airways first, so that their points are
// wanted from the fix and navaid files.
#pragma once

#include "navdata/data_folder.hpp"
#include "navdata/route_resolver.hpp"
#include "navdata/wanted.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navdata {

// What `wanted` asks of the files; a file that cannot be read, or is not
// navigation data of its kind, fails naming it (and the line).
text::Result<FoundData> readNavigationData(const DataFiles& files, Wanted& wanted);

}  // namespace vantorel::navdata

// What a named point of a route is, as the navigation data and the plans
// say it: the one word both the route files and the data use.
#pragma once

namespace vantorel::nav {

enum class PointKind { airport, fix, ndb, vor, dme };

}  // namespace vantorel::nav

// The profile picture drawn with cairo and pango: on the card's page, or
// alone as a PNG.
#pragma once

#include <cairo.h>

#include <string>

#include "navlog/pango_pen.hpp"
#include "navlog/profile_scene.hpp"
#include "text/result.hpp"

namespace vantorel::navlog {

// Draws `scene` with its top left corner at (x, y), in points.
void drawScene(cairo_t* cr, Pen& pen, const Scene& scene, double x, double y);

// `scene` as a PNG on white, `scale` pixels a point; or why it could not
// be drawn.
text::Result<std::string> pngOf(const Scene& scene, double scale);

}  // namespace vantorel::navlog

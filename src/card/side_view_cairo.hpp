// The side view drawn with cairo and pango: on the card's page, or
// alone as a PNG.
#pragma once

#include <cairo.h>

#include <string>

#include "card/pango_pen.hpp"
#include "sideview/scene.hpp"
#include "text/result.hpp"

namespace vantorel::card {

// Draws `scene` with its top left corner at (x, y), in points.
void drawScene(cairo_t* cr, Pen& pen, const sideview::Scene& scene, double x, double y);

// A text's width as pango draws it in the card's typeface, for a scene
// laid out before it is drawn.
sideview::TextWidth pangoTextWidth();

// `scene` as a PNG on white, `scale` pixels a point; or why it could not
// be drawn.
text::Result<std::string> pngOf(const sideview::Scene& scene, double scale);

}  // namespace vantorel::card

/*
 * Paints a laid-out scene on a cairo context and can also turn one into a PNG. Shapes are painted
 * in list order, each filled or hatched and then stroked, and the texts go on top. pngOf prepares
 * a white, scaled image and hands it to drawScene; pangoTextWidth measures with the same Pen calls
 * that drawScene makes, so a layout can be based on the widths drawn.
 */
#include "card/side_view_cairo.hpp"

#include <cmath>
#include <memory>
#include <numbers>

namespace vantorel::card {

void drawScene(cairo_t* cr, Pen& pen, const sideview::Scene& scene, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const sideview::SceneShape& shape : scene.shapes) {
    if (shape.points.empty()) continue;
    cairo_new_path(cr);
    for (const auto& [px, py] : shape.points) cairo_line_to(cr, px, py);
    if (shape.closed) cairo_close_path(cr);
    if (shape.fill && shape.hatched) {
      // Diagonal lines every 6 pt across the shape, clipped to it.
      double left, top, right, bottom;
      cairo_path_extents(cr, &left, &top, &right, &bottom);
      cairo_save(cr);
      cairo_clip_preserve(cr);
      cairo_new_path(cr);
      // The lines run at 45 degrees, so 6 pt between them is about 8.49 along x. Starting one
      // height left of the shape covers its top left corner: with left 0, width 30 and height 12,
      // lines start at -12, -3.5, 5, 13.5 and 21.9.
      const double step = 6 * std::numbers::sqrt2, height = bottom - top;
      for (double at = left - height; at < right; at += step) {
        cairo_move_to(cr, at, bottom);
        cairo_line_to(cr, at + height, top);
      }
      cairo_set_source_rgba(cr, shape.fill->red, shape.fill->green, shape.fill->blue,
                            shape.fillOpacity);
      cairo_set_line_width(cr, 1);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_stroke(cr);
      cairo_restore(cr);
      // The hatching replaced the outline as the current path, and cairo_restore does not bring a
      // path back, so it is traced again for the stroke below.
      cairo_new_path(cr);
      for (const auto& [px, py] : shape.points) cairo_line_to(cr, px, py);
      if (shape.closed) cairo_close_path(cr);
    } else if (shape.fill) {
      cairo_set_source_rgba(cr, shape.fill->red, shape.fill->green, shape.fill->blue,
                            shape.fillOpacity);
      if (shape.stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (shape.stroke) {
      cairo_set_source_rgb(cr, shape.stroke->red, shape.stroke->green, shape.stroke->blue);
      cairo_set_line_width(cr, shape.lineWidth);
      const double dash[] = {4, 2.5};
      // A count of 0 turns dashing off, so a solid shape does not inherit the dashes of the one
      // before.
      cairo_set_dash(cr, dash, shape.dashed ? 2 : 0, 0);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const sideview::SceneText& text : scene.texts) {
    pen.font(text.size, text.bold);
    const double width = pen.measure(text.text).first;
    // A width of 40 gives 0, -20 or -40. The offset applies after the rotation, so a vertical
    // text, which reads upwards, is anchored along its own direction.
    const double start = text.anchor == sideview::SceneText::Anchor::start    ? 0
                         : text.anchor == sideview::SceneText::Anchor::middle ? -width / 2
                                                                              : -width;
    cairo_set_source_rgb(cr, text.colour.red, text.colour.green, text.colour.blue);
    cairo_save(cr);
    cairo_translate(cr, text.x, text.y);
    if (text.vertical) cairo_rotate(cr, -std::numbers::pi / 2);
    pen.text(text.text, start, 0, width + 1, Align::left);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Set after the restore, so the caller is left with black and not with its earlier colour.
  cairo_set_source_rgb(cr, 0, 0, 0);
}

sideview::TextWidth pangoTextWidth() {
  // A pen on a surface of its own, kept as long as the measure is, and
  // made when first asked: pango's start may start threads of its own,
  // which must not exist while the output's temporary file is made (a
  // signal taken there would find it not yet known).
  struct Measure {
    Surface surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)};
    Context cr{cairo_create(surface.get())};
    Pen pen{cr.get()};
  };
  auto measure = std::make_shared<std::unique_ptr<Measure>>();
  return [measure](std::string_view text, double size, bool bold) {
    if (!*measure) *measure = std::make_unique<Measure>();
    Pen& pen = (*measure)->pen;
    pen.font(size, bold);
    return pen.measure(text).first;
  };
}

text::Result<std::string> pngOf(const sideview::Scene& scene, double scale) {
  // Rounding up keeps a partly covered last pixel: 100.3 points at scale 2 take 201 pixels.
  const Surface surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(scene.width * scale)),
      static_cast<int>(std::ceil(scene.height * scale))));
  {
    const Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    Pen pen(cr.get());
    drawScene(cr.get(), pen, scene, 0, 0);
  }
  std::string png;
  // A surface that could not be created carries an error status, which this call returns, so that
  // failure is reported here too.
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append, &png);
  if (status != CAIRO_STATUS_SUCCESS) {
    return text::Failure{std::string("the profile could not be drawn: ") +
                         cairo_status_to_string(status)};
  }
  return png;
}

}  // namespace vantorel::card

// Drawing on a cairo context with pango: text in points, measured and
// placed as a PDF has it, and the surfaces and contexts released with
// their owners.  Only the card's program draws.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "card/card_layout.hpp"
#include "log/printed.hpp"

namespace vantorel::card {

// Text drawn with pango on a cairo context, in points.
class Pen {
 public:
  explicit Pen(cairo_t* cr) : cr_(cr) {
    // Unhinted metrics and unrounded glyph positions, as a PDF has them:
    // a text's width is then in proportion to its type size.
    PangoContext* context = pango_cairo_create_context(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    layout_ = pango_layout_new(context);
    g_object_unref(context);
    font_ = pango_font_description_from_string(log::kTypeface);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
  }
  ~Pen() {
    pango_font_description_free(font_);
    g_object_unref(layout_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  void font(double points, bool bold) {
    pango_font_description_set_absolute_size(font_, points * PANGO_SCALE);
    pango_font_description_set_weight(font_, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, font_);
  }
  // The width and height of `s` in the current font, on one line, or
  // wrapped at `width` when it is given.
  std::pair<double, double> measure(std::string_view s, double width = -1) {
    set(s, width);
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
  }
  // `s` in a box `width` wide, its lines centred on `middle`: wrapped at
  // the box's width when `wraps`, else on one line, aligned in the box;
  // the height it takes.
  double text(std::string_view s, double x, double middle, double width, Align align,
              bool wraps = false) {
    set(s, wraps ? width : -1);
    if (wraps) {
      pango_layout_set_alignment(layout_, align == Align::right    ? PANGO_ALIGN_RIGHT
                                          : align == Align::centre ? PANGO_ALIGN_CENTER
                                                                   : PANGO_ALIGN_LEFT);
    }
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    const double textWidth = wraps ? width : static_cast<double>(w) / PANGO_SCALE;
    const double left = align == Align::right    ? x + width - textWidth
                        : align == Align::centre ? x + (width - textWidth) / 2
                                                 : x;
    const double height = static_cast<double>(h) / PANGO_SCALE;
    cairo_move_to(cr_, left, middle - height / 2);
    pango_cairo_show_layout(cr_, layout_);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
    return height;
  }

 private:
  void set(std::string_view s, double width) {
    pango_layout_set_text(layout_, s.data(), static_cast<int>(s.size()));
    // Half a point to spare, taken from the padding, for a text measured
    // at another size whose width scaled is a hair short.
    pango_layout_set_width(layout_, width < 0 ? -1 : static_cast<int>((width + 0.5) * PANGO_SCALE));
  }
  cairo_t* cr_;
  PangoLayout* layout_;
  PangoFontDescription* font_;
};

// A cairo surface and context, each released with its owner.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

inline cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace vantorel::card

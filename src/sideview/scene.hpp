// The side view laid out, before anything is drawn: shapes and texts
// in points on a page of a given size, drawn in order, so that the card's
// cairo and the SVG writer draw the same picture.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sideview/side_view.hpp"

namespace vantorel::sideview {

struct Colour {
  double red, green, blue;
};

// A line through `points`, or a closed area; filled, stroked or both.
struct SceneShape {
  std::vector<std::pair<double, double>> points;
  bool closed = false;
  std::optional<Colour> fill;
  double fillOpacity = 1;
  std::optional<Colour> stroke;
  double lineWidth = 1;
  bool dashed = false;
  bool hatched = false;  // the fill as diagonal lines of its colour, not a wash
};

// A line of text whose vertical middle is at y; anchored at x by its
// start, middle or end; up the page when `vertical` (its start at the
// bottom).
struct SceneText {
  enum class Anchor { start, middle, end };
  std::string text;
  double x, y;
  Anchor anchor = Anchor::start;
  double size;
  bool bold = false;
  bool vertical = false;
  Colour colour = {0, 0, 0};
};

struct Scene {
  double width, height;
  std::vector<SceneShape> shapes;  // drawn first, in order
  std::vector<SceneText> texts;    // then these
};

// The width in points of a text on one line at `size` points, as the
// drawing will measure it.
using TextWidth = std::function<double(std::string_view text, double size, bool bold)>;

// A text's width as the SVG writer's reader is taken to draw it, without a
// font at hand: 0.62 em a character, more than the typeface's widest
// capitals take on average.
double estimatedWidth(std::string_view text, double size, bool bold);

// The picture of `view` in a box of `width` by `height` points, its
// type `fontSize` points: distance across (a scale along the top),
// altitude up (a scale at the left); the terrain filled, the airspace as
// bands (hatched where not placed), the safe altitudes dashed, the planned
// altitude with its tops and steps marked, and the checkpoints named
// beneath.  No label lies on another or on the planned path, as `width`
// measures them: an airspace's label that finds no room in its band is a
// number, named in a legend under the picture.
Scene sceneOf(const SideView& view, double width, double height, double fontSize,
              const TextWidth& textWidth = estimatedWidth);

}  // namespace vantorel::sideview

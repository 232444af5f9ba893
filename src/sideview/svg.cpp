/*
 * Writes a laid-out scene as one SVG document, a point of the page being one user unit. A white
 * ground comes first, then the shapes, then the texts, since later elements cover earlier ones.
 * Numbers, colours and text content pass through small helpers that keep them short and valid in
 * the markup. Attributes are left out where SVG's default already gives the wanted look.
 */
#include "sideview/svg.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "log/printed.hpp"

namespace vantorel::sideview {
namespace {

// A coordinate to a hundredth of a point.
std::string number(double v) {
  std::array<char, 64> buffer{};
  // Adding 0.0 turns a negative zero into a plain one, as when -0.004 rounds away.
  const double rounded = std::round(v * 100) / 100 + 0.0;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                          std::chars_format::fixed, 2);
  if (error != std::errc()) return "0";
  // The two decimals guarantee a point, which stops the trimming before whole digits: "100.00"
  // becomes "100", "12.50" becomes "12.5".
  std::string s(buffer.data(), end);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string colour(const Colour& c) {
  const auto byte = [](double v) {
    // Clamping keeps each part within 0 to 255; 0.5 gives 128.
    return std::to_string(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return "rgb(" + byte(c.red) + "," + byte(c.green) + "," + byte(c.blue) + ")";
}

std::string escaped(std::string_view s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Other bytes pass unchanged, so UTF-8 sequences stay whole.
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string svgOf(const Scene& scene) {
  const std::string w = number(scene.width), h = number(scene.height);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"white\"/>\n";
  int hatches = 0;
  for (const SceneShape& shape : scene.shapes) {
    if (shape.points.empty()) continue;
    // A hatched fill is a pattern of diagonal lines every 6 pt.
    std::string fill = shape.fill ? colour(*shape.fill) : std::string("none");
    if (shape.fill && shape.hatched) {
      // Each hatched shape gets its own id because the pattern holds that shape's colour.
      const std::string id = "hatch" + std::to_string(++hatches);
      svg += "<defs><pattern id=\"" + id +
             "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
             "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"" +
             fill + "\" stroke-width=\"1\"/></pattern></defs>\n";
      fill = "url(#" + id + ")";
    }
    svg += "<path d=\"";
    for (std::size_t k = 0; k < shape.points.size(); ++k) {
      svg += (k == 0 ? "M" : " L") + number(shape.points[k].first) + " " +
             number(shape.points[k].second);
    }
    if (shape.closed) svg += " Z";
    svg += "\" fill=\"" + fill + "\"";
    if (shape.fill && shape.fillOpacity < 1)
      svg += " fill-opacity=\"" + number(shape.fillOpacity) + "\"";
    if (shape.stroke) {
      svg += " stroke=\"" + colour(*shape.stroke) + "\" stroke-width=\"" + number(shape.lineWidth) +
             "\" stroke-linejoin=\"round\"";
      if (shape.dashed) svg += " stroke-dasharray=\"4 2.5\"";
    }
    svg += "/>\n";
  }
  for (const SceneText& text : scene.texts) {
    const std::string x = number(text.x), y = number(text.y);
    // SVG places text by its baseline, so y moves down by about half a capital's height: size 10
    // centred at 100 is written at 103.5.
    svg += "<text x=\"" + x + "\" y=\"" + number(text.y + 0.35 * text.size) + "\" font-family=\"" +
           log::kTypeface + ", sans-serif\" font-size=\"" + number(text.size) + "\"";
    if (text.anchor != SceneText::Anchor::start) {
      svg += std::string(" text-anchor=\"") +
             (text.anchor == SceneText::Anchor::middle ? "middle" : "end") + "\"";
    }
    if (text.bold) svg += " font-weight=\"bold\"";
    if (text.colour.red != 0 || text.colour.green != 0 || text.colour.blue != 0) {
      svg += " fill=\"" + colour(text.colour) + "\"";
    }
    // The turn is about the unshifted y, so the baseline shift becomes a shift to the right and
    // the upright text stays centred across x.
    if (text.vertical) svg += " transform=\"rotate(-90 " + x + " " + y + ")\"";
    svg.append(">").append(escaped(text.text)).append("</text>\n");
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace vantorel::sideview

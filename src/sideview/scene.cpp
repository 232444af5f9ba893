#include "sideview/scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "log/shown_text.hpp"
#include "text/number_format.hpp"

namespace vantorel::sideview {

using log::FormatCharacters;
using log::printable;
using log::PrintableText;
namespace {

constexpr Colour kGrid{0.85, 0.85, 0.85}, kTerrain{0.62, 0.52, 0.38}, kSafe{0.8, 0.15, 0.1},
    kAirspace{0.25, 0.45, 0.85}, kAirspaceText{0.1, 0.2, 0.55}, kBlack{0, 0, 0},
    kGuide{0.6, 0.6, 0.6};
constexpr double kCharacter = 0.55;       // a character's width in ems, near enough
constexpr std::size_t kLongestName = 14;  // characters of a checkpoint's name shown

// The smallest step of 1, 2, 2.5 or 5 times a power of ten that divides
// `range` into at most `most` steps.
double niceStep(double range, double most) {
  const double least = range / std::max(1.0, most);
  double power = std::pow(10.0, std::floor(std::log10(std::max(least, 1e-9))));
  for (;; power *= 10) {
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
      if (m * power >= least) return m * power;
    }
  }
}

std::string distanceText(double v) {
  return std::string(text::shortest(std::round(v * 1000) / 1000).view());
}

// The highest terrain at `along`, where known: the pieces are in order
// along the route, so the first that ends at or after it.
std::optional<double> terrainAt(const SideView& p, double along) {
  const auto piece = std::lower_bound(p.terrain.begin(), p.terrain.end(), along,
                                      [](const TerrainPiece& t, double a) { return t.to < a; });
  for (auto k = piece; k != p.terrain.end() && k->from <= along; ++k) {
    if (k->feet) return k->feet;
  }
  return std::nullopt;
}

// A text's box on the picture, in points.
struct Box {
  double x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Whether the segment from (ax, ay) to (bx, by) crosses the box: clipped
// to it, Liang and Barsky's way, something is left.
bool crosses(const Box& box, double ax, double ay, double bx, double by) {
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  for (const auto& [p, q] : {std::pair{-dx, ax - box.x0}, std::pair{dx, box.x1 - ax},
                             std::pair{-dy, ay - box.y0}, std::pair{dy, box.y1 - ay}}) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// The legend's lines under the picture, each this many type sizes tall.
constexpr double kLegendLine = 1.25;

class Layout {
 public:
  Layout(const SideView& p, double width, double height, double fs, const TextWidth& textWidth,
         std::size_t legendLines)
      : p_(p),
        fs_(fs),
        length_(p.length > 0 ? p.length : 1),
        width_(textWidth),
        height_(height),
        legendLines_(legendLines) {
    std::size_t longest = 0;
    for (const SideViewMark& mark : p.marks) {
      if (mark.kind != SideViewMark::Kind::top) {
        longest = std::max(longest, std::min(kLongestName, shownName(mark.name).characters));
      }
    }
    double highest = 1000;
    for (const auto& stretch : p.planned) {
      for (const SideViewPoint& point : stretch) highest = std::max(highest, point.feet);
    }
    for (const SafeLevel& level : p.safe) highest = std::max(highest, level.feet);
    for (const TerrainPiece& piece : p.terrain) highest = std::max(highest, piece.feet.value_or(0));
    const double ceiling = highest * 1.15;
    left_ = kCharacter * fs * 9 + fs * 0.4;
    right_ = width - fs * 1.5;
    top_ = fs * 2.6;
    const double legend =
        legendLines == 0 ? 0 : fs * (0.8 + kLegendLine * static_cast<double>(legendLines));
    base_ = height - legend - fs * 1.2 - 0.6 * fs * static_cast<double>(longest);
    if (base_ < top_ + fs) base_ = top_ + fs;
    step_ = niceStep(ceiling, std::max(1.0, std::min(6.0, (base_ - top_) / (fs * 1.6))));
    topFeet_ = step_ * std::ceil(ceiling / step_);
    // The path's heights over each band, found once.
    for (const AirspaceBand& band : p.airspace) bandPaths_.push_back(pathRange(band.from, band.to));
  }
  double x(double along) const {
    return left_ + std::clamp(along / length_, 0.0, 1.0) * (right_ - left_);
  }
  double y(double feet) const {
    return base_ - std::clamp(feet / topFeet_, 0.0, 1.0) * (base_ - top_);
  }
  static PrintableText shownName(const std::string& name) {
    return printable(name, kLongestName, FormatCharacters::dropped);
  }

  void grid(Scene& scene) const {
    for (double feet = 0; feet <= topFeet_ + step_ / 2; feet += step_) {
      scene.shapes.push_back({{{left_, y(feet)}, {right_, y(feet)}}, false, {}, 1, kGrid, 0.4});
      scene.texts.push_back(
          {text::groupedWhole(feet) + (feet + step_ > topFeet_ + step_ / 2 ? " ft" : ""),
           left_ - fs_ * 0.3, y(feet), SceneText::Anchor::end, fs_});
    }
    const double spacing = niceStep(length_, (right_ - left_) / (fs_ * 4));
    for (double along = 0; along <= length_ + spacing * 1e-6; along += spacing) {
      scene.shapes.push_back(
          {{{x(along), top_}, {x(along), top_ - fs_ * 0.3}}, false, {}, 1, kBlack, 0.5});
      scene.texts.push_back(
          {distanceText(along), x(along), top_ - fs_ * 1.1, SceneText::Anchor::middle, fs_});
    }
    const std::string_view unit =
        p_.unit == values::DistanceUnit::none ? "" : values::suffix(p_.unit);
    if (!unit.empty()) {
      scene.texts.push_back(
          {std::string(unit), left_ - fs_ * 0.6, top_ - fs_ * 1.1, SceneText::Anchor::end, fs_});
    }
  }

  void airspace(Scene& scene) const {
    for (const AirspaceBand& band : p_.airspace) {
      std::vector<double> places{band.from};
      for (const TerrainPiece& piece : p_.terrain) {
        if (piece.from > band.from && piece.from < band.to) places.push_back(piece.from);
      }
      places.push_back(band.to);
      // Each terrain piece's height holds along it: a step at each join.
      // Filled between the heights drawn; a limit of its own is ruled where
      // it is drawn, and the ends where the path enters and leaves.  What
      // is not placed is hatched, its lines dashed.
      const auto pieceOf = [&](std::size_t k) {
        const double from = places[k], to = k + 1 < places.size() ? places[k + 1] : places[k];
        return std::pair{from, to};
      };
      SceneShape shape{{}, true, kAirspace, band.placed ? 0.18 : 0.5, {}, 0, false, !band.placed};
      for (std::size_t k = 0; k < places.size(); ++k) {
        const auto [from, to] = pieceOf(k);
        const double feet = heightsOf(band, (from + to) / 2).lower;
        shape.points.emplace_back(x(from), y(feet));
        if (k + 1 < places.size()) shape.points.emplace_back(x(to), y(feet));
      }
      for (std::size_t k = places.size(); k-- > 0;) {
        const double to = places[k], from = k > 0 ? places[k - 1] : places[k];
        const double feet = heightsOf(band, (from + to) / 2).upper;
        shape.points.emplace_back(x(to), y(feet));
        if (k > 0) shape.points.emplace_back(x(from), y(feet));
      }
      if (shape.points.empty()) continue;
      scene.shapes.push_back(std::move(shape));
      const auto line = [&](double x0, double y0, double x1, double y1) {
        scene.shapes.push_back({{{x0, y0}, {x1, y1}}, false, {}, 1, kAirspace, 0.6, !band.placed});
      };
      for (std::size_t k = 0; k + 1 < places.size(); ++k) {
        const auto [from, to] = pieceOf(k);
        const BandHeights h = heightsOf(band, (from + to) / 2);
        if (h.ownLower) line(x(from), y(h.lower), x(to), y(h.lower));
        if (h.ownUpper) line(x(from), y(h.upper), x(to), y(h.upper));
      }
      for (const double end : {band.from, band.to}) {
        const BandHeights h = heightsOf(band, end);
        line(x(end), y(h.lower), x(end), y(h.upper));
      }
    }
  }

  // The airspace's labels: those placed whole, the names of those that
  // are numbers, in order, and how many more found no room for a number
  // in the legend.
  struct Labels {
    std::vector<std::string> numbered;
    std::size_t unnamed = 0;
  };

  // Each airspace's label, once, where it finds room inside one of its
  // bands, clear of the labels placed before and of the planned path: at
  // its top left, its top right, then a line lower at a time; else, while
  // the legend has room for `mostNumbers`, a number at the first place one
  // fits.  The legend names only the numbers drawn.
  Labels airspaceLabels(Scene& scene, std::size_t mostNumbers) {
    Labels labels;
    std::vector<std::string> placed, unnamed;
    const auto named = [&](const std::string& label) {
      placed.push_back(label);
      unnamed.erase(std::remove(unnamed.begin(), unnamed.end(), label), unnamed.end());
    };
    for (const AirspaceBand& band : p_.airspace) {
      // Each airspace is named once, on the first of its bands with room:
      // whole, else by a number the legend names; one that finds no room
      // on any band is counted.
      const std::string label = printable(band.label, 40, FormatCharacters::dropped).text;
      if (std::find(placed.begin(), placed.end(), label) != placed.end()) continue;
      if (place(scene, band, label)) {
        named(label);
        continue;
      }
      std::vector<std::string>& numbered = labels.numbered;
      if (numbered.size() < mostNumbers &&
          place(scene, band, std::to_string(numbered.size() + 1), true)) {
        numbered.push_back(label);
        named(label);
        continue;
      }
      if (std::find(unnamed.begin(), unnamed.end(), label) == unnamed.end()) {
        unnamed.push_back(label);
      }
    }
    labels.unnamed = unnamed.size();
    return labels;
  }

  // The legend's entries: each number and the label it stands for, and
  // how many airspaces are left unlabelled, which the table names.
  static std::vector<std::string> legendEntries(const Labels& labels) {
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < labels.numbered.size(); ++k) {
      entries.push_back(std::to_string(k + 1) + "  " + labels.numbered[k]);
    }
    if (labels.unnamed > 0) {
      std::string more(1, '+');
      more.append(std::to_string(labels.unnamed)).append(" more in the airspace column");
      entries.push_back(std::move(more));
    }
    return entries;
  }

  // The legend under the picture, in as many columns as the width holds.
  void legend(Scene& scene, const Labels& labels) const {
    const std::vector<std::string> entries = legendEntries(labels);
    const double columnWidth = legendColumn(entries);
    const std::size_t perLine = legendPerLine(entries);
    const double top = height_ - fs_ * kLegendLine * static_cast<double>(legendLines_);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      scene.texts.push_back({entries[k], left_ + columnWidth * static_cast<double>(k % perLine),
                             top + fs_ * kLegendLine * (static_cast<double>(k / perLine) + 0.5),
                             SceneText::Anchor::start, fs_, false, false, kAirspaceText});
    }
  }

  // The lines the legend of `labels` takes at this width.
  std::size_t legendLinesFor(const Labels& labels) const {
    const std::vector<std::string> entries = legendEntries(labels);
    if (entries.empty()) return 0;
    const std::size_t perLine = legendPerLine(entries);
    return (entries.size() + perLine - 1) / perLine;
  }

  // How many numbers a legend of `lines` holds beside its last line's
  // "+N more", as wide as `labels`' entries are.
  std::size_t legendHolds(const Labels& labels, std::size_t lines) const {
    const std::size_t all = legendPerLine(legendEntries(labels)) * lines;
    return all > 0 ? all - 1 : 0;
  }

  void terrain(Scene& scene) const {
    SceneShape shape{{}, true, kTerrain, 1, {}, 0};
    const auto close = [&] {
      if (shape.points.empty()) return;
      shape.points.emplace_back(shape.points.back().first, base_);
      shape.points.emplace_back(shape.points.front().first, base_);
      scene.shapes.push_back(shape);
      shape.points.clear();
    };
    for (const TerrainPiece& piece : p_.terrain) {
      if (!piece.feet) {
        close();
        continue;
      }
      shape.points.emplace_back(x(piece.from), y(*piece.feet));
      shape.points.emplace_back(x(piece.to), y(*piece.feet));
    }
    close();
  }

  void planned(Scene& scene) const {
    for (const SafeLevel& level : p_.safe) {
      scene.shapes.push_back({{{x(level.from), y(level.feet)}, {x(level.to), y(level.feet)}},
                              false,
                              {},
                              1,
                              kSafe,
                              0.9,
                              true});
    }
    for (const auto& stretch : p_.planned) {
      SceneShape line{{}, false, {}, 1, kBlack, 1.4};
      for (const SideViewPoint& point : stretch)
        line.points.emplace_back(x(point.along), y(point.feet));
      scene.shapes.push_back(std::move(line));
    }
    // The frame: the ground line and the altitude scale's.
    scene.shapes.push_back(
        {{{left_, top_}, {left_, base_}, {right_, base_}}, false, {}, 1, kBlack, 0.6});
  }

  void marks(Scene& scene) {
    // Checkpoints' names under the ground line, up the page; a name too
    // close to the one before gives way, the last one's never.
    const SideViewMark* last = lastCheckpoint();
    std::vector<const SideViewMark*> named;
    for (const SideViewMark& mark : p_.marks) {
      if (mark.kind == SideViewMark::Kind::top) continue;
      const bool close = !named.empty() && x(mark.along) - x(named.back()->along) < fs_ * 1.15;
      if (!close || (&mark == last && named.size() == 1)) {
        named.push_back(&mark);
      } else if (&mark == last) {
        named.back() = &mark;
      }
    }
    for (const SideViewMark* mark : named) {
      scene.shapes.push_back(
          {{{x(mark->along), y(mark->feet)}, {x(mark->along), base_ + fs_ * 0.3}},
           false,
           {},
           1,
           kGuide,
           0.3});
      scene.texts.push_back({shownName(mark->name).text, x(mark->along), base_ + fs_ * 0.5,
                             SceneText::Anchor::end, fs_, false, true});
    }
    // A top's name too close to the one before is left to its dot.
    std::optional<double> lastTop;
    for (const SideViewMark& mark : p_.marks) {
      if (mark.kind == SideViewMark::Kind::checkpoint) continue;
      SceneShape dot{{}, true, kBlack, 1, {}, 0};
      for (int k = 0; k < 12; ++k) {
        const double a = k * std::numbers::pi / 6;
        dot.points.emplace_back(x(mark.along) + fs_ * 0.22 * std::cos(a),
                                y(mark.feet) + fs_ * 0.22 * std::sin(a));
      }
      scene.shapes.push_back(std::move(dot));
      if (mark.kind == SideViewMark::Kind::top &&
          (!lastTop || x(mark.along) - *lastTop >= fs_ * 3)) {
        lastTop = x(mark.along);
        const std::string name = shownName(mark.name).text;
        const SceneText shown{
            name, x(mark.along), y(mark.feet) - fs_ * 0.9, SceneText::Anchor::middle, fs_, true};
        const Box box = boxOf(shown);
        if (std::any_of(taken_.begin(), taken_.end(),
                        [&](const Box& b) { return b.overlaps(box); })) {
          continue;  // left to its dot
        }
        taken_.push_back(box);
        scene.texts.push_back(shown);
      }
    }
  }

 private:
  // How far above and below the planned path an airspace is drawn: where
  // the path is in it, not its whole extent.
  static constexpr double kBandMarginFeet = 1000;

  // The heights an airspace is drawn between at `along`: its limits,
  // within the margin around the planned path over its band; and whether
  // each is its own limit, not the margin's.
  struct BandHeights {
    double lower, upper;
    bool ownLower, ownUpper;
  };
  BandHeights heightsOf(const AirspaceBand& band, double along) const {
    const auto at = [&](const BandLimit& limit) {
      if (limit.unlimited) return topFeet_;
      return limit.feet + (limit.aboveGround ? terrainAt(p_, along).value_or(0) : 0);
    };
    const double floor = at(band.lower), ceiling = at(band.upper);
    // `band` is one of the view's, whose path was found with the layout.
    const auto& path = bandPaths_[static_cast<std::size_t>(&band - p_.airspace.data())];
    if (!path) return {floor, ceiling, true, true};
    const double low = path->first - kBandMarginFeet, high = path->second + kBandMarginFeet;
    return {std::max(floor, low), std::min(ceiling, high), floor >= low, ceiling <= high};
  }

  // The lowest and highest planned altitude from `from` to `to` along the
  // route; none where nothing is planned there.
  std::optional<std::pair<double, double>> pathRange(double from, double to) const {
    std::optional<std::pair<double, double>> range;
    const auto take = [&](double feet) {
      if (!range) range = std::pair{feet, feet};
      range->first = std::min(range->first, feet);
      range->second = std::max(range->second, feet);
    };
    for (const auto& stretch : p_.planned) {
      for (std::size_t k = 0; k + 1 < stretch.size(); ++k) {
        const SideViewPoint &a = stretch[k], &b = stretch[k + 1];
        const double start = std::max(from, a.along), end = std::min(to, b.along);
        if (end < start || b.along <= a.along) continue;
        const auto feetAt = [&](double along) {
          return a.feet + (b.feet - a.feet) * (along - a.along) / (b.along - a.along);
        };
        take(feetAt(start));
        take(feetAt(end));
      }
    }
    return range;
  }

  // A text's box, as the drawing measures it, a little apart from others.
  Box boxOf(const SceneText& t) const {
    const double wide = width_(t.text, t.size, t.bold) + fs_ * 0.3;
    const double x0 = t.anchor == SceneText::Anchor::start ? t.x - fs_ * 0.15
                      : t.anchor == SceneText::Anchor::end ? t.x - wide + fs_ * 0.15
                                                           : t.x - wide / 2;
    return {x0, t.y - t.size * 0.62, x0 + wide, t.y + t.size * 0.62};
  }

  // Whether `box` is clear: inside the plot, on no label placed and on
  // no stretch of the planned path.
  bool clear(const Box& box) const {
    if (box.x0 < left_ || box.x1 > right_ || box.y0 < top_ || box.y1 > base_) return false;
    if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& b) { return b.overlaps(box); })) {
      return false;
    }
    for (const auto& stretch : p_.planned) {
      for (std::size_t k = 0; k + 1 < stretch.size(); ++k) {
        if (crosses(box, x(stretch[k].along), y(stretch[k].feet), x(stretch[k + 1].along),
                    y(stretch[k + 1].feet))) {
          return false;
        }
      }
    }
    return true;
  }

  // Places `text` in the band where it is clear, `anywhere` along it for a
  // number; false when it finds no room.
  bool place(Scene& scene, const AirspaceBand& band, const std::string& text,
             bool anywhere = false) {
    const double wide = width_(text, fs_, false);
    std::vector<std::pair<double, SceneText::Anchor>> across{
        {x(band.from) + fs_ * 0.3, SceneText::Anchor::start},
        {x(band.to) - fs_ * 0.3, SceneText::Anchor::end}};
    if (anywhere) {
      for (double left = x(band.from) + fs_ * 0.3 + wide; left < x(band.to) - fs_ * 0.3;
           left += wide + fs_ * 0.3) {
        across.emplace_back(left, SceneText::Anchor::start);
      }
    }
    for (const auto& [x0, anchor] : across) {
      const double along = anchor == SceneText::Anchor::start ? band.from : band.to;
      const BandHeights heights = heightsOf(band, along);
      const double top = std::max(y(heights.upper), top_);
      const double bottom = std::min(y(heights.lower), base_);
      for (double middle = top + fs_ * 0.8; middle + fs_ * 0.62 <= bottom; middle += fs_ * 1.1) {
        const SceneText shown{text, x0, middle, anchor, fs_, false, false, kAirspaceText};
        const Box box = boxOf(shown);
        if (!clear(box)) continue;
        taken_.push_back(box);
        scene.texts.push_back(shown);
        return true;
      }
    }
    return false;
  }

  // The width of the legend's columns: its widest entry's, and a gap.
  double legendColumn(const std::vector<std::string>& entries) const {
    double widest = 0;
    for (const std::string& entry : entries) widest = std::max(widest, width_(entry, fs_, false));
    return widest + fs_ * 1.5;
  }
  std::size_t legendPerLine(const std::vector<std::string>& entries) const {
    return static_cast<std::size_t>(
        std::max(1.0, std::floor((right_ - left_) / legendColumn(entries))));
  }

  const SideViewMark* lastCheckpoint() const {
    for (auto k = p_.marks.size(); k-- > 0;) {
      if (p_.marks[k].kind != SideViewMark::Kind::top) return &p_.marks[k];
    }
    return nullptr;
  }

  const SideView& p_;
  double fs_, length_;
  const TextWidth& width_;
  double height_;
  std::size_t legendLines_;
  double left_ = 0, right_ = 0, top_ = 0, base_ = 0;
  double step_ = 1000, topFeet_ = 1000;
  std::vector<Box> taken_;  // the labels placed in the plot
  std::vector<std::optional<std::pair<double, double>>> bandPaths_;  // by band, pathRange's
};

}  // namespace

double estimatedWidth(std::string_view text, double size, bool bold) {
  const PrintableText shown = printable(text, std::string_view::npos, FormatCharacters::dropped);
  return 0.62 * size * static_cast<double>(shown.characters) * (bold ? 1.08 : 1);
}

Scene sceneOf(const SideView& view, double width, double height, double fontSize,
              const TextWidth& textWidth) {
  // Laid out again with room for the legend until the legend fits the
  // room kept for it, a third of the picture at most; what it cannot hold
  // it counts.
  const auto mostLines = static_cast<std::size_t>(height / 3 / (fontSize * kLegendLine));
  std::size_t legendLines = 0, mostNumbers = SIZE_MAX;
  for (int round = 0;; ++round) {
    Scene scene{width, height, {}, {}};
    Layout layout(view, width, height, fontSize, textWidth, legendLines);
    layout.grid(scene);
    layout.airspace(scene);
    layout.terrain(scene);
    layout.planned(scene);
    layout.marks(scene);
    const Layout::Labels labels = layout.airspaceLabels(scene, mostNumbers);
    const std::size_t needed = layout.legendLinesFor(labels);
    if ((needed <= legendLines && needed <= mostLines) || round == 5) {
      layout.legend(scene, labels);
      return scene;
    }
    legendLines = std::min(needed, mostLines);
    if (needed > mostLines) mostNumbers = layout.legendHolds(labels, mostLines);
  }
}

}  // namespace vantorel::sideview

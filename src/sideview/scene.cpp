#include "sideview/scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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

class Layout {
 public:
  Layout(const SideView& p, double width, double height, double fs)
      : p_(p), fs_(fs), length_(p.length > 0 ? p.length : 1) {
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
    base_ = height - fs * 1.2 - 0.6 * fs * static_cast<double>(longest);
    if (base_ < top_ + fs) base_ = top_ + fs;
    step_ = niceStep(ceiling, std::max(1.0, std::min(6.0, (base_ - top_) / (fs * 1.6))));
    topFeet_ = step_ * std::ceil(ceiling / step_);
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
      const auto at = [&](const BandLimit& limit, double along) {
        if (limit.unlimited) return topFeet_;
        return limit.feet + (limit.aboveGround ? terrainAt(p_, along).value_or(0) : 0);
      };
      // Each terrain piece's height holds along it: a step at each join.
      // What is not placed is hatched, its outline dashed.
      SceneShape shape{{},        true, kAirspace,    band.placed ? 0.18 : 0.5,
                       kAirspace, 0.6,  !band.placed, !band.placed};
      for (std::size_t k = 0; k < places.size(); ++k) {
        const double from = places[k], to = k + 1 < places.size() ? places[k + 1] : places[k];
        const double feet = at(band.lower, (from + to) / 2);
        shape.points.emplace_back(x(from), y(feet));
        if (k + 1 < places.size()) shape.points.emplace_back(x(to), y(feet));
      }
      for (std::size_t k = places.size(); k-- > 0;) {
        const double to = places[k], from = k > 0 ? places[k - 1] : places[k];
        const double feet = at(band.upper, (from + to) / 2);
        shape.points.emplace_back(x(to), y(feet));
        if (k > 0) shape.points.emplace_back(x(from), y(feet));
      }
      scene.shapes.push_back(std::move(shape));
      // The label inside the band's top left, or, where it would run off
      // the picture, its top right.
      const PrintableText label = printable(band.label, 40, FormatCharacters::dropped);
      const double wide = kCharacter * fs_ * static_cast<double>(label.characters);
      const bool fits = x(band.from) + fs_ * 0.3 + wide <= right_;
      const double upper = at(band.upper, fits ? band.from : band.to);
      scene.texts.push_back({label.text, fits ? x(band.from) + fs_ * 0.3 : x(band.to) - fs_ * 0.3,
                             y(upper) + fs_ * 0.8,
                             fits ? SceneText::Anchor::start : SceneText::Anchor::end, fs_, false,
                             false, kAirspaceText});
    }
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

  void marks(Scene& scene) const {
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
        scene.texts.push_back({shownName(mark.name).text, x(mark.along), y(mark.feet) - fs_ * 0.9,
                               SceneText::Anchor::middle, fs_, true});
      }
    }
  }

 private:
  const SideViewMark* lastCheckpoint() const {
    for (auto k = p_.marks.size(); k-- > 0;) {
      if (p_.marks[k].kind != SideViewMark::Kind::top) return &p_.marks[k];
    }
    return nullptr;
  }

  const SideView& p_;
  double fs_, length_;
  double left_ = 0, right_ = 0, top_ = 0, base_ = 0;
  double step_ = 1000, topFeet_ = 1000;
};

}  // namespace

Scene sceneOf(const SideView& view, double width, double height, double fontSize) {
  Scene scene{width, height, {}, {}};
  const Layout layout(view, width, height, fontSize);
  layout.grid(scene);
  layout.airspace(scene);
  layout.terrain(scene);
  layout.planned(scene);
  layout.marks(scene);
  return scene;
}

}  // namespace vantorel::sideview

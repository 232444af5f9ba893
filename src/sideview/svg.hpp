// The side view as SVG text: each shape a path, each text a text
// element, so that the picture can be read back and searched.
#pragma once

#include <string>

#include "sideview/scene.hpp"

namespace vantorel::sideview {

// The whole SVG document of `scene`, its size in points as pixels.
std::string svgOf(const Scene& scene);

}  // namespace vantorel::sideview

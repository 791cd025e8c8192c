// The room map drawn as SVG by Graphviz's dot, for the HTML page, each room a link to its entry.
#pragma once

#include <optional>
#include <string>

#include "game_image.h"

namespace zyndump {

// The map of writeDot as an <svg> element, without the XML prolog, each room node a link to "#room-N".
// Empty when dot cannot be run or fails (Graphviz is not installed).
std::optional<std::string> drawSvgMap(const GameImage& game);

}  // namespace zyndump

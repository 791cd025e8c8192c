// The room map in Graphviz DOT: rooms are boxes with their names, exits are edges labelled with their
// direction, and an exit that prints a message instead is a dashed edge to a note holding the message.
#pragma once

#include <ostream>

#include "game_image.h"

namespace zyndump {

void writeDot(std::ostream& out, const GameImage& game);

}  // namespace zyndump

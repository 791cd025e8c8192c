// The inspector's report for tools: the same content as the text report, as one JSON document. Every field
// of every record is given, defaults included, under the record field's own name.
#pragma once

#include <ostream>
#include <vector>

#include "command_listing.h"
#include "game_image.h"

namespace zyndump {

void writeJson(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands);

}  // namespace zyndump

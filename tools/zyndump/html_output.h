// The game as one self-contained HTML page: summary, settings, the room map, every room, noun, creature,
// message and command, cross-linked. Nothing is fetched and no script is needed to read it; a few lines of
// script run the search box.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_listing.h"
#include "game_image.h"

namespace zyndump {

void writeHtml(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands);

// Game text for HTML: markup characters escaped, bytes above 127 read as Latin-1 (as the map's charset)
// and written as UTF-8, other control bytes shown as U+FFFD.
std::string htmlText(std::string_view text);

}  // namespace zyndump

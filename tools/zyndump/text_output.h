// The inspector's report for a person: the game section by section, texts unscrambled, commands decompiled.
#pragma once

#include <ostream>
#include <vector>

#include "command_listing.h"
#include "game_image.h"

namespace zyndump {

// The summary and settings only (the default report is this followed by every section).
void writeSummary(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands);

// The whole report: summary, settings, introduction, rooms, nouns, creatures, messages, questions, names,
// lists, verb synonyms and commands. The standard messages, the same in most games, may be left out.
void writeReport(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands,
                 bool withStandardMessages = true);

}  // namespace zyndump

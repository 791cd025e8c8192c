// The counts that open the inspector's report: how much of each kind the game defines.
#pragma once

#include <vector>

#include "command_listing.h"
#include "game_image.h"

namespace zyndump {

struct GameSummary {
  int rooms = 0;  // room slots in use (a slot below the highest number may be left empty)
  int nouns = 0;
  int creatures = 0;
  int standardMessages = 0;  // entries with text
  int messages = 0;
  int questions = 0;
  int commands = 0;  // command records without the redirections
  int redirections = 0;
  int tokens = 0;
  int textRecords = 0;  // lines of text, without the banner and the trailer
};

GameSummary summarise(const GameImage& game, const std::vector<CommandListing>& commands);

}  // namespace zyndump

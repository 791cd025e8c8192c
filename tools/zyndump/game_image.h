// A finished game as the inspector reads it back: settings, world records with their text references,
// messages, compiled commands and the first stage's file lists, in the compiler's own tables.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_store.h"
#include "label_names.h"
#include "text/text_ref.h"
#include "text/text_store.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace zyndump {

struct GameImage {
  std::string gameName;  // the game name as given, without its directory
  std::string basePath;  // directory and game name: the files are this with their extension
  world::WorldTables world;
  std::array<text::TextRef, text::kStandardMessageSlots + 1> standardMessageRefs;  // 1 to 185
  std::array<text::TextRef, text::kMessageSlots + 1> messageRefs;                  // 1 to 800
  commands::CommandStore commands;
  world::SourceCounts listCounts;  // only pictures, pix, sounds and fonts reach the game files
  world::SourceLists lists;
  std::vector<std::string> textRecords;  // the game text file, record k at index k, still scrambled
  LabelNames labels;                     // the author's names of the numbers, when a label list was read
};

// The unscrambled lines of a block, trailing blanks removed. The reader has checked every reference.
std::vector<std::string> textLines(const GameImage& game, const text::TextRef& ref);

}  // namespace zyndump

// What stands at a position of a game's file: a label (used or defined), an #INCLUDE file name, a token
// of a command body, or the verb of a command header.
#pragma once

#include <string>

#include "game_index.h"

namespace lsp {

struct Found {
  enum class What { kNothing, kLabel, kInclude, kToken, kHeaderVerb } what = What::kNothing;
  std::string name;  // the label in upper case with its delimiters, or the word
  Span where;
  int includeTarget = -1;
};

Found lookAt(const GameIndex& index, int file, int line, std::size_t byte);

// Every place the label is written in the game: its definitions and its uses.
std::vector<Span> placesOf(const GameIndex& index, const std::string& name);

}  // namespace lsp

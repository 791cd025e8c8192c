// Decompiles the compiled commands: each record's header and the tokens of its list in the data pool, one
// token with its arguments a line, and the redirection records that REDIRECTTO tokens lead to.
//
// A token list has no length in the game files; it runs up to the two unused cells before the next
// command's list. After the last command, unused cells read as QUITTHISCMD, so a QUITTHISCMD that ends the
// last command cannot be told from them and is not shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_image.h"

namespace zyndump {

struct TokenLine {
  int cell = 0;  // where the token lies in the pool
  int token = 0;
  std::string_view name;
  std::vector<int> args;
  int redirectRecord = 0;  // for REDIRECTTO: the record holding its target, 0 when none follows
};

struct CommandListing {
  int record = 0;
  bool redirection = false;
  int redirectionOf = 0;  // for a redirection record: the command whose REDIRECTTO it serves
  std::vector<TokenLine> tokens;
};

// One listing per record 1 to commandCount. A cell that holds no token number, or arguments that run past
// the pool, throw DumpError naming the data pool file.
std::vector<CommandListing> listCommands(const GameImage& game);

// What a record's verb number stands for: a verb, an addressee, or a creature spoken to. The offset of a
// redirection record is removed first.
struct VerbMeaning {
  enum class Kind { Verb, Anyone, Everyone, Creature };
  Kind kind = Kind::Verb;
  int number = 0;    // the verb number, 123, 124 or the creature number
  std::string name;  // the verb word, ANYONE, EVERYONE or the creature's name
};
VerbMeaning verbMeaning(const GameImage& game, int verbNumber);

}  // namespace zyndump

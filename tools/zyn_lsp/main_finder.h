// Which game a file belongs to: the main .ZYN file that reads it, directly or through other includes. The
// main file is looked for beside the file and in the two folders above it (an include name may hold
// folders), among the texts the editor holds and on disk.
#pragma once

#include <string>

#include "documents.h"
#include "game_index.h"

namespace lsp {

struct GameOfFile {
  GameIndex index;
  bool standalone = false;  // no main file reads it: indexed as a text of its own, for positions only
};

// `cache` keeps what the readings of games found for the next change.
GameOfFile findGame(const Documents& documents, const std::string& path, IndexCache* cache = nullptr);

}  // namespace lsp

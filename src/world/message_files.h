// The standard message file and the game's own message file: the first text that goes into the game text
// file, each message block remembered by its number.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/file_lookup.h"
#include "platform/game_files.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/staged_files.h"
#include "text/text_store.h"
#include "world/number_checks.h"

namespace world {

// One message file: the blocks of the headers with that keyword (STANDARD or MESSAGE, whose lines are
// trimmed and upper case) stored in the game text file, block n remembered in refs[n] when there is one,
// the highest header number kept in the store when keepHighest. Reading stops at a line holding END OF
// FILE or at the end of the file.
void readMessageBlocks(platform::Console& console, text::TextStore& store, CheckLimits& limits,
                       platform::LineReader& input, platform::LineProgress& progress,
                       std::string_view keyword, std::span<text::TextRef> refs, bool keepHighest);

// Pass 4, second half: creates the game text file (staged) with its banner, reads the standard message file
// (NAME.STD, else ZYN.STD) and the .MSG file, and opens the .DAT file, whose reader is returned with its
// progress started. Ends the program when no standard message file exists.
std::unique_ptr<platform::LineReader> readMessageFiles(platform::Console& console, text::TextStore& store,
                                                       platform::StagedFiles& staged,
                                                       platform::FileLookup& files,
                                                       const platform::GameFileNames& names,
                                                       CheckLimits& limits, platform::LineProgress& progress);

}  // namespace world

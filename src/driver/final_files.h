// The last step: the disk estimate, the list of the game's files, .DA1 to .DA6, and the erasing of the
// intermediate files.
#pragma once

#include "commands/command_store.h"
#include "platform/console.h"
#include "platform/disk_space.h"
#include "platform/game_files.h"
#include "platform/staged_files.h"
#include "text/text_store.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace driver {

struct FinalFileInputs {
  const world::WorldTables& world;
  const text::TextStore& text;
  const commands::CommandStore& commands;
  const world::SourceCounts& counts;
  const world::SourceLists& lists;
};

// Writes everything, commits the staged files of the finished game, then erases .DAT, .MSG and .CMD.
void writeFinalFiles(platform::Console& console, platform::DiskSpace& disk, platform::StagedFiles& staged,
                     const platform::GameFileNames& names, const FinalFileInputs& inputs);

}  // namespace driver

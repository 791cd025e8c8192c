// The reader of the .CMD file: every COMMAND block becomes a command record and a run of token cells.
#pragma once

#include "commands/command_store.h"
#include "parser/parser_state.h"
#include "platform/console.h"
#include "platform/file_lookup.h"
#include "platform/game_files.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace commands {

// Does nothing (and leaves commandFilePresent false) when the game has no .CMD file.
void compileCommandFile(platform::Console& console, platform::FileLookup& files,
                        const platform::GameFileNames& names, CommandStore& store,
                        parser::ParserState& parser, const world::WorldTables& world,
                        const world::SourceLists& lists);

}  // namespace commands

// The reader of the .DAT file: rooms, nouns, creatures, descriptions, settings and verb synonyms into the
// world tables, every description into the game text file.
#pragma once

#include "platform/console.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "text/text_store.h"
#include "world/number_checks.h"
#include "world/world_tables.h"

namespace world {

// Reads the opened .DAT file to its end (progress already started), then writes the trailer record and
// closes the game text file, applies the resurrection-room default and computes the noun counts.
void readDatFile(platform::Console& console, platform::LineReader& dat, platform::LineProgress& progress,
                 text::TextStore& text, WorldTables& world, CheckLimits& limits);

}  // namespace world

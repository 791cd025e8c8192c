// After the .DAT file: every reference between world objects, checked against what the game defines.
#pragma once

#include "platform/console.h"
#include "text/text_store.h"
#include "world/number_checks.h"
#include "world/world_tables.h"

namespace world {

// The limits become the highest defined room, noun, creature and message numbers.
void setCheckLimitsToDefined(CheckLimits& limits, const WorldTables& world, const text::TextStore& text);
void checkWorldReferences(platform::Console& console, CheckLimits& limits, const WorldTables& world,
                          const text::TextStore& text);

}  // namespace world

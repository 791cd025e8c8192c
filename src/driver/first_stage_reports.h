// What the first stage shows the user around its passes: the banner, and the counts after passes 1 and 3.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "world/source_lists.h"

namespace driver {

void printBanner(platform::Console& console, std::string_view versionText);
void printDefinitionCounts(platform::Console& console, const world::SourceCounts& counts);
void printWrittenCounts(platform::Console& console, const world::SourceCounts& counts);

}  // namespace driver

// The tables that the final writer reads, set to their starting values as the compiler leaves them before
// any .DAT or .CMD line is read, for the tests of the final files.
#pragma once

#include <initializer_list>
#include <memory>

#include "commands/command_store.h"
#include "driver/final_files.h"
#include "text/text_store.h"
#include "text/verb_table.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace testing_support {

struct FinalGame {
  FinalGame() {
    world::allocateWorldTables(*world);
    text::buildVerbTable(world->verbSynonyms);
  }

  // The commands as the .CMD reader leaves a file whose records 1, 2, ... have these verb numbers.
  void haveCommandFile(std::initializer_list<std::int16_t> verbs) {
    commands::clearCommandStore(*commands);
    commands->commandFilePresent = true;
    for (std::int16_t verb : verbs)
      commands->records[static_cast<std::size_t>(++commands->commandCount)].verbNumber = verb;
    commands::computeVerbRanges(*commands);
  }

  driver::FinalFileInputs inputs() const { return {*world, *text, *commands, counts, lists}; }

  std::unique_ptr<world::WorldTables> world = std::make_unique<world::WorldTables>();
  std::unique_ptr<text::TextStore> text = std::make_unique<text::TextStore>();
  std::unique_ptr<commands::CommandStore> commands = std::make_unique<commands::CommandStore>();
  world::SourceCounts counts;
  world::SourceLists lists;
};

}  // namespace testing_support

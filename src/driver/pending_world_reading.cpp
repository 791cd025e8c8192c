// Placeholders for the second stage's reading steps until they are built.
#include "driver/back_end_start.h"
#include "platform/program_exit.h"
#include "vocab/text_store.h"
#include "world/dat_reader.h"
#include "world/number_checks.h"
#include "world/reference_checks.h"
#include "world/world_tables.h"

namespace driver {
// The three parameters are unnamed because the body uses none of them; the game file names come
// back as they were passed.
void startBackEnd(platform::Console&, const std::vector<std::string>&, platform::GameFileNames&) {}
}  // namespace driver

namespace world {
// Assigning a fresh CheckLimits puts every member back to its default at once, so a member added
// later is reset here too.
void resetCheckLimits(CheckLimits& limits) { limits = CheckLimits{}; }
void allocateWorldTables(WorldTables&) {}
void readDatFile(platform::Console&, platform::LineReader&, vocab::LineProgress&, vocab::TextStore&,
                 WorldTables&, CheckLimits&) {}
void checkWorldReferences(platform::Console&, CheckLimits&, const WorldTables&, const vocab::TextStore&) {}
}  // namespace world

namespace vocab {
// Leaves only by the exception, so no caller ever receives a null reader from it.
std::unique_ptr<platform::LineReader> readMessageFiles(platform::Console& console, TextStore&,
                                                       platform::StagedFiles&, const platform::GameFileNames&,
                                                       world::CheckLimits&, LineProgress&) {
  // Written before the throw, since nothing after the throw runs; the exit code is 1.
  console.write("\n\nFATAL ERROR: You must have a STD message file on the current directory!\n");
  throw platform::ProgramExit{1};
}
}  // namespace vocab

#include "driver/main_sequence.h"

#include "commands/cmd_reader.h"
#include "driver/back_end_start.h"
#include "driver/final_files.h"
#include "driver/run_front_end.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "text/verb_table.h"
#include "world/dat_reader.h"
#include "world/message_files.h"
#include "world/reference_checks.h"

namespace driver {
namespace {

void runAllSteps(Compilation& c) {
  runFrontEnd(c.front, c.args, kVersionText);
  world::resetCheckLimits(c.checks);
  startBackEnd(c.console, c.args, c.names);
  createSecondStageTables(c);
  text::buildVerbTable(c.world->verbSynonyms);

  // Pass 4: the world tables, then the game text file with the standard and unique messages.
  world::allocateWorldTables(*c.world);
  platform::LineProgress progress(c.console);
  auto dat = world::readMessageFiles(c.console, c.text, c.staged, c.names, c.checks, progress);
  world::readDatFile(c.console, *dat, progress, c.text, *c.world, c.checks);
  dat.reset();
  world::checkWorldReferences(c.console, c.checks, *c.world, c.text);
  commands::compileCommandFile(c.console, c.names, *c.commands, c.parser, *c.world, c.lists);

  beep(c.sound);
  platform::hitReturnPrompt(c.console);
  c.console.clearScreen();
  writeFinalFiles(c.console, c.disk, c.staged, c.names, {*c.world, c.text, *c.commands, c.counts, c.lists});
}

void reportIoFailure(platform::Console& console, const platform::IoFailure& failure) {
  if (!console.atLineStart()) console.write("\n");
  console.write(platform::describeIoFailure(failure));
  console.write("\n");
  console.flush();
}

}  // namespace

void createSecondStageTables(Compilation& c) {
  c.world = std::make_unique<world::WorldTables>();
  c.commands = std::make_unique<commands::CommandStore>();
}

void beep(platform::Sound& sound) {
  sound.startTone(220);
  sound.wait(2000);
  sound.startTone(1220);
  sound.wait(2000);
  sound.stopTone();
}

int runCompiler(Compilation& compilation) {
  int code = 0;
  try {
    runAllSteps(compilation);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  } catch (const platform::IoFailure& failure) {
    code = platform::kIoFailureExitCode;
    try {
      reportIoFailure(compilation.console, failure);
    } catch (const platform::IoFailure&) {
      // The console itself failed; main reports on standard error.
    }
  }
  compilation.front.files.staged.discardAll();
  compilation.staged.discardAll();
  return code;
}

}  // namespace driver

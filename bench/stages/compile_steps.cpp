/*
 * Splits one compile into functions that each advance the same CompileRun, so what one step leaves
 * in its Compilation is what the next works from. They must be called in the order defined here,
 * and nothing checks that. Each pass opens the main source file again, while the second stage
 * hands its .DAT reader on through run.dat.
 */
#include "compile_steps.h"

#include "commands/cmd_reader.h"
#include "driver/back_end_start.h"
#include "driver/final_files.h"
#include "driver/front_end_command_line.h"
#include "driver/main_sequence.h"
#include "preproc/passes.h"
#include "text/verb_table.h"
#include "world/dat_reader.h"
#include "world/message_files.h"
#include "world/number_checks.h"
#include "world/reference_checks.h"

namespace bench {
namespace {

// Each pass reads the source from the top, so the include depth returns to 0 first.
void openMainFile(preproc::FrontEnd& front) {
  front.source.includeLevel = 0;
  preproc::openSourceFile(front.source, front.settings.sourceFileName);
}

}  // namespace

// The console, sound and disk are declared before c, so they exist when the Compilation is built
// and outlive it.
CompileRun::CompileRun(const std::string& game)
    : c(std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{game})),
      progress(console) {}

void readCommandLine(CompileRun& run) {
  driver::readFrontEndCommandLine(run.console, run.c->args, run.c->front);
}

void runPass1(CompileRun& run) {
  preproc::FrontEnd& front = run.c->front;
  openMainFile(front);
  front.counts = world::SourceCounts{};
  front.lists.resetNames();
  preproc::countDefinitions(front);
}

void runPass2(CompileRun& run) {
  preproc::FrontEnd& front = run.c->front;
  // Takes pass 1's message count before the counts are replaced below, which would lose it.
  front.messageBase = front.counts.messages;
  openMainFile(front);
  front.counts = world::SourceCounts{};
  preproc::numberLabels(front);
}

void runPass3(CompileRun& run) {
  preproc::FrontEnd& front = run.c->front;
  preproc::prepareWriting(front);
  // Clears this one count alone, where passes 1 and 2 start from fresh SourceCounts.
  front.counts.shortCuts = 0;
  openMainFile(front);
  preproc::writeIntermediateFiles(front);
  preproc::finishWriting(front);
  preproc::releaseLabels(front);
}

void startBackEnd(CompileRun& run) {
  driver::Compilation& c = *run.c;
  world::resetCheckLimits(c.checks);
  driver::startBackEnd(c.console, c.args, c.names);
  driver::createSecondStageTables(c);
  text::buildVerbTable(c.world->verbSynonyms);
  world::allocateWorldTables(*c.world);
}

void readMessageFiles(CompileRun& run) {
  driver::Compilation& c = *run.c;
  run.dat = world::readMessageFiles(c.console, c.text, c.staged, c.names, c.checks, run.progress);
}

void readDatFile(CompileRun& run) {
  driver::Compilation& c = *run.c;
  // Needs the reader that readMessageFiles left in run.dat; the reset then empties it, so this
  // step runs once per compile.
  world::readDatFile(c.console, *run.dat, run.progress, c.text, *c.world, c.checks);
  run.dat.reset();
}

void checkReferences(CompileRun& run) {
  driver::Compilation& c = *run.c;
  world::checkWorldReferences(c.console, c.checks, *c.world, c.text);
}

void compileCommands(CompileRun& run) {
  driver::Compilation& c = *run.c;
  commands::compileCommandFile(c.console, c.names, *c.commands, c.parser, *c.world, c.lists);
}

void writeFinalFiles(CompileRun& run) {
  driver::Compilation& c = *run.c;
  driver::writeFinalFiles(c.console, c.disk, c.staged, c.names,
                          {*c.world, c.text, *c.commands, c.counts, c.lists});
}

}  // namespace bench

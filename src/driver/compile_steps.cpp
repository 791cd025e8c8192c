/*
 * Carries one compile from the banner to the finished game, as steps that hand their results on
 * through a shared Compilation. The early steps read the source three times and leave intermediate
 * files; the later ones load those into new tables and write the game from them. Order matters,
 * because a step takes what an earlier one left there: the message total of pass 1, the file
 * names, the opened .DAT reader, the filled tables. A stop travels as an exception through
 * runSteps, so no later step runs.
 */
#include "driver/compile_steps.h"

#include <algorithm>
#include <string>

#include "commands/cmd_reader.h"
#include "driver/back_end_start.h"
#include "driver/diagnostic_output.h"
#include "driver/final_files.h"
#include "driver/first_stage_reports.h"
#include "driver/front_end_command_line.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "preproc/intermediate_files.h"
#include "preproc/passes.h"
#include "text/verb_table.h"
#include "world/dat_reader.h"
#include "world/message_files.h"
#include "world/reference_checks.h"

namespace driver {
namespace {

// The four steps that work on the source return at once when this is false, so the same step list
// also serves /O.
bool sourceIsRead(const Compilation& c) { return c.front.settings.preprocessorEnabled; }

// Every pass reads the main file from its first line.
void openMainFile(preproc::FrontEnd& front) {
  front.source.includeLevel = 0;
  preproc::openSourceFile(front.source, front.settings.sourceFileName);
}

// Two compiles of one game at once would mix their files: the second waits for the first, also with /O.
void lockGame(preproc::FrontEnd& front, platform::FileLookup& files) {
  const std::string& source = front.settings.sourceFileName;
  std::string game = source.substr(platform::lastComponentStart(source));
  // A name without a dot makes find return npos; the min then keeps the full length, so resize
  // only ever shortens.
  game.resize(std::min(game.size(), game.find('.')));
  front.lock.acquire(front.console,
                     files.absolute(preproc::withExtension(source, platform::GameLock::kSuffix.substr(1))),
                     game);
}

// With --strict a compile with any warning, lint or dropped command stops before the final files, so the
// previous game stays as it was.
void refuseWarningsWhenStrict(Compilation& c) {
  const std::size_t warnings =
      c.diagnostics.count(platform::Severity::Warning) + c.diagnostics.count(platform::Severity::Lint);
  const int dropped = c.diagnostics.droppedCommands;
  // Lints count as warnings here, and one dropped command is enough to stop even when both
  // severities are at zero.
  if (warnings == 0 && dropped == 0) return;
  std::string reason = countedWords(warnings, dropped) + " with --strict: the game is not written";
  platform::logWithoutPosition(c.console, "strict", reason);
  if (!c.console.atLineStart()) c.console.write("\n");
  c.console.write("Stopped: " + reason + "\n");
  throw platform::ProgramExit{1};
}

}  // namespace

void beep(platform::Sound& sound) {
  sound.startTone(220);
  sound.wait(2000);
  sound.startTone(1220);
  sound.wait(2000);
  sound.stopTone();
}

void showBanner(Compilation& c) {
  printBanner(c.console, kVersionText);
  platform::pausePrompt(c.console);
}

void readCommandLine(Compilation& c) {
  c.files.reset();  // a compile sees the folder as it is when it begins
  readFrontEndCommandLine(c.console, c.args, c.front);
  // The lock is named after the source file, which is known only once the command line has been
  // read.
  lockGame(c.front, c.files);
}

void countDefinitions(Compilation& c) {
  if (!sourceIsRead(c)) return;
  preproc::FrontEnd& front = c.front;
  c.console.write("Pass 1 ...........\n\nCounting ROOMs, NOUNs, etc.\n");
  openMainFile(front);
  front.counts = world::SourceCounts{};
  front.lists.resetNames();
  preproc::countDefinitions(front);
  c.console.write("\n");
  printDefinitionCounts(c.console, front.counts);
}

void numberLabels(Compilation& c) {
  if (!sourceIsRead(c)) return;
  preproc::FrontEnd& front = c.front;
  front.messageBase = front.counts.messages;  // short-cut messages are numbered after the counted ones
  c.console.write("\nPass 2 ...........\n\nScanning for [] definitions\n");
  openMainFile(front);
  // Cleared only after messageBase has taken the total of pass 1: with 40 messages counted, the
  // base is 40 while this pass counts again from zero.
  front.counts = world::SourceCounts{};
  preproc::numberLabels(front);
}

void writeIntermediateFiles(Compilation& c) {
  if (!sourceIsRead(c)) return;
  preproc::FrontEnd& front = c.front;
  preproc::prepareWriting(front);
  front.counts.shortCuts = 0;
  c.console.write("\nPass 3 ...........\n\nWriting .TTL, .INS, .VOC, .MSG, .CMD and .DAT files\n");
  openMainFile(front);
  preproc::writeIntermediateFiles(front);
  preproc::finishWriting(front);
  c.console.write("\n");
  printWrittenCounts(c.console, front.counts);
  c.console.write("\n");
}

void reportUnreferenced(Compilation& c) {
  if (!sourceIsRead(c)) return;
  preproc::reportUnreferenced(c.front);
  // Comes after the report because it gives the label tables back; the flag is true when a labels
  // file was asked for.
  preproc::releaseLabels(c.front, !c.options.labelsFile.empty());
}

void startSecondStage(Compilation& c) {
  world::resetCheckLimits(c.checks);
  startBackEnd(c.console, c.files, c.args, c.names);
  c.diagnostics.setSecondStageDirectory(c.names.directory);
  // New tables, with every default of allocateWorldTables.
  c.world = std::make_unique<world::WorldTables>();
  c.commands = std::make_unique<commands::CommandStore>();
  // Fills a table inside the new world, so it has to follow the allocation above.
  text::buildVerbTable(c.world->verbSynonyms);
}

void readMessageFiles(Compilation& c) {
  c.dat = world::readMessageFiles(c.console, c.text, c.staged, c.files, c.names, c.checks, c.progress);
}

void readDatFile(Compilation& c) {
  // Dereferences the reader that readMessageFiles stored, so that step must have run first.
  world::readDatFile(c.console, *c.dat, c.progress, c.text, *c.world, c.checks);
  c.dat.reset();
}

void checkReferences(Compilation& c) { world::checkWorldReferences(c.console, c.checks, *c.world, c.text); }

void compileCommands(Compilation& c) {
  c.parser = parser::ParserState{};
  commands::compileCommandFile(c.console, c.files, c.names, *c.commands, c.parser, *c.world, c.lists);
}

void closingPrompt(Compilation& c) {
  // Refuses before the beep and the prompt, so the user is not kept waiting and clearScreen does
  // not wipe the reason.
  if (c.options.strict) refuseWarningsWhenStrict(c);
  beep(c.sound);
  platform::hitReturnPrompt(c.console);
  c.console.clearScreen();
}

void writeGameFiles(Compilation& c) {
  writeFinalFiles(c.console, c.disk, c.staged, c.names, {*c.world, c.text, *c.commands, c.counts, c.lists});
  // Reached only when writeFinalFiles returns; a stop inside it leaves the flag as it was.
  c.gameWritten = true;
}

// The range is half open: 0 to kFirstStageEnd, which is 6, runs positions 0 to 5, and equal bounds
// run nothing. The end must not exceed the size of kCompileSteps.
void runSteps(Compilation& c, std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) kCompileSteps[i].run(c);
}

}  // namespace driver

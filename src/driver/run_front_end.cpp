/*
 * Runs the first stage over one FrontEnd, which carries the settings, the lock, the counts, the
 * name lists and the open source from step to step. The main source file is opened anew for each
 * of three passes: the first counts definitions, the second numbers labels and the third writes
 * the intermediate files. The command line has to be read before the lock is taken, because the
 * lock's name comes from the source file name. When the preprocessor is switched off, the stage
 * ends once the lock is held.
 */
#include "driver/run_front_end.h"

#include <string>
#include <utility>

#include "driver/front_end_command_line.h"
#include "platform/dos_files.h"
#include "platform/reports.h"
#include "preproc/passes.h"

namespace driver {
namespace {

void printBanner(platform::Console& console, std::string_view versionText) {
  console.write("\n");
  console.write("ZYNFORGE game compiler for ZYN text adventures, edition ");
  console.write(versionText);
  console.write(
      "\n"
      "Turns a game source into the data files that the ZYNPLAY run-time plays.\n"
      "Reads GameName.ZYN and its include files, then writes the finished game.\n"
      "\n"
      "Warnings pause the compile: any key goes on, Esc abandons it.\n");
  // Only one of the two is true of this run.
  console.write(console.keysFromTerminal()
                    ? "Before the files are written RETURN goes on; Ctrl-C stops at any time.\n"
                    : "Started without a keyboard (input not a terminal), every prompt goes on.\n");
  console.write(
      "Usage: ZYNFORGE GameName [/O]   (/O compiles the existing .DAT, .MSG and .CMD)\n"
      "Made for game authors; all game text belongs to them.\n"
      "\n"
      "Compiling \"ready-to-play\" final game -- should take several minutes\n"
      "\n");
}

// Joins all lines into one text and writes it in a single call. Each label brings its own leading
// blank, so {12, " Rooms"} gives "12 Rooms". A count of zero is printed like any other.
void printCounts(platform::Console& console,
                 std::initializer_list<std::pair<std::int16_t, std::string_view>> lines) {
  std::string text;
  for (const auto& [count, label] : lines) {
    text += std::to_string(count);
    text += label;
    text += '\n';
  }
  console.write(text);
}

// Shows the totals of pass 1, so it must run before pass 2 clears the counts.
void printDefinitionCounts(platform::Console& console, const world::SourceCounts& c) {
  printCounts(console, {{c.rooms, " Rooms"},
                        {c.nouns, " Nouns"},
                        {c.creatures, " Creatures"},
                        {c.messages, " Messages"},
                        {c.shortCuts, " \"Short-Cut\" Messages"},
                        {c.pictures, " Picture files"},
                        {c.pix, " PIX files"},
                        {c.sounds, " Sound files"},
                        {c.fonts, " Font files"},
                        {c.globalNouns, " Global Nouns"},
                        {c.flagNouns, " Flag Nouns"},
                        {c.strings, " Strings"},
                        {c.subroutines, " SubRoutines"}});
}

void printWrittenCounts(platform::Console& console, const world::SourceCounts& c) {
  printCounts(console, {{c.rooms, " Rooms"},
                        {c.nouns, " Nouns"},
                        {c.creatures, " Creatures"},
                        {c.flags, " Flags"},
                        {c.counters, " Counters"},
                        {c.variables, " Variables"},
                        {c.questions, " Questions"},
                        {c.messages, " Messages"},
                        {c.shortCuts, " \"Short-Cut\" Messages"},
                        {c.commands, " Commands"},
                        {c.defines, " #DEFINEs"}});
}

// Two compiles of one game at once would mix their files: the second waits for the first, also with /O.
void lockGame(preproc::FrontEnd& front) {
  const std::string& source = front.settings.sourceFileName;
  std::string game = source.substr(platform::lastComponentStart(source));
  // Cuts at the first dot: CAVE.ZYN has it at 4 and becomes CAVE. Without a dot, find gives npos,
  // the largest size, and min keeps the whole name.
  game.resize(std::min(game.size(), game.find('.')));
  front.lock.acquire(front.console, preproc::withExtension(source, platform::GameLock::kSuffix.substr(1)),
                     game);
}

void openMainFile(preproc::FrontEnd& front) {
  // Each pass starts at the outermost file, whatever include level the pass before ended on.
  front.source.includeLevel = 0;
  preproc::openSourceFile(front.source, front.settings.sourceFileName);
}

}  // namespace

void runFrontEnd(preproc::FrontEnd& front, const std::vector<std::string>& args,
                 std::string_view versionText) {
  platform::Console& console = front.console;
  printBanner(console, versionText);
  // The pause comes before the command line is read, so the banner and its prompt appear whatever
  // the parameters are.
  platform::pausePrompt(console);
  readFrontEndCommandLine(console, args, front);
  lockGame(front);
  if (!front.settings.preprocessorEnabled) return;

  console.write("Pass 1 ...........\n\nCounting ROOMs, NOUNs, etc.\n");
  openMainFile(front);
  // Counts and names both start empty, so pass 1 adds to nothing left in the FrontEnd from before.
  front.counts = world::SourceCounts{};
  front.lists.resetNames();
  preproc::countDefinitions(front);
  console.write("\n");
  printDefinitionCounts(console, front.counts);

  // Saved here because the reset before pass 2 wipes the counts; this is the one total of pass 1
  // that is carried on by itself.
  front.messageBase = front.counts.messages;
  console.write("\nPass 2 ...........\n\nScanning for [] definitions\n");
  openMainFile(front);
  front.counts = world::SourceCounts{};
  preproc::numberLabels(front);

  preproc::prepareWriting(front);
  // Of the counts pass 2 leaves, this one alone is set back here, so that pass 3 does not add to
  // the earlier total.
  front.counts.shortCuts = 0;
  console.write("\nPass 3 ...........\n\nWriting .TTL, .INS, .VOC, .MSG, .CMD and .DAT files\n");
  openMainFile(front);
  preproc::writeIntermediateFiles(front);
  // The writing is finished before the statistics are printed, so they follow the last step that
  // writes.
  preproc::finishWriting(front);

  console.write("\n");
  printWrittenCounts(console, front.counts);
  console.write("\n");
  // The report has to come before releaseLabels, which ends the use of the labels for this stage.
  preproc::reportUnreferenced(front);
  preproc::releaseLabels(front);
}

}  // namespace driver

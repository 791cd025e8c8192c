/*
 * Writes the first stage's fixed texts to the console: the banner with its usage lines, and two
 * lists of counts. The lists are tables of number and label which printCounts joins into lines, so
 * their order in the source is their order on the screen. Nothing is kept between calls; the
 * numbers are those the counts hold at the moment of the call.
 */
#include "driver/first_stage_reports.h"

#include <string>
#include <utility>

namespace driver {
namespace {

// Each label brings its own leading space, as nothing is put between number and text: 12 and "
// Rooms" give "12 Rooms". Zero counts are printed too, and labels do not change for one. The list
// goes to the console in a single write.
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

}  // namespace

// versionText is the bare edition without a line end; the text written after it starts with the
// newline that closes the line.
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
  // Common to both kinds of run; its last newline leaves a blank line before whatever is written
  // next.
  console.write(
      "Usage: ZYNFORGE GameName [/O]   (/O compiles the existing .DAT, .MSG and .CMD)\n"
      "Made for game authors; all game text belongs to them.\n"
      "\n"
      "Compiling \"ready-to-play\" final game -- should take several minutes\n"
      "\n");
}

// Includes the picture, PIX, sound and font files, global and flag nouns, strings and subroutines,
// which the later list leaves out.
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

// Repeats rooms, nouns, creatures, messages and short cuts, and adds flags, counters, variables,
// questions, commands and defines, none of which printDefinitionCounts shows.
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

}  // namespace driver

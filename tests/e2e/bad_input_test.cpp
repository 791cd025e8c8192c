// Bad input through the real binary: whatever an author feeds it, the compiler ends with its message and
// its exit code, and a stop leaves the previous game whole, the author's batch file alone and no temporary
// file behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/game_dir.h"

namespace {

using testing_support::GameDir;
using testing_support::kQuietDat;
using testing_support::kQuietGame;
using testing_support::kSuccess;

// Bytes no text editor makes: control characters, NULs and bytes above 127, in lines of 50. None of them
// means anything to the language (no letter, digit, delimiter or Ctrl-Z), so every line is passed over.
std::string binaryGarbage(int lines) {
  std::string bytes;
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  unsigned state = 12345;
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < 50; ++j) {
      state = state * 1103515245u + 12345u;
      // Takes higher bits of the state, because the lowest bits of such a generator repeat after
      // very few steps. The multiplication wraps, which is well defined for unsigned numbers.
      auto c = static_cast<unsigned char>(state >> 16);
      // Moves the range 0x20 to 0x7F up to 0xA0 to 0xFF, which removes the ASCII letters, digits
      // and delimiters: "A", 0x41, becomes 0xC1.
      if (c >= 0x20 && c < 0x80) c |= 0x80;
      // A stray CR or LF would split the line and 26 is Ctrl-Z, so these three become NUL. Each
      // line keeps exactly 50 bytes before its CR LF.
      if (c == '\n' || c == '\r' || c == 26) c = 0;
      bytes.push_back(static_cast<char>(c));
    }
    bytes += "\r\n";
  }
  return bytes;
}

std::string repeated(const std::string& line, int times) {
  std::string text;
  // Reserves the full size once, as the texts run to megabytes: 60,000 lines of 61 bytes are
  // 3,660,000 bytes. The cast makes the product a std::size_t, not an int.
  text.reserve(line.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The located report of a fatal error in the first stage, which ends the output.
std::string fatal(const std::string& message, const std::string& file, int line, const std::string& text) {
  return "\rERROR: " + message + "\nFile: " + file + "\nLine number: " + std::to_string(line) + "\n" + text +
         "\n";
}

// One run of the compiler: the files to lay out, the arguments, and how the run has to end.
struct Case {
  std::string name;
  // File name to contents. In some cases the name ends in a mark for something other than a
  // regular file: "/" for a directory, "|" for a pipe, and "@" with a device path as the contents.
  std::map<std::string, std::string> files;
  std::vector<std::string> args;
  int exitCode;
  std::string lastWords;  // the end of the console output
};

void runTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so no output or leftover of one run can influence the next.
    GameDir game;
    game.write(c.files);
    testing_support::RunResult result = game.run(c.args);
    EXPECT_EQ(c.exitCode, result.exitCode);
    // Only the end is compared, so progress output before it may change freely. A fatal report
    // must therefore be the very last thing printed.
    EXPECT_TRUE(result.output.ends_with(c.lastWords))
        << "output ends: " << testing::PrintToString(result.output.substr(result.output.size() - 300));
    // Holds for failing runs too: the fatal messages are expected in result.output, and
    // result.errors stays empty.
    EXPECT_EQ("", result.errors);
    // Receives the actual exit code, not the expected one, so the check of the directory fits what
    // really happened even when the code is wrong.
    game.expectNothingLost(result.exitCode);
  }
}

TEST(BadInput, GarbageLongLinesAndLargeSources) {
  const std::string longRun(100'000, 'A');
  // Two of these cases have to stop. The report for the cut label shows "ROOM [", 6 characters,
  // plus 249 of the run, which makes the 255 that were read. The description has 40,000 lines,
  // more than the 32,767 records the text file can hold. In the cases with /O there is no GAME.ZYN
  // at all, and the compile starts from the .DAT file.
  runTable({
      {"binary garbage and NUL bytes as the source",
       {{"GAME.ZYN", binaryGarbage(200)}},
       {"GAME"},
       0,
       kSuccess},
      {"binary garbage as the standard message file",
       {{"GAME.ZYN", kQuietGame}, {"ZYN.STD", binaryGarbage(200)}},
       {"GAME"},
       0,
       kSuccess},
      {"binary garbage as every intermediate file",
       {{"GAME.DAT", binaryGarbage(50) + kQuietDat},
        {"GAME.MSG", binaryGarbage(50)},
        {"GAME.CMD", binaryGarbage(50)}},
       {"GAME", "/O"},
       0,
       kSuccess},
      {"a source line of 100 KB", {{"GAME.ZYN", "; " + longRun + "\n" + kQuietGame}}, {"GAME"}, 0, kSuccess},
      // Only the first 255 characters of a source line are read, so the closing bracket is never seen.
      {"a label cut by the source line length",
       {{"GAME.ZYN", "ROOM [" + longRun + "]\nHall\nEND_ROOM\n"}},
       {"GAME"},
       1,
       fatal("No closing bracket \"]\" in definition ", "GAME.ZYN", 1, "ROOM [" + longRun.substr(0, 249))},
      {"lines of 100 KB in the intermediate files",
       {{"GAME.DAT", "ROOM 2" + std::string(100'000, ' ') + "7\r\nA quiet hall\r\nEND_ROOM\r\n"},
        {"GAME.CMD", "COMMAND LOOK\r\nBLANKLINE " + longRun + "\r\nEND_COMMAND\r\n"}},
       {"GAME", "/O"},
       0,
       kSuccess},
      {"a source of several megabytes",
       {{"GAME.ZYN", repeated("; " + std::string(58, '-') + "\n", 60'000) + kQuietGame}},
       {"GAME"},
       0,
       kSuccess},
      {"a description longer than the game text file can hold",
       {{"GAME.ZYN", kQuietGame + "ROOM_DESCR [HALL]\n" + repeated("Dust, and more dust.\n", 40'000) +
                         "END_ROOM_DESCR\n"}},
       {"GAME"},
       1,
       "\nFATAL ERROR: game text file is full (32767 records)\n"},
  });
}

TEST(BadInput, EveryKindOfBlockWithoutItsEndLine) {
  // The source stops inside the block, so the line number reported is also the number of lines in
  // it.
  struct Block {
    std::string source;  // ends in the block's last line, which the report shows
    std::string message;
    int line;
    std::string shown;
  };
  std::vector<Case> cases;
  // Where blocks are nested, the report names the inner one: INITIAL inside INTRODUCTION, and
  // PRINTMESSAGE inside COMMAND. ROOM_PICS is reported under the name ROOM_PIX. In both
  // conditional cases [X] is defined first, so the source ends in a part that is being skipped,
  // after #IFNDEF in one and after #ELSE in the other, and the missing end must still be noticed.
  for (const Block& b : std::vector<Block>{
           {"ROOM [R]\nHall\n", "Missing END_ line for ROOM", 2, "Hall"},
           {"NOUN [N]\nLAMP\n", "Missing END_ line for NOUN", 2, "LAMP"},
           {"CREATURE [C]\nTROLL\n", "Missing END_ line for CREATURE", 2, "TROLL"},
           {"MESSAGE [M]\nHello\n", "Missing END_ line for MESSAGE", 2, "Hello"},
           {"ROOM_DESCR [R]\nDusty\n", "Missing END_ line for ROOM_DESCR", 2, "Dusty"},
           {"NOUN_DESCR [N]\nShiny\n", "Missing END_ line for NOUN_DESCR", 2, "Shiny"},
           {"CREATURE_DESCR [C]\nUgly\n", "Missing END_ line for CREATURE_DESCR", 2, "Ugly"},
           {"TEXT [N]\nWords\n", "Missing END_ line for TEXT", 2, "Words"},
           {"PUSH_DESCR [N]\nIt moves\n", "Missing END_ line for PUSH_DESCR", 2, "It moves"},
           {"PULL_DESCR [N]\nIt moves\n", "Missing END_ line for PULL_DESCR", 2, "It moves"},
           {"PLAY_DESCR [N]\nA tune\n", "Missing END_ line for PLAY_DESCR", 2, "A tune"},
           {"TURN_DESCR [N]\nIt turns\n", "Missing END_ line for TURN_DESCR", 2, "It turns"},
           {"SPECIAL [R]\nOdd\n", "Missing END_ line for SPECIAL", 2, "Odd"},
           {"TITLE\nThe Game\n", "Missing END_ line for TITLE", 2, "The Game"},
           {"INSTRUCTIONS\nType words\n", "Missing END_ line for INSTRUCTIONS", 2, "Type words"},
           {"VOCABULARY\nGET\n", "Missing END_ line for VOCABULARY", 2, "GET"},
           {"INTRODUCTION\nWelcome\n", "Missing END_ line for INTRODUCTION", 2, "Welcome"},
           {"INTRODUCTION\nINITIAL\nWelcome\n", "Missing END_ line for INITIAL", 3, "Welcome"},
           {"COMMAND LOOK\nBLANKLINE\n", "Missing END_ line for COMMAND", 2, "BLANKLINE"},
           {"COMMAND LOOK\nPRINTMESSAGE\nHello\n", "Missing END_ line for PRINTMESSAGE", 3, "Hello"},
           {"PICTURES\n[P] HALL.PCX\n", "Missing END_ line for PICTURES", 2, "[P] HALL.PCX"},
           {"ROOM_PICS\n[X] PX01 DAWN\n", "Missing END_ line for ROOM_PIX", 2, "[X] PX01 DAWN"},
           {"SOUNDS\n[S] BELL\n", "Missing END_ line for SOUNDS", 2, "[S] BELL"},
           {"FONTS\n[F] SCRIPT\n", "Missing END_ line for FONTS", 2, "[F] SCRIPT"},
           {"STRINGS\n[S] word\n", "Missing END_ line for STRINGS", 2, "[S] word"},
           {"SUBROUTINES\n[S]\n", "Missing END_ line for SUBROUTINES", 2, "[S]"},
           {"FLAG_NOUNS\n[F] BELL\n", "Missing END_ line for FLAG_NOUNS", 2, "[F] BELL"},
           {"GLOBAL_NOUNS\nSKY\n", "Missing END_ line for GLOBAL_NOUNS", 2, "SKY"},
           {"#COMMENT\nnotes\n", "Missing #END_ line", 2, "notes"},
           {"#DEFINE [X]\n#IFNDEF [X]\nA\n", "Missing #ELSE or #ENDIF", 3, "A"},
           {"#DEFINE [X]\n#IFDEF [X]\nA\n#ELSE [X]\nB\n", "Missing #ELSE or #ENDIF", 5, "B"},
       }) {
    // The source becomes part of the case name, because the message alone does not tell the two
    // conditional cases apart.
    cases.push_back({b.message + " after " + b.source,
                     {{"GAME.ZYN", b.source}},
                     {"GAME"},
                     1,
                     fatal(b.message, "GAME.ZYN", b.line, b.shown)});
  }
  // A block must end in the file where it begins: the report names the include file as it was written.
  cases.push_back({"a block that ends after its include file",
                   {{"GAME.ZYN", "#INCLUDE part.zyi\nEND_ROOM\n"}, {"PART.ZYI", "ROOM [R]\nHall\n"}},
                   {"GAME"},
                   1,
                   fatal("Missing END_ line for ROOM", "part.zyi", 2, "Hall")});
  // The second stage's files may end inside a block: what is there is used, and the compile goes on.
  cases.push_back({"intermediate files ending inside a block",
                   {{"GAME.DAT", "ROOM 2\r\nA quiet hall"},
                    {"GAME.MSG", "MESSAGE 1\r\nHi"},
                    {"GAME.CMD", "COMMAND LOOK"}},
                   {"GAME", "/O"},
                   0,
                   kSuccess});
  // The same leniency applies to the standard message file: its last message may lack both an end
  // line and a line end.
  cases.push_back({"a standard message file ending inside a block",
                   {{"GAME.ZYN", kQuietGame}, {"ZYN.STD", "STANDARD 1\r\nYou cannot"}},
                   {"GAME"},
                   0,
                   kSuccess});
  // Runs after the whole list is built, so the generated cases and those added by hand go through
  // the same checks.
  runTable(cases);
}

TEST(BadInput, IncludesAndFilesThatCannotBeRead) {
  // The complete text shown when there is no usable .DAT file. A directory and a pipe under that
  // name must both lead to it, just as if the file were absent.
  const std::string noDataFile =
      "\nData file not present on default drive.\nYou must specify a data file name on the DOS command "
      "line.\n (i.e. \"FORGE VELMORA\")\nProgram terminated.\n";
  // What happens depends on whether the file is required. Without a readable source, include or
  // .DAT the compile stops with exit code 1, while an unreadable .CMD is passed over and the
  // compile succeeds. A directory named GAME.STD does no harm, but one in place of ZYN.STD, with
  // no GAME.STD given, is fatal. A file including itself ends at the nesting limit, and an include
  // without a name reports an empty one, hence the two spaces before "not found".
  runTable({
      {"a file that includes itself",
       {{"GAME.ZYN", "#INCLUDE GAME.ZYN\n"}},
       {"GAME"},
       1,
       "\rERROR: Too many nested files\n"},
      {"an include of a directory",
       {{"GAME.ZYN", "#INCLUDE ROOMS\n"}, {"ROOMS/", ""}},
       {"GAME"},
       1,
       "\rERROR: ROOMS not found\n"},
      {"an include without a name", {{"GAME.ZYN", "#INCLUDE\n"}}, {"GAME"}, 1, "\rERROR:  not found\n"},
      {"a directory in place of the source",
       {{"GAME.ZYN/", ""}},
       {"GAME"},
       1,
       "\rERROR: GAME.ZYN not found\n"},
      {"a directory in place of the standard message file",
       {{"GAME.ZYN", kQuietGame}, {"GAME.STD/", ""}},
       {"GAME"},
       0,
       kSuccess},
      {"a directory in place of every standard message file",
       {{"GAME.DAT", kQuietDat}, {"ZYN.STD/", ""}},
       {"GAME", "/O"},
       1,
       "\nFATAL ERROR: You must have a STD message file on the current directory!\n"},
      {"a directory in place of the .DAT file", {{"GAME.DAT/", ""}}, {"GAME", "/O"}, 1, noDataFile},
      // A pipe or a device would be read for ever (or wait for a writer): like a directory, it is no file.
      {"an include of a device that never ends",
       {{"GAME.ZYN", "#INCLUDE /dev/zero\n"}},
       {"GAME"},
       1,
       "\rERROR: /dev/zero not found\n"},
      {"a device in place of the standard message file",
       {{"GAME.ZYN", kQuietGame}, {"ZYN.STD@", "/dev/zero"}},
       {"GAME"},
       1,
       "\nFATAL ERROR: You must have a STD message file on the current directory!\n"},
      {"a pipe in place of the .DAT file", {{"GAME.DAT|", ""}}, {"GAME", "/O"}, 1, noDataFile},
      {"a pipe in place of the .CMD file",
       {{"GAME.DAT", kQuietDat}, {"GAME.CMD|", ""}},
       {"GAME", "/O"},
       0,
       kSuccess},
      {"a directory in place of the .CMD file",
       {{"GAME.DAT", kQuietDat}, {"GAME.CMD/", ""}},
       {"GAME", "/O"},
       0,
       kSuccess},
  });
}

}  // namespace

// Every kind of diagnostic of both stages, and every lint, at the line the author wrote: a small game with
// an include file, compiled with --diagnostics=gcc, and the exact lines on standard error.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunOptions;
using testing_support::runZynforgeWith;

// Written into each case's directory as ZYN.STD, because a compile without it stops; the case that
// empties this file shows that stop.
const std::string kStandard = "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n";

// A clean game: two rooms, the second in the include file, a lamp, a message and a command that prints it.
// Every label is used, so --lint finds nothing.
const std::string kMain =
    "ROOM [HALL]\n"           // 1
    "The hall\n"              // 2
    "EAST [CELLAR]\n"         // 3
    "END_ROOM\n"              // 4
    "#INCLUDE WORLD.INC\n"    // 5
    "COMMAND LOOK\n"          // 6
    "PRINTMESSAGE [HELLO]\n"  // 7
    "PRESENT [LAMP]\n"        // 8
    "END_COMMAND\n";          // 9
// Diagnostics for these lines count from 1 in this file, not from the place of the #INCLUDE. The
// two rooms take the numbers 2 and 3 and the noun takes 300, which is where ranges such as 2 to 3
// and 300 to 300 in the expected warnings come from. The three lines after the NOUN line are name,
// adjective and description by their position, not by a keyword.
const std::string kWorld =
    "ROOM [CELLAR]\n"    // 1
    "The cellar\n"       // 2
    "  WEST [HALL]\n"    // 3
    "END_ROOM\n"         // 4
    "NOUN [LAMP]\n"      // 5
    "LAMP\n"             // 6
    "BRASS\n"            // 7
    "A brass lamp\n"     // 8
    "LOCATION [HALL]\n"  // 9
    "END_NOUN\n"         // 10
    "MESSAGE [HELLO]\n"  // 11
    "Hello there.\n"     // 12
    "END_MESSAGE\n";     // 13

// The clean game with one line replaced: file, 1-based line, new text (which may hold several lines).
struct Edit {
  std::string file;
  // The default 0 is no line number but stands for the whole file, which compile() then replaces,
  // adds or removes.
  int line = 0;
  std::string text;
};

// Copies the source with the text in place of one line and adds the line feed that ends it. Lines
// are counted in the source, so text of several lines moves the later ones down, and empty text
// leaves an empty line rather than removing it. A number past the last line changes nothing. The
// source has to end with a line feed, as the two above do, since the step to the next line rests
// on finding one.
std::string edited(const std::string& source, int line, const std::string& text) {
  std::string out;
  int n = 1;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    std::string current = source.substr(start, end - start);
    out += n == line ? text : current;
    out += '\n';
    start = end + 1;
    ++n;
  }
  return out;
}

// One compile of the clean game with its edits, and what it has to say. The expected text is
// compared as a whole, so the order of the diagnostics counts as much as their wording.
struct Case {
  std::string name;
  std::vector<Edit> edits;
  std::vector<std::string> args;  // after the game name
  std::string expected;           // standard error
  // Warnings and lints leave this at 0; the stops in the tables give 1.
  int exitCode = 0;
};

struct Outcome {
  int exitCode;
  std::string errors;
};

// Edits the game in memory, writes it to a new directory and runs the real binary there. A
// directory for each case matters because a compile leaves intermediate files behind, and a run
// with /O takes such files as its input.
Outcome compile(const Case& c) {
  testing_support::TempDir dir;
  std::map<std::string, std::string> files = {
      {"HOUSE.ZYN", kMain}, {"WORLD.INC", kWorld}, {"ZYN.STD", kStandard}};
  // A later edit counts lines in the text that the earlier ones left. The cases with several edits
  // of one file replace one line by one line, so their numbers stay those of the clean game.
  for (const Edit& e : c.edits) {
    if (e.line == 0) {
      files[e.file] = e.text;  // a whole file; empty text removes it
      if (e.text.empty()) files.erase(e.file);
    } else {
      files[e.file] = edited(files[e.file], e.line, e.text);
    }
  }
  for (const auto& [name, bytes] : files) dir.write(name, bytes);
  std::vector<std::string> args = {"--batch", "--diagnostics=gcc", "HOUSE"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  auto result = runZynforgeWith(args, dir.path().string(), RunOptions{});
  return {result.exitCode, result.errors};
}

// A position is file, line and column, counted from 1: after two blanks, WEST and another blank, a
// label begins at column 8. The closing brackets quote the author's own spelling, so [Hal] appears
// beside the upper-case [HAL] of the message. Where two passes check the same thing, the same
// warning is expected twice.
TEST(DiagnosticPositions, EveryKindAtTheLineTheAuthorWrote) {
  const std::string hundredOne = [] {
    std::string lines = "GLOBAL_NOUNS\n";
    for (int i = 0; i < 101; ++i) lines += "THING\n";
    return lines + "END_GLOBAL_NOUNS";
  }();
  // Lines enough to fill a table, a # after the first character numbered (the clean game already holds
  // four labels).
  const auto many = [](int count, const std::string& line) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
      std::string numbered = line;
      // The search starts at 1 to pass over the # that begins #DEFINE. A line without another # is
      // repeated unchanged, and in a text of several lines only the first # found gets the number.
      if (std::size_t at = numbered.find('#', 1); at != std::string::npos)
        numbered.replace(at, 1, std::to_string(i));
      lines += numbered + "\n";
    }
    return lines;
  };
  const std::vector<Case> cases = {
      {"clean", {}, {}, ""},
      // The first stage's warnings.
      {"unknown label",
       {{"WORLD.INC", 3, "  WEST [Hal]"}},
       {},
       "WORLD.INC:3:8: warning: Unknown [] - [HAL] [[Hal]]\n"},
      // Passes 1 and 2 both check a definition's label.
      {"missing label",
       {{"HOUSE.ZYN", 5, "FLAG\n#INCLUDE WORLD.INC"}},
       {},
       "HOUSE.ZYN:5:1: warning: Missing [] definition\n"
       "HOUSE.ZYN:5:1: warning: Missing [] definition\n"},
      {"label too long",
       {{"HOUSE.ZYN", 5, "FLAG [" + std::string(60, 'F') + "]\n#INCLUDE WORLD.INC"}},
       {},
       "HOUSE.ZYN:5:6: warning: [] definition is too long [[" + std::string(60, 'F') +
           "]]\n"
           "HOUSE.ZYN:5:6: warning: [] definition is too long [[" +
           std::string(60, 'F') + "]]\n"},
      {"undefined symbol",
       {{"HOUSE.ZYN", 5, "#IFDEF [NOPE]\n#ENDIF\n#INCLUDE WORLD.INC"}},
       {},
       "HOUSE.ZYN:6:1: warning: Missing [] definition\n"  // pass 1 checks the label of #ENDIF too
       "HOUSE.ZYN:5:8: warning: [] in #IFDEF has not been previously #DEFINED [[NOPE]]\n"},
      {"missing message delimiter",
       {{"HOUSE.ZYN", 7, "PRINTMESSAGE hello"}},
       {},
       "HOUSE.ZYN:7:14: warning: Missing message delimiter [hello]\n"
       "HOUSE.ZYN:7:1: warning: PrintMessage 0 [PRINTMESSAGE hello]\n"},
      {"duplicate label",
       {{"HOUSE.ZYN", 5, "FLAG [hall]\n#INCLUDE WORLD.INC"}},
       {},
       "HOUSE.ZYN:5:6: warning: [HALL] -- defined multiple times [[hall]]\n"
       "HOUSE.ZYN:1:1: note: defined before here\n"},
      {"too many global nouns",
       {{"WORLD.INC", 13, "END_MESSAGE\n" + hundredOne}},
       {},
       "WORLD.INC:115:1: warning: Too many GLOBAL_NOUN definitions [THING]\n"
       "WORLD.INC:115:1: warning: Too many GLOBAL_NOUN definitions [THING]\n"},
      // The second stage's warnings, through the map of the intermediate lines.
      {"exit to no room",
       {{"WORLD.INC", 3, "  WEST 999"}},
       {},
       "WORLD.INC:3:8: warning: Valid locations have only been defined for 0 and 2 to 3 [WEST 999]\n"},
      // Lines of a block taken in one pass are placed as if read one by one.
      {"exit to no room after other lines",
       {{"WORLD.INC", 3, "PICTURE 3\nPOINTS 2\nWEST 99"}},
       {},
       "WORLD.INC:5:6: warning: Valid locations have only been defined for 0 and 2 to 3 [WEST 99]\n"},
      {"key to no noun after other lines",
       {{"WORLD.INC", 9, "LOCATION [HALL]\nWEIGHT 2\nKEY 450"}},
       {},
       "WORLD.INC:11:5: warning: NOUNS have only been defined for 300 to 300 [KEY 450]\n"},
      {"noun location",
       {{"WORLD.INC", 9, "LOCATION 2000"}},
       {},
       "WORLD.INC:9:10: warning: Locations must be 0, 1, 1000 or in a ROOM (2 to 299) or inside a NOUN (300 "
       "to "
       "499) [LOCATION 2000]\n"
       "WORLD.INC:9:10: warning: Locations must be 0, 1, 1000 or in a ROOM (2 to 3) or inside a NOUN (300 to "
       "300) [LOCATION 2000]\n"},
      {"unknown noun in a header",
       {{"HOUSE.ZYN", 6, "COMMAND GET Lampx"}},
       {},
       "HOUSE.ZYN:6:13: warning: I don't understand LAMPX as a noun. [Lampx]\n"},
      {"illegal token",
       {{"HOUSE.ZYN", 7, "PRINTMESAGE [HELLO]"}},
       {},
       "HOUSE.ZYN:7:1: warning: Illegal Token [PRINTMESAGE]\n"
       "HOUSE.ZYN:6:1: note: in this command\n"},
      {"print message 0",
       {{"HOUSE.ZYN", 7, "  PRINTMESSAGE 0"}},
       {},
       "HOUSE.ZYN:7:16: warning: Missing message delimiter [0]\n"
       "HOUSE.ZYN:7:3: warning: PrintMessage 0 [PRINTMESSAGE 0]\n"},
      // Stops.
      {"include not found",
       {{"HOUSE.ZYN", 5, "#INCLUDE NOPE.INC"}},
       {},
       "HOUSE.ZYN:5:1: error: NOPE.INC not found\n",
       1},
      {"missing END_ line",
       {{"WORLD.INC", 13, "Bye."}},
       {},
       "WORLD.INC:13:1: error: Missing END_ line for MESSAGE\n",
       1},
      {"no closing bracket",
       {{"WORLD.INC", 3, "  WEST [HALL"}},
       {},
       "WORLD.INC:3:8: error: No closing bracket \"]\" in definition  [[HALL]\n",
       1},
      {"no standard messages",
       {{"ZYN.STD", 0, ""}},
       {},
       "zynforge: error: FATAL ERROR: You must have a STD message file on the current directory!\n",
       1},
      {"too many labels",
       {{"WORLD.INC", 13, "END_MESSAGE\n" + many(2497, "FLAG [F#]")}},
       {},
       "WORLD.INC:2510:6: error: Too many labels [[F2497]]\n",
       1},
      {"too many #DEFINEs",
       {{"WORLD.INC", 13, "END_MESSAGE\n" + many(501, "#DEFINE [D#] 1")}},
       {},
       "WORLD.INC:514:9: error: Too many #DEFINEs [[D501]]\n",
       1},
      {"too many commands",
       {{"HOUSE.ZYN", 9, "END_COMMAND\n" + many(900, "COMMAND LOOK #\nEND_COMMAND")}},
       {},
       "HOUSE.ZYN:1808:1: error: Too many commands!  Processing halted [COMMAND LOOK 900]\n",
       1},
      // The tenth command's 988th token is the first that does not fit in the pool.
      {"data pool full",
       {{"HOUSE.ZYN", 9,
         "END_COMMAND\n" +
             many(10, "COMMAND LOOK #\n" + many(1000, "PRINTMESSAGE [HELLO]") + "END_COMMAND")}},
       {},
       "HOUSE.ZYN:10016:1: warning: Maximum DATA size exceeded [PRINTMESSAGE [HELLO]]\n",
       0},
      {"unknown preposition",
       {{"HOUSE.ZYN", 6, "COMMAND LOOK AT THE LAMP AND THE LAMP"}},
       {},
       "HOUSE.ZYN:6:26: warning: I don't understand AND as a preposition. [AND]\n"},
      {"key out of range",  // checked as it is read and again against the nouns the game defines
       {{"WORLD.INC", 9, "KEY 999"}},
       {},
       "WORLD.INC:9:5: warning: NOUNS have only been defined for 300 to 499 [KEY 999]\n"
       "WORLD.INC:9:5: warning: NOUNS have only been defined for 300 to 300 [KEY 999]\n"},
      {"comment without its end",
       {{"HOUSE.ZYN", 9, "END_COMMAND\n#COMMENT"}},
       {},
       "HOUSE.ZYN:10:1: error: Missing #END_ line\n",
       1},
      // With /O the intermediate files are the author's.
      {"intermediate files",
       {{"HOUSE.DAT", 0, "ROOM 2\r\nA room\r\n  NORTH 7\r\nEND_ROOM\r\n"}},
       {"/O"},
       "HOUSE.DAT:3:9: warning: Valid locations have only been defined for 0 and 2 to 2 [NORTH 7]\n"},
      {"object number out of its slots",
       {{"HOUSE.DAT", 0, "NOUN 2000\r\nX\r\n\r\nAn x\r\nEND_NOUN\r\n"}},
       {"/O"},
       "HOUSE.DAT:1:6: warning: NOUNS have only been defined for 300 to 499 [NOUN 2000]\n"
       "HOUSE.DAT:1:6: error: This is a FATAL error!!!  Fix it, then FORGE again. [NOUN 2000]\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = compile(c);
    // Neither check ends the loop when it fails, so one run shows each case that differs.
    EXPECT_EQ(c.exitCode, outcome.exitCode);
    EXPECT_EQ(c.expected, outcome.errors);
  }
}

// Gives the expected lint for a line inside a room that fits no room keyword. The column is fixed
// at 1, so it suits only lines without leading blanks, and word is the first word alone: A for the
// line "A brass lamp".
std::string unknownInRoom(int line, const std::string& word) {
  return "WORLD.INC:" + std::to_string(line) +
         ":1: warning: no keyword of a ROOM block matches this line, so the compiler passes over it [" +
         word + "] [lint:unknown-line]\n";
}

// The clean case has to stay silent under --lint too, which makes the output of another case the
// effect of its edits. No case here expects an exit code other than 0, so a lint does not fail the
// compile.
TEST(DiagnosticPositions, EveryLint) {
  const std::string unused =
      "WORLD.INC:11:9: warning: the message label is defined but no line uses it [[HELLO]] "
      "[lint:unused-label]\n";
  const std::vector<Case> cases = {
      {"clean", {}, {"--lint"}, ""},
      // A noun is reached by its words too: its label unused is no mistake.
      {"noun label unused", {{"HOUSE.ZYN", 8, "PRESENT 300"}}, {"--lint"}, ""},
      {"unknown line",
       {{"WORLD.INC", 3, "  WSET [HALL]"}},
       {"--lint"},
       "WORLD.INC:3:3: warning: no keyword of a ROOM block matches this line, so the compiler passes over it "
       "[WSET] [lint:unknown-line]\n"},
      // Without its adjective line the noun's description is its LOCATION line, and the location is lost.
      {"forgotten adjective line",
       {{"WORLD.INC", 7, "A brass lamp"}, {"WORLD.INC", 8, "LOCATION [HALL]"}, {"WORLD.INC", 9, ""}},
       {"--lint"},
       "WORLD.INC:8:1: warning: the description line of a NOUN is a keyword line: the adjective line is "
       "missing, so the line after the name is taken as the adjective and this one as the description "
       "[LOCATION] [lint:unknown-line]\n"},
      {"indented end",
       {{"WORLD.INC", 13, "  END_MESSAGE"}},
       {"--lint"},
       "WORLD.INC:13:3: warning: blanks before an END_ line: the first pass takes it as the block's end, the "
       "second stage reads it as text of the block [END_MESSAGE] [lint:indented-end]\n"},
      {"cut text",
       {{"WORLD.INC", 12, std::string(80, 'x') + "0123456789"}},
       {"--lint"},
       "WORLD.INC:12:81: warning: a line longer than 80 characters: the compiler keeps the first 80 "
       "[0123456789] [lint:cut-text]\n"},
      {"cut command line",
       {{"HOUSE.ZYN", 7, "BLANKLINE" + std::string(71, ' ') + "xyz"}},
       {"--lint"},
       unused +
           "HOUSE.ZYN:7:81: warning: a line longer than 80 characters: the compiler keeps the first 80 [xyz] "
           "[lint:cut-text]\n"},
      {"non-ascii",
       {{"WORLD.INC", 12, "Hello th\xc3\xa9re."}},
       {"--lint"},
       "WORLD.INC:12:9: warning: characters above 127: the run-time shows them in its DOS code page, and "
       "UTF-8 "
       "text shows as two wrong characters each [lint:non-ascii]\n"},
      {"non-ascii last, after eight plain bytes",
       {{"WORLD.INC", 12, "Good day\xe9"}},
       {"--lint"},
       "WORLD.INC:12:9: warning: characters above 127: the run-time shows them in its DOS code page, and "
       "UTF-8 text shows as two wrong characters each [lint:non-ascii]\n"},
      {"non-ascii after sixteen plain bytes",
       {{"WORLD.INC", 12, "Sixteen bytes ok\xe9 and more"}},
       {"--lint"},
       "WORLD.INC:12:17: warning: characters above 127: the run-time shows them in its DOS code page, and "
       "UTF-8 text shows as two wrong characters each [lint:non-ascii]\n"},
      {"non-ascii last of a line longer than sixteen bytes",
       {{"WORLD.INC", 12, "Nineteen plain byte\xe9"}},
       {"--lint"},
       "WORLD.INC:12:20: warning: characters above 127: the run-time shows them in its DOS code page, and "
       "UTF-8 text shows as two wrong characters each [lint:non-ascii]\n"},
      {"quote not last",
       {{"HOUSE.ZYN", 7, "PRINTMESSAGE \"Hi\"  "}},
       {"--lint"},
       "HOUSE.ZYN:7:17: warning: blanks after the closing quote of a short-cut: the quote and the blanks "
       "stay "
       "in the message [lint:quote-not-last]\n" +
           unused},
      {"numbered message",
       {{"HOUSE.ZYN", 7, "PRINTMESSAGE 1"}},
       {"--lint"},
       "HOUSE.ZYN:7:14: warning: a message by its number works, but the first pass looks for a short-cut "
       "text "
       "or a label here and warns \"Missing message delimiter\": name the message by its label instead [1] "
       "[lint:numbered-message]\n"
       "HOUSE.ZYN:7:14: warning: Missing message delimiter [1]\n" +
           unused},
      {"unclosed block",
       {{"WORLD.INC", 4, ""}, {"WORLD.INC", 10, "END_ROOM"}},
       {"--lint"},
       "WORLD.INC:5:1: warning: a block header inside an open block: the END_ line of the block above is "
       "missing, so this line is read as part of it [NOUN] [lint:unclosed-block]\n"
       "WORLD.INC:1:1: note: the block opened here has no END_ line before it\n"
       // The NOUN is read as lines of the room: its label is never defined, its lines match no room keyword.
       "WORLD.INC:5:6: warning: Unknown [] - [LAMP] [[LAMP]]\n"
       "HOUSE.ZYN:8:9: warning: Unknown [] - [LAMP] [[LAMP]]\n" +
           unknownInRoom(5, "NOUN") + unknownInRoom(6, "LAMP") + unknownInRoom(7, "BRASS") +
           unknownInRoom(8, "A") + unknownInRoom(9, "LOCATION")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = compile(c);
    EXPECT_EQ(c.exitCode, outcome.exitCode);
    EXPECT_EQ(c.expected, outcome.errors);
  }
}

}  // namespace

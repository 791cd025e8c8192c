/*
 * Compiles small .CMD texts through compileCommandFile and checks the records, the cells of the
 * data pool and the exact console text that result. The fixture writes each text as GAME.CMD in a
 * temporary folder, runs the compile over one shared store, and helpers compare the outcome.
 * Records and cells are counted from 1, and a command's cells start two past the nextCell left by
 * the command before. The tests go from whole files to failed and redirected commands, then to
 * header and body lines, long lines, end-of-file lines and the ways a compile ends the program.
 */
#include "commands/cmd_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "parser/parser_test_world.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace commands {
namespace {

using testing_support::CurrentDir;
using testing_support::ParserTestWorld;
using testing_support::TempDir;

// These numbers index verbFirstCommand and verbLastCommand. A redirection record holds the number
// of its target's verb plus 2000, so a redirection to EXAMINE has 2020.
constexpr std::int16_t kGet = 33, kLook = 19, kDrop = 41, kExamine = 20;

// Every line gets a line end, the last one too. Tests that need a file whose last line has none
// build their text by hand.
std::string crlfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// The progress counter after n lines: five backspaces and n right-aligned in five columns.
std::string counter(int n) {
  // The padding is 5 minus the digit count, so n must have at most five digits: with six, the
  // unsigned subtraction would wrap to a huge length. For 12 the result is five backspaces, three
  // blanks and 12.
  std::string digits = std::to_string(n);
  return "\b\b\b\b\b" + std::string(5 - digits.size(), ' ') + digits;
}

// The transcript with every progress counter taken out.
std::string withoutCounters(std::string text) {
  // A counter is ten characters long, five backspaces and five columns, so erasing ten from the
  // first backspace removes it whole. Messages printed between two counters stay in their order.
  for (std::size_t pos = text.find("\b\b\b\b\b"); pos != std::string::npos; pos = text.find("\b\b\b\b\b")) {
    text.erase(pos, 10);
  }
  return text;
}

// The trailing blanks belong to the expected text: the first counter steps back over five columns
// before it writes its number.
const std::string kHeading = "\nReading the .CMD file of game\nGAME.CMD      ";

// The average is a whole-number division, so 7 cells in 3 commands give 2. With no commands the
// average line is left out, which also keeps the division away from zero.
std::string statistics(int commands, int cells) {
  std::string text = "\n\nNumber of MetaCommands = " + std::to_string(commands) +
                     "\nTotal Number of Data Elements = " + std::to_string(cells) + "\n";
  if (commands > 0) text += "Average Number of Data Elements = " + std::to_string(cells / commands) + "\n";
  return text + "\n";
}

// This is the prompt after a key that lets the compile go on. When Escape ends the program the
// prompt is followed by a bare line feed instead, so that test spells it out.
const std::string kPause = "Press any key to continue, <Esc> to quit\r\n";

// What a test expects of one CommandRecord. The words are views, so they must point at text that
// outlives the record; the tests use string literals.
struct Record {
  std::int16_t verbNumber;
  std::string_view verb, noun, prep, object;
  std::int16_t dataStart;
};

class CmdReader : public ::testing::Test {
 protected:
  // The nouns and the creature must be in the parser's world before a compile, since the header
  // and redirection lines name them. A word such as XYZZY is left out so that it is rejected as a
  // verb.
  CmdReader() : cwd(dir.path()) {
    names.gameName = "GAME";
    names.cmdFileName = "GAME.CMD";
    t.noun(301, "LAMP");
    t.noun(302, "BOX");
    t.creature(512, "GUARD");
  }

  // The file has to be written before the FileLookup is built. The store, parser and console are
  // kept between calls, so a test that compiles twice also checks that the second compile starts
  // its records and cells afresh.
  void compile(const std::string& text) {
    dir.write("GAME.CMD", text);
    platform::FileLookup files;  // the folder as it is now
    compileCommandFile(console, files, names, *store, parser, *t.tables, t.lists);
  }

  // The exit code when the compile ends the program, -1 when it returns.
  int compileToExit(const std::string& text) {
    // Only ProgramExit is turned into a number; another exception passes through and fails the
    // test. As -1 stands for a normal return, a test can tell it from the expected exit code 1.
    try {
      compile(text);
    } catch (const platform::ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }

  void expectRecords(const std::vector<Record>& want) {
    // A wrong count leaves this helper at once, so the loop never compares records beyond those
    // compiled. The assertion ends the helper only; the calling test runs on.
    ASSERT_EQ(static_cast<int>(want.size()), store->commandCount);
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1));
      // Record 0 is not used for a command, so the first expected record is compared with
      // records[1].
      const CommandRecord& got = store->records[i + 1];
      EXPECT_EQ(want[i].verbNumber, got.verbNumber);
      EXPECT_EQ(want[i].verb, got.verbWord);
      EXPECT_EQ(want[i].noun, got.nounWord);
      EXPECT_EQ(want[i].prep, got.prepWord);
      EXPECT_EQ(want[i].object, got.objectWord);
      EXPECT_EQ(want[i].dataStart, got.dataStart);
    }
  }

  // Both ends are included: cells(2, 6) gives five values. With to one less than from, as in
  // cells(2, 1), the result is empty, which the body tests rely on for a command without cells.
  std::vector<std::int16_t> cells(int from, int to) const {
    return std::vector<std::int16_t>(store->data.begin() + from, store->data.begin() + to + 1);
  }

  // The folder must be declared before cwd, because cwd is built from its path and members are
  // built in the order of declaration. They are destroyed in reverse, so the folder also outlives
  // cwd.
  TempDir dir;
  CurrentDir cwd;
  platform::GameFileNames names;
  platform::ScriptedConsole console;
  std::unique_ptr<CommandStore> store = std::make_unique<CommandStore>();
  parser::ParserState parser;
  ParserTestWorld t;
};

// Old values are put in the store first to show that a missing file clears them and prints
// nothing, not even the heading. The compile is called directly because the helper would create
// the file.
TEST_F(CmdReader, NoFileMeansNoCommands) {
  store->commandCount = 5;
  store->commandFilePresent = true;
  platform::FileLookup files;
  compileCommandFile(console, files, names, *store, parser, *t.tables, t.lists);
  EXPECT_FALSE(store->commandFilePresent);
  EXPECT_EQ(0, store->commandCount);
  EXPECT_EQ("", console.output);
}

TEST_F(CmdReader, CompilesTheWorkedExampleOfTwoCommands) {
  compile(crlfLines({"COMMAND GET LAMP", "ATLOCATION 5", "NOT FLAGON 3", "PRINTMESSAGE 12", "END_COMMAND",
                     "COMMAND LOOK", "QUITTHISCMD", "END_COMMAND", "END OF FILE", "COMMAND DROP LAMP"}));

  EXPECT_TRUE(store->commandFilePresent);
  expectRecords({{kGet, "GET", "LAMP", "ANY", "ANY", 2}, {kLook, "LOOK", "ANY", "ANY", "ANY", 11}});
  // The first list starts at cell 2: 0 5 for ATLOCATION, 108 for NOT, 66 3 for FLAGON, 193 12 for
  // PRINTMESSAGE, then 217 as its end in cell 9. The next list starts two further on, at 11, where
  // QUITTHISCMD is itself stored as 217 and the end follows in 12.
  EXPECT_EQ((std::vector<std::int16_t>{217, 0, 5, 108, 66, 3, 193, 12, 217, 217, 217, 217}), cells(1, 12));
  EXPECT_EQ(12, store->nextCell);
  EXPECT_EQ(1, store->verbFirstCommand[kGet]);
  EXPECT_EQ(2, store->verbLastCommand[kLook]);
  // DROP stands after the END OF FILE line, so it is never compiled and its entry keeps 910, the
  // value for a verb without a command.
  EXPECT_EQ(910, store->verbFirstCommand[kDrop]);

  std::string want = kHeading;
  // Nine lines are counted: five of the first command, three of the second and the END OF FILE
  // line. Nothing after that line is read.
  for (int n = 1; n <= 9; ++n) want += counter(n);
  EXPECT_EQ(want + statistics(2, 12), console.output);
}

TEST_F(CmdReader, AnEmptyFileHasNoCommandsAndAnUntouchedPool) {
  compile("");
  EXPECT_EQ(0, store->commandCount);
  EXPECT_EQ(0, store->nextCell);
  // Even an empty file shows one counter, for the read that finds the end.
  EXPECT_EQ(kHeading + counter(1) + statistics(0, 0), console.output);
  EXPECT_TRUE(
      std::all_of(store->data.begin() + 1, store->data.end(), [](std::int16_t c) { return c == 217; }));
}

TEST_F(CmdReader, RedirectionMakesAnExtraRecordAndBecomesTheCurrentHeader) {
  // The target is read as the trimmed, upper-case line has it, however the line is written.
  for (const std::string redirection : {"REDIRECTTO LOOK AT LAMP", "  redirectTo look at Lamp  "}) {
    SCOPED_TRACE(redirection);
    platform::ScriptedConsole fresh;
    console = fresh;
    compile(crlfLines({"COMMAND GET LAMP", redirection, "FOOBAR", "PRINTMESSAGE 4", "END_COMMAND",
                       "C_ DROP LAMP", "END_", "END OF FILE"}));

    // LOOK AT is understood as EXAMINE, so the extra record has 2000 + 20 and the start 0, as it
    // owns no cells. The list of GET LAMP goes on after the redirection: 172, then 193 4, in cells
    // 2 to 4 with the end in 5. DROP LAMP therefore starts at 7.
    expectRecords({{kGet, "GET", "LAMP", "ANY", "ANY", 2},
                   {2000 + kExamine, "EXAMINE", "LAMP", "ANY", "ANY", 0},
                   {kDrop, "DROP", "LAMP", "ANY", "ANY", 7}});
    EXPECT_EQ((std::vector<std::int16_t>{172, 193, 4, 217, 217}), cells(2, 6));
    // A redirection record is not entered for its verb, so EXAMINE still counts as a verb without
    // a command, while DROP points at record 3.
    EXPECT_EQ(910, store->verbFirstCommand[kExamine]);
    EXPECT_EQ(3, store->verbFirstCommand[kDrop]);
    // The message names EXAMINE LAMP and not GET LAMP, because the redirection has become the
    // current header by the time FOOBAR is read.
    EXPECT_EQ(kHeading + "Illegal Token: FOOBAR\nFor Command: EXAMINE LAMP ANY\n" + kPause + statistics(3, 7),
              withoutCounters(console.output));
  }
}

TEST_F(CmdReader, FailedCommandsAreDroppedByReusingTheirRecord) {
  compile(crlfLines({"COMMAND GET LAMP", "PRINTMESSAGE 5", "END_COMMAND",   //
                     "COMMAND XYZZY", "PRINTMESSAGE 6", "END_COMMAND",      //
                     "COMMAND DROP LAMP", "PRINTMESSAGE 7", "END_COMMAND",  //
                     "COMMAND LOOK", "PRINTMESSAGE 0", "END_COMMAND", "END OF FILE"}));

  expectRecords({{kGet, "GET", "LAMP", "ANY", "ANY", 2}, {kDrop, "DROP", "LAMP", "ANY", "ANY", 8}});
  // Dropping a command frees its record but not its cells. XYZZY starts at 6 and stores none of
  // its body, yet DROP starts at 8. The failed LOOK leaves 193 0 in cells 12 and 13, and nextCell
  // ends at 14.
  EXPECT_EQ((std::vector<std::int16_t>{193, 5, 217, 217, 217, 217, 193, 7, 217, 217, 193, 0}), cells(2, 13));
  EXPECT_EQ(14, store->nextCell);
  // LOOK is the fourth command in the file but is reported as number 3, since the record of XYZZY
  // was given to the next command.
  EXPECT_EQ(kHeading + "I don't understand XYZZY as a verb.\nin COMMAND  XYZZY \n\n" +
                "For Command # 3  LOOK ANY ANY\nPrintMessage 0\n" + kPause + statistics(2, 14),
            withoutCounters(console.output));
}

TEST_F(CmdReader, TheRedirectionTargetDecidesWhetherTheCommandStands) {
  // A rejected target fails the command: it is dropped with its own record and its redirection record.
  compile(
      crlfLines({"COMMAND GET LAMP", "REDIRECTTO XYZZY", "END_", "COMMAND DROP LAMP", "END_", "COMMAND LOOK",
                 "PRINTMESSAGE 0", "REDIRECTTO GET BOX", "PRINTMESSAGE 9", "END_", "END OF FILE"}));

  // GET LAMP still used cells 2 and 3, so DROP LAMP starts at 5 although it is now the first
  // record. DROP LAMP has an empty body and nextCell stays at 5, which puts LOOK at 7.
  expectRecords({{kDrop, "DROP", "LAMP", "ANY", "ANY", 5},
                 {kLook, "LOOK", "ANY", "ANY", "ANY", 7},
                 {2000 + kGet, "GET", "BOX", "ANY", "ANY", 0}});
  // The PRINTMESSAGE 0 failure kept 172 out of the pool; the understood target made the command good again.
  EXPECT_EQ((std::vector<std::int16_t>{172, 217, 217, 217, 217, 193, 0, 193, 9, 217}), cells(2, 11));
  EXPECT_EQ(kHeading + "I don't understand XYZZY as a verb.\n" +
                "For Command # 2  LOOK ANY ANY\nPrintMessage 0\n" + kPause + statistics(3, 11),
            withoutCounters(console.output));
}

TEST_F(CmdReader, ADroppedCommandLeavesNoneOfItsRecords) {
  // Each case is followed by a good command, which must take the record after the last kept one.
  const std::vector<std::string> next = {"COMMAND DROP BOX", "END_"};
  const Record getLamp{kGet, "GET", "LAMP", "ANY", "ANY", 2};
  const Record toLook{2000 + kLook, "LOOK", "ANY", "ANY", "ANY", 0};
  const Record toDropLamp{2000 + kDrop, "DROP", "LAMP", "ANY", "ANY", 0};
  struct Case {
    std::string_view name;
    std::vector<std::string> lines;
    std::vector<Record> kept;  // before the good command
  };
  // What counts is the state at the end line: a rejected target or a failure in the body makes the
  // command bad, an understood target makes it good again, and the latest of these decides. A bad
  // command takes its own record and all its redirection records with it.
  for (const Case& c : std::vector<Case>{
           {"header and target rejected", {"COMMAND XYZZY", "REDIRECTTO XYZZY", "END_"}, {}},
           {"target rejected", {"COMMAND GET LAMP", "REDIRECTTO XYZZY", "END_"}, {}},
           {"the last of two targets rejected",
            {"COMMAND GET LAMP", "REDIRECTTO LOOK", "REDIRECTTO XYZZY", "END_"},
            {}},
           {"a body failure after an understood target",
            {"COMMAND GET LAMP", "REDIRECTTO LOOK", "PRINTMESSAGE 0", "END_"},
            {}},
           {"rejected header rescued by its target",
            {"COMMAND XYZZY", "REDIRECTTO LOOK", "END_"},
            {{0, "XYZZY", "ANY", "ANY", "ANY", 2}, toLook}},
           {"rescued, then failed again by a later target",
            {"COMMAND XYZZY", "REDIRECTTO LOOK", "REDIRECTTO XYZZY", "END_"},
            {}},
           {"two understood targets",
            {"COMMAND GET LAMP", "REDIRECTTO LOOK", "REDIRECTTO DROP LAMP", "END_"},
            {getLamp, toLook, toDropLamp}},
       }) {
    SCOPED_TRACE(c.name);
    // With a command after it, a leftover record would show as a wrong position or count. At the
    // end of the file nothing follows that could overwrite a leftover, so the count alone must be
    // right.
    for (bool last : {false, true}) {
      SCOPED_TRACE(last ? "at the end of the file" : "before another command");
      std::vector<std::string> lines = c.lines;
      if (!last) lines.insert(lines.end(), next.begin(), next.end());
      lines.push_back("END OF FILE");
      std::string text;
      for (const std::string& line : lines) text += line + "\r\n";
      compile(text);
      std::vector<Record> want = c.kept;
      if (!last) {
        // The added DROP BOX has an empty body, so its list starts at the very cell where nextCell
        // ends. This holds however many cells the case before it used.
        const std::int16_t start = static_cast<std::int16_t>(store->nextCell);
        want.push_back({kDrop, "DROP", "BOX", "ANY", "ANY", start});
      }
      expectRecords(want);
    }
  }
}

TEST_F(CmdReader, ACommandWhoseListWouldStartPastThePoolStaysRefusedWhateverItsRedirectionSays) {
  // The first command fills the pool, so every later list would start past it. A record pointing there could
  // never be read back, so such a command is dropped even when its REDIRECTTO target is understood (which
  // otherwise makes a failed command good again), and it leaves no redirection record.
  std::string text = "COMMAND LOOK\r\n";
  for (int i = 0; i < 6666; ++i) text += "SETVARIABLETO 1 2\r\n";         // 3 cells each: cells 2 to 19999
  text += crlfLines({"END_",                                              //
                     "COMMAND GET LAMP", "REDIRECTTO DROP LAMP", "END_",  // refused for space
                     "COMMAND XYZZY", "REDIRECTTO GET BOX", "END_",       // rejected, and past the pool too
                     "END OF FILE"});
  compile(text);

  expectRecords({{kLook, "LOOK", "ANY", "ANY", "ANY", 2}});
  // LOOK ends in cell 20000. The two refused commands would start at 20002 and 20004 and store
  // nothing, but each still moves nextCell to its start.
  EXPECT_EQ(20004, store->nextCell);
  // The command refused for space pauses, while XYZZY gets just the message about its verb. Both
  // would have been record 2, as the first was dropped before the second was read.
  EXPECT_EQ(kHeading + "For Command # 2  GET LAMP ANY\nMaximum DATA size exceeded\n" + kPause +
                "I don't understand XYZZY as a verb.\nin COMMAND  XYZZY \n\n" + statistics(1, 20004),
            withoutCounters(console.output));
}

// Checks which lines open a command and what its record holds. The keyword must stand as a word of
// its own, in either case and after blanks. A header that is the last line of the file gives no
// record, and when someone is addressed the verb number holds the addressee: 512 for GUARD, 124
// for EVERYONE.
TEST_F(CmdReader, HeaderLines) {
  struct Case {
    std::string_view name;
    std::string text;
    std::vector<Record> records;
  };
  const std::string end = "END_\r\nEND OF FILE\r\n";
  for (const auto& c : {
           Case{"C_ alone", "C_ LOOK\r\n" + end, {{kLook, "LOOK", "ANY", "ANY", "ANY", 2}}},
           {"keyword inside a word", "C_LOOK\r\nCOMMANDS LOOK\r\n" + end, {}},
           {"lower case", "command look\r\n" + end, {{kLook, "LOOK", "ANY", "ANY", "ANY", 2}}},
           {"blank first", "  COMMAND LOOK\r\n" + end, {{kLook, "LOOK", "ANY", "ANY", "ANY", 2}}},
           {"empty header", "COMMAND\r\n" + end, {{0, "ANY", "ANY", "ANY", "ANY", 2}}},
           {"header of punctuation", "COMMAND ...\r\n" + end, {{0, "ANY", "ANY", "ANY", "ANY", 2}}},
           {"last line", "COMMAND LOOK\r\n", {}},
           {"last line without line end", "END_\r\nCOMMAND LOOK", {}},
           {"a creature addressed",
            "COMMAND GUARD, GET LAMP\r\n" + end,
            {{512, "GET", "LAMP", "ANY", "ANY", 2}}},
           {"everyone addressed",
            "COMMAND EVERYONE, GET LAMP\r\n" + end,
            {{124, "GET", "LAMP", "ANY", "ANY", 2}}},
           {"anybody addressed", "C_ ANYBODY HELP\r\n" + end, {{123, "HELP", "ANY", "ANY", "ANY", 2}}},
           {"a full header", "COMMAND PUT LAMP IN BOX\r\n" + end, {{29, "PUT", "LAMP", "IN", "BOX", 2}}},
       }) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole fresh;
    console = fresh;
    compile(c.text);
    expectRecords(c.records);
    // An empty body at cell 2 leaves nextCell at 2, so a single command counts two data elements.
    // No case prints a message, not even the lines that are not taken as headers.
    EXPECT_EQ(kHeading + statistics(static_cast<int>(c.records.size()), c.records.empty() ? 0 : 2),
              withoutCounters(console.output));
  }
}

// Each body is compiled inside one COMMAND LOOK, so its cells start at 2. The command is kept in
// every case, since an illegal token is reported without failing it.
TEST_F(CmdReader, BodyLines) {
  struct Case {
    std::string_view name;
    std::string body;
    std::vector<std::int16_t> cells;
    std::string messages;
    // The last case replaces this with an empty end, so that the file stops inside the body; the
    // command is still kept.
    std::string_view end = "END_C\r\nEND OF FILE\r\n";
  };
  // NOT is stored as 108 before the rest of its line is looked at, so it stays in the pool even
  // when that rest is illegal or ends the command. After a second NOT the remainder is not
  // compiled. For the cut line, 12 letters and 66 blanks leave room for two digits, so 12345
  // becomes 12; after NOT and 74 blanks, only RED is left of REDIRECTTO.
  for (const auto& c : {
           Case{"two arguments", "GOTORANDOMROOM 5,9\r\nSETVARIABLETO -3 7\r\n", {111, 5, 9, 207, 3, 7}, ""},
           {"comments skipped", "; note\r\n!note\r\nSCOREGT 1\r\n", {72, 1}, ""},
           {"blank before a semicolon",
            " ;note\r\n",
            {},
            "Illegal Token: ;NOTE\nFor Command: LOOK ANY ANY\n"},
           {"empty line", "\r\nBLANKLINE\r\n", {194}, "Illegal Token: \nFor Command: LOOK ANY ANY\n"},
           {"NOT alone", "NOT\r\n", {108}, "Illegal Token:  \nFor Command: LOOK ANY ANY\n"},
           {"NOT before the end", "NOT END_COMMAND\r\nBLANKLINE\r\n", {108}, ""},
           {"NOT NOT", "NOT NOT FLAGON 3\r\n", {108, 108}, ""},
           {"END at the start of a token", "ENDGAME\r\nENDREPEATSONG\r\n", {216, 132}, ""},
           {"lower case", "  printMessage 3 \r\nnot flagon 2\r\n", {193, 3, 108, 66, 2}, ""},
           {"lower case, not understood",
            " foo  3 \r\nnot  bar x \r\n",
            {108},
            "Illegal Token: FOO  3\nFor Command: LOOK ANY ANY\n" + kPause +
                "Illegal Token:   BAR X \nFor Command: LOOK ANY ANY\n"},
           {"long token words",
            "PRINTVARIABLEMESSAGE12 5\r\nPRINTVARIABLEME,7\r\nnounissomewhere5 4\r\n",
            {118, 5, 118, 7, 45},
            ""},
           {"tabs before the words", "\tPLUSSCORE 3\r\nNOT\tFLAGON 2\r\n", {184, 3, 108, 66, 2}, ""},
           {"end of file in a body", "; END OF FILE\r\nPRINTMESSAGE 3", {193, 3}, "", ""},
           {"a line cut to 80 characters",
            "PRINTMESSAGE" + std::string(66, ' ') + "12345\r\nNOT" + std::string(74, ' ') + "REDIRECTTO\r\n",
            {193, 12, 108},
            "Illegal Token: " + std::string(74, ' ') + "RED \nFor Command: LOOK ANY ANY\n"},
       }) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole fresh;
    console = fresh;
    compile("COMMAND LOOK\r\n" + c.body + std::string(c.end));
    EXPECT_EQ(1, store->commandCount);
    // The last cell before the list's end: two cells after the start at 2 give 3, and none gives
    // 1. The end takes one more, which is why nextCell must be last + 1.
    const int last = 1 + static_cast<int>(c.cells.size());
    EXPECT_EQ(last + 1, store->nextCell);
    EXPECT_EQ(c.cells, cells(2, last));
    std::string messages(c.messages);
    // A case lists the pauses between its messages itself; the one after the final message is
    // added here.
    if (!messages.empty()) messages += kPause;
    EXPECT_EQ(kHeading + messages + statistics(1, last + 1), withoutCounters(console.output));
  }
}

// Lines of at most 80 characters are compiled where they lie in the read buffer, longer ones are read in
// and cut to 80: the same lines padded with blanks past 80 characters must compile to the same records,
// cells and console text, line for line, whatever the line holds.
TEST_F(CmdReader, LinesTakenInTheBufferCompileAsLinesReadIn) {
  const std::vector<std::string> lines = {"",
                                          "COMMAND GET LAMP",
                                          "ATLOCATION 5",
                                          "not flagon 3",
                                          "NOT  NOT FLAGON 2",
                                          "PRINTMESSAGE 0",
                                          "GOTORANDOMROOM 5,9",
                                          "SETVARIABLETO 99999 -7",
                                          "SETVARIABLETO X12 5",
                                          "COUNTERGT 1 2 3",
                                          "printVariableMessage12 5",
                                          "PRINTVARIABLEME,7",
                                          "FLAGON,3",
                                          "FLAGON\t4",
                                          "SETVARIABLETO 5,6,7",
                                          "ATLOCATION:4",
                                          "GOTOROOM\x01 9",
                                          "TURNFLAGON 1234",
                                          "; comment",
                                          "!another",
                                          " ;blank first",
                                          "\tPLUSSCORE 3",
                                          "FOO 3",
                                          "ENDLESS 3",
                                          "END 3",
                                          "REDIRECTTO DROP BOX",
                                          "BLANKLINE",
                                          "end_command",
                                          "",
                                          "   ",
                                          "C_ look",
                                          "ENDGAME",
                                          "END_ END OF FILE?",
                                          "COMMAND EXAMINE BOX",
                                          "NOUNPRESENT",
                                          "ISCARRYING 301",
                                          "END_COMMAND",
                                          "",
                                          "COMMAND GUARD, GET LAMP",
                                          "random text",
                                          "End_c",
                                          std::string(80, 'X'),
                                          "COMMAND DROP LAMP",
                                          "SHOWSCORE" + std::string(71, ' '),
                                          "NOT",
                                          "END_COMMAND",
                                          "",
                                          "END OF FILE"};
  std::array<std::string, 2> texts;
  for (const std::string& line : lines) {
    texts[0] += line + "\r\n";
    // Padding to 85 takes every line past the limit, while its own text, at most 80 characters,
    // survives the cut. A line added here must not be longer than 80, or the two forms would
    // differ.
    texts[1] += line + std::string(85 - line.size(), ' ') + "\r\n";
  }
  std::array<std::string, 2> shown;
  std::array<std::vector<std::int16_t>, 2> pools;
  std::array<std::vector<std::string>, 2> records;
  for (std::size_t way = 0; way < 2; ++way) {
    platform::ScriptedConsole fresh;
    console = fresh;
    compile(texts[way]);
    shown[way] = console.output;
    pools[way] = cells(1, store->nextCell);
    for (int i = 1; i <= store->commandCount; ++i) {
      const CommandRecord& r = store->records[static_cast<std::size_t>(i)];
      // The record is copied into a string because the second compile overwrites the same store.
      records[way].push_back(std::to_string(r.verbNumber) + " " + r.verbWord.str() + " " + r.nounWord.str() +
                             " " + r.prepWord.str() + " " + r.objectWord.str() + " " +
                             std::to_string(r.dataStart));
    }
  }
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(pools[1], pools[0]);
  EXPECT_EQ(records[1], records[0]);
  EXPECT_EQ(3u, records[0].size());  // the first command fails on PRINTMESSAGE 0
}

// A line that contains END OF FILE, in either case, stops the reading when it stands between
// commands or on the end line itself. Inside a body a comment with these words is skipped like any
// other, and the commands after it are still compiled.
TEST_F(CmdReader, EndOfFileLineOutsideABlock) {
  struct Case {
    std::string_view name;
    std::string text;
    int commands;
    int linesRead;
  };
  const std::string two = "COMMAND LOOK\r\nEND_\r\n";
  for (const auto& c :
       {Case{"comment between blocks", two + "; END OF FILE\r\n" + two + "END OF FILE\r\n", 1, 3},
        {"lower case", two + "the end of file\r\n" + two, 1, 3},
        {"on the end line", "COMMAND LOOK\r\nEND_ END OF FILE\r\n" + two, 1, 2},
        {"on the end line, lower case", "COMMAND LOOK\r\nend_ end of file\r\n" + two, 1, 2},
        {"inside a body", "COMMAND LOOK\r\n; END OF FILE\r\nEND_\r\n" + two + "x\r\n", 2, 6},
        {"only the file end", two + two + "END_\r\n", 2, 5}}) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole fresh;
    console = fresh;
    compile(c.text);
    EXPECT_EQ(c.commands, store->commandCount);
    // The last counter must stand directly before the statistics. This proves how many lines were
    // read and not merely how many commands were kept.
    EXPECT_NE(std::string::npos, console.output.find(counter(c.linesRead) + "\n\nNumber"));
  }
}

// Escape at the pause ends the program with code 1, so the output stops at the prompt and no
// statistics follow.
TEST_F(CmdReader, AnIllegalTokenPausesAndEscEndsTheCompile) {
  console.keys = {platform::Key::Escape};
  EXPECT_EQ(1, compileToExit(crlfLines({"COMMAND GET LAMP", "FOOBAR 3", "END_", "END OF FILE"})));
  EXPECT_EQ(kHeading + "Illegal Token: FOOBAR 3\nFor Command: GET LAMP ANY\n" +
                "Press any key to continue, <Esc> to quit\n",
            withoutCounters(console.output));
}

TEST_F(CmdReader, TheNineHundredAndFirstRecordEndsTheCompile) {
  std::string nineHundred;
  for (int i = 0; i < 900; ++i) nineHundred += "COMMAND LOOK\r\nEND_\r\n";
  // Taking off the six characters of the final END_ line and its line end leaves the 900th command
  // open. A redirection there needs record 901, just as a new header after 900 closed commands
  // does.
  const std::string lastBody = nineHundred.substr(0, nineHundred.size() - 6);  // inside the 900th command
  for (const std::string& text : {nineHundred + "C_ LOOK\r\n", lastBody + "REDIRECTTO LOOK\r\n"}) {
    SCOPED_TRACE(text.substr(text.size() - 20));
    platform::ScriptedConsole fresh;
    console = fresh;
    EXPECT_EQ(1, compileToExit(text + "END_\r\nEND OF FILE\r\n"));
    const std::string halted = "Too many commands!  Processing halted\n";
    // The size is checked first because the subtraction below is unsigned and would wrap on a
    // shorter output.
    ASSERT_GE(console.output.size(), halted.size());
    EXPECT_EQ(halted, console.output.substr(console.output.size() - halted.size()));
  }
}

}  // namespace
}  // namespace commands

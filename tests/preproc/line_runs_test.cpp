// The passes take runs of lines in one step where they do nothing with them or copy them as they stand:
// whatever the game, the first stage must say and write exactly what it does when it reads every line one
// by one.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "first_stage_run.h"
#include "platform/program_exit.h"
#include "preproc/source_reader.h"

namespace preproc {
namespace {

using testing_support::FirstStageRun;

struct GameFile {
  std::string name, text;
};

void writeGame(FirstStageRun& run, const std::vector<GameFile>& files) {
  for (const GameFile& file : files) run.dir.write(file.name, file.text);
}

const std::vector<GameFile> kBlocksAndLists = {
    {"GAME.ZYN",
     "; the test game\n"
     "#DEFINE [GREETING] Good day\n"
     "FLAG [F_LAMP]\nCOUNTER [C_STEPS]\nVARIABLE [V_SCORE]\nQUESTION [Q_NAME] Who are you?\n"
     "ANSWER [Q_NAME] Pat\n"
     "ROOM [R_HALL]\n  Grand Hall\nNORTH [R_YARD]\nEXIT [R_YARD]\nEND_ROOM\n"
     "ROOM [R_YARD]\nYard\nEND_ROOM\n"
     "ROOM_DESCR [R_HALL]\n"
     "   END_ing this line ends the block, indented as it is\n"  // the rest is read at the top level
     "EAST of the hall lies the yard.\nEND_ROOM_DESCR\n"
     "NOUN [N_LAMP]\nlamp\nEND_NOUN\n"
     "MESSAGE [M_HELLO]\n[GREETING], traveller!\nEND_MESSAGE\n"
     "PICTURES\n[PIC_A] hall.pcx\n; not an entry\n\n[PIC_B] yard.pcx\nEND_\n"
     "GLOBAL_NOUNS\nlamp\nkey\nEND_\n"
     "#COMMENT\nROOM [R_HIDDEN]\nEND_ROOM\n#END_COMMENT\n"
     "COMMAND TAKE LAMP\nPRESENT [N_LAMP]\nPRINTMESSAGE\nROOM [R_NOT_ONE] is text of the message\nEND_\n"
     "PRINTMESSAGE \"Taken.\"\nEND_COMMAND\n"
     "INTRODUCTION\nFLAG [F_NOT_ONE] is read at the top level\nEND_INTRODUCTION\n"
     "SHOW [R_HALL] [R_YARD] [N_LAMP] [M_HELLO] [F_LAMP] [PIC_B] [F_NOT_ONE]\n"}};

// The lines of commands, which pass 1 reads at the top level: keywords among them in any case, short-cuts
// of both forms, directives, label lines of every shape, lines that end with LF alone or hold a lone CR.
const std::vector<GameFile> kCommands = {
    {"GAME.ZYN",
     "ROOM [R_A]\r\nEND_ROOM\r\nMESSAGE [M_A]\r\nHello.\r\nEND_MESSAGE\r\nFLAG [F_A]\r\n"
     "COMMAND LOOK\r\nPRINTMESSAGE [M_A]\r\nprintmessage \"Hi there.\"\r\nPrintMessage\r\nA text\r\n"
     "END_PRINTMESSAGE\r\nGOTOROOM [R_A]\r\nSETFLAG [F_A] [f_a],[R_A];[M_A]\r\n"
     "flag [F_B] counts in pass 1\r\n#IFDEF [X]\r\n  #COMMENT dropped\r\nCOUNTER\r\nplain line\n"
     "with a lone \r in it\r\nSHOW ] stray\r\nSHOW [R_A] ] stray\r\nSHOW [UNKNOWN]\r\n"
     "SHOW [R_A] [M_A] [F_A] [R_A] [M_A] [F_A] [R_A] [M_A] [F_A] [R_A] [M_A] [F_A] [R_A] [M_A] [F_A] [R_A] "
     "[M_A]\r\nROOM_DESCR [R_A] inside the command\r\nEND_COMMAND\r\n"
     "COMMAND WAIT\r\n" +
         std::string(300, 'w') + " [R_A]\r\n" + std::string(260, 'x') + "\r\nEND_COMMAND\r\n"}};

// The main file ends with an include line, an include file ends inside a line and another with a block's
// END_ line; a label defined twice makes pass 3 report with the line read last.
const std::vector<GameFile> kIncludes = {
    {"GAME.ZYN",
     "ROOM [R_ONE]\nEND_ROOM\n#INCLUDE PARTA.ZYI\nFLAG [F_MAIN]\nFLAG [F_B]\n#INCLUDE PARTC.ZYI\n"},
    {"PARTA.ZYI", "NOUN [N_A]\nEND_NOUN\n#INCLUDE PARTB.ZYI\nMESSAGE [M_A]\ntext of A\nEND_MESSAGE\n"},
    {"PARTB.ZYI", "CREATURE [K_B]\nEND_CREATURE\nFLAG [F_B]"},
    {"PARTC.ZYI", "ROOM [R_C]\nSOUTH [R_ONE]\nEND_ROOM\n"}};

const std::vector<GameFile> kFaults = {
    {"GAME.ZYN", "FLAG\r\nFLAG [" + std::string(70, 'L') +
                     "]\r\nROOM [R_X]\r\nEND_ROOM\r\nCOUNTER [C_LONG] " + std::string(300, 'x') +
                     "\nVARIABLE [V_LAST]\n\x1aROOM [R_GONE]\nEND_ROOM\n"}};

// The label delimiters changed, and back: the lines after each change are classified anew.
const std::vector<GameFile> kDelimitersAndBack = {
    {"GAME.ZYN",
     "ROOM [R_A]\nEND_ROOM\n#OPTIONS LABELS<>\nROOM <R_B>\nEND_ROOM\nSHOW <R_A> <R_B>\n#OPTIONS LABELS[]\n"
     "FLAG [F_C]\nSHOW [F_C]\n"}};

// Changed for good: pass 2 begins with other delimiters than pass 1 did; with E as the opening one, END_
// lines are label entries.
const std::vector<GameFile> kDelimitersForGood = {
    {"GAME.ZYN", "#OPTIONS LABELS<>\nROOM <R_B>\nEND_ROOM\nFLAG <F_B>\nSHOW <R_B> <F_B>\n"}};
const std::vector<GameFile> kEndsAsLabels = {
    {"GAME.ZYN", "ROOM [R_A]\nEND_ROOM\nCOMMAND GO\nSHOW [R_A]\nEND_COMMAND\n#OPTIONS LABELSE]\n"}};

// A line that begins with a NUL byte is an empty line, though END_ follows: the block goes on past it.
const std::vector<GameFile> kNulBeforeEnd = {
    {"GAME.ZYN", "ROOM [R_A]\nEND_ROOM\nROOM_DESCR [R_A]\n" + std::string(1, '\0') +
                     "END_ROOM_DESCR\n#IFDEF [R_A] is a line of the block\nEND_ROOM_DESCR\nCOMMAND LOOK\n" +
                     std::string(3, '\0') + "END_COMMAND\nSHOW [R_A]\nEND_COMMAND\n"}};

// A pass 2 stop: a list whose table overflows.
const std::vector<GameFile> kPassTwoStop = {{"GAME.ZYN", [] {
                                               std::string text = "FLAG [F_A]\nFONTS\n";
                                               for (int i = 1; i <= 31; ++i)
                                                 text += "[FT" + std::to_string(i) + "]\n";
                                               return text + "END_\n";
                                             }()}};

// More than a buffer of each intermediate file, and a block too long for a pass to note where it ends.
const std::vector<GameFile> kLarge = {{"GAME.ZYN", [] {
                                         std::string text = "ROOM [R_A]\r\nEND_ROOM\r\nROOM_DESCR [R_A]\r\n";
                                         for (int i = 0; i < 17000; ++i) text += "a line of the room\r\n";
                                         text += "END_ROOM_DESCR\r\n";
                                         for (int i = 0; i < 3000; ++i) {
                                           text += "COMMAND LOOK " + std::to_string(i) +
                                                   "\r\nGOTOROOM [R_A]\r\nBLANKLINE\r\nEND_COMMAND\r\n";
                                         }
                                         return text;
                                       }()}};

struct Outcome {
  int exitCode;
  std::string console;
  std::vector<std::string> files;
};

// The first stage of the game, with the size of the files it may write limited once the game is written.
Outcome runGame(const std::vector<GameFile>& files, bool lineByLine, rlim_t fileSizeLimit = RLIM_INFINITY) {
  FirstStageRun run;
  writeGame(run, files);
  if (lineByLine) run.readLineByLine();
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = std::min(fileSizeLimit, saved.rlim_max);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  Outcome outcome{};
  try {
    outcome.exitCode = run.run();
  } catch (const platform::IoFailure&) {
    outcome.exitCode = platform::kIoFailureExitCode;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  outcome.console = run.console.output;
  for (const char* name : {"GAME.DAT", "GAME.MSG", "GAME.CMD"}) outcome.files.push_back(run.dir.read(name));
  return outcome;
}

TEST(LineRuns, TakingRunsOfLinesSaysAndWritesWhatReadingThemOneByOneDoes) {
  struct Case {
    const char* what;
    const std::vector<GameFile>& files;
    int exitCode;
  };
  for (const Case& c :
       {Case{"blocks and lists", kBlocksAndLists, -1}, Case{"commands", kCommands, -1},
        Case{"includes", kIncludes, -1}, Case{"faults", kFaults, -1},
        Case{"delimiters and back", kDelimitersAndBack, -1},
        Case{"delimiters for good", kDelimitersForGood, -1},
        Case{"END_ lines read as labels", kEndsAsLabels, 1}, Case{"a NUL before END_", kNulBeforeEnd, -1},
        Case{"a stop in pass 2", kPassTwoStop, 1}, Case{"a large game", kLarge, -1}}) {
    SCOPED_TRACE(c.what);
    FirstStageRun runs;
    writeGame(runs, c.files);
    ASSERT_EQ(c.exitCode, runs.run());
    FirstStageRun oneByOne;
    writeGame(oneByOne, c.files);
    oneByOne.readLineByLine();
    ASSERT_EQ(c.exitCode, oneByOne.run());

    EXPECT_EQ(oneByOne.console.output, runs.console.output);
    for (const char* name : {"GAME.DAT", "GAME.MSG", "GAME.CMD"})
      EXPECT_EQ(oneByOne.dir.read(name), runs.dir.read(name));
    const auto& expected = oneByOne.compilation->diagnostics.diagnostics();
    const auto& found = runs.compilation->diagnostics.diagnostics();
    ASSERT_EQ(expected.size(), found.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i].code, found[i].code);
      EXPECT_EQ(expected[i].message, found[i].message);
      EXPECT_EQ(expected[i].at.file, found[i].at.file);
      EXPECT_EQ(expected[i].at.line, found[i].at.line);
      EXPECT_EQ(expected[i].sourceLine, found[i].sourceLine);
    }
    const platform::SourceMap& expectedMap = oneByOne.compilation->diagnostics.sourceMap();
    const platform::SourceMap& foundMap = runs.compilation->diagnostics.sourceMap();
    for (auto kind : {platform::IntermediateKind::Dat, platform::IntermediateKind::Msg,
                      platform::IntermediateKind::Cmd}) {
      const auto k = static_cast<std::size_t>(kind);
      ASSERT_EQ(expectedMap.linesMapped[k], foundMap.linesMapped[k]);
      for (std::uint32_t line = 1; line <= expectedMap.linesMapped[k]; ++line) {
        const auto want = expectedMap.lookUp(kind, static_cast<std::int32_t>(line));
        const auto got = foundMap.lookUp(kind, static_cast<std::int32_t>(line));
        ASSERT_EQ(want.has_value(), got.has_value());
        if (want) {
          ASSERT_EQ(want->line, got->line) << line;
        }
      }
    }
  }
}

// A write that fails while runs of lines are copied shows the progress that reading line by line shows.
TEST(LineRuns, AWriteThatFailsShowsTheProgressOfReadingLineByLine) {
  constexpr rlim_t kLimit = 100000;  // the .DAT file's second buffer cannot be written
  const Outcome runs = runGame(kLarge, false, kLimit);
  const Outcome oneByOne = runGame(kLarge, true, kLimit);
  EXPECT_EQ(platform::kIoFailureExitCode, runs.exitCode);
  EXPECT_EQ(oneByOne.exitCode, runs.exitCode);
  EXPECT_EQ(oneByOne.console, runs.console);
}

// Every pass after the first reads what the first read: the files may be gone by then.
TEST(LineRuns, LaterPassesReadWhatTheFirstRead) {
  const Outcome whole = runGame(kIncludes, false);
  FirstStageRun r;
  writeGame(r, kIncludes);
  ASSERT_EQ(-1, r.countOnly());
  for (const GameFile& file : kIncludes) std::filesystem::remove(r.dir.path() / file.name);
  ASSERT_EQ(-1, r.runSteps(driver::stepIndex("pass 2: labels"), driver::kFirstStageEnd));
  EXPECT_EQ(whole.console, r.console.output);
  EXPECT_EQ(whole.files[0], r.dir.read("GAME.DAT"));
}

}  // namespace
}  // namespace preproc

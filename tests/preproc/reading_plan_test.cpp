// Pass 2 takes the lines it reads from what pass 1 read of them: whatever the game, the first stage must say
// and write exactly what it does when pass 2 reads the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "first_stage_run.h"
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

// Changed for good: pass 2 begins with other delimiters than pass 1 did.
const std::vector<GameFile> kDelimitersForGood = {
    {"GAME.ZYN", "#OPTIONS LABELS<>\nROOM <R_B>\nEND_ROOM\nFLAG <F_B>\nSHOW <R_B> <F_B>\n"}};

// A pass 2 stop: a list whose table overflows.
const std::vector<GameFile> kPassTwoStop = {{"GAME.ZYN", [] {
                                               std::string text = "FLAG [F_A]\nFONTS\n";
                                               for (int i = 1; i <= 31; ++i)
                                                 text += "[FT" + std::to_string(i) + "]\n";
                                               return text + "END_\n";
                                             }()}};

TEST(ReadingPlan, Pass2TakingPass1sLinesSaysAndWritesWhatReadingTheFilesDoes) {
  struct Case {
    const char* what;
    const std::vector<GameFile>& files;
    int exitCode;
  };
  for (const Case& c :
       {Case{"blocks and lists", kBlocksAndLists, -1}, Case{"includes", kIncludes, -1},
        Case{"faults", kFaults, -1}, Case{"delimiters and back", kDelimitersAndBack, -1},
        Case{"delimiters for good", kDelimitersForGood, -1}, Case{"a stop in pass 2", kPassTwoStop, 1}}) {
    SCOPED_TRACE(c.what);
    FirstStageRun planned;
    writeGame(planned, c.files);
    ASSERT_EQ(c.exitCode, planned.run());
    FirstStageRun read;
    writeGame(read, c.files);
    ASSERT_EQ(-1, read.countOnly());
    ASSERT_EQ(c.exitCode, read.finishReadingTheFiles());

    EXPECT_EQ(read.console.output, planned.console.output);
    for (const char* name : {"GAME.DAT", "GAME.MSG", "GAME.CMD"})
      EXPECT_EQ(read.dir.read(name), planned.dir.read(name));
    const auto& expected = read.compilation->diagnostics.diagnostics();
    const auto& found = planned.compilation->diagnostics.diagnostics();
    ASSERT_EQ(expected.size(), found.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i].code, found[i].code);
      EXPECT_EQ(expected[i].message, found[i].message);
      EXPECT_EQ(expected[i].at.file, found[i].at.file);
      EXPECT_EQ(expected[i].at.line, found[i].at.line);
      EXPECT_EQ(expected[i].sourceLine, found[i].sourceLine);
    }
  }
}

// Pass 2 opens no file that pass 1 read: the game's files may be gone by then. Where it begins with other
// delimiters than pass 1 did, it reads them.
TEST(ReadingPlan, Pass2ReadsTheFilesOnlyWhereItCannotTakeThePlan) {
  const std::size_t pass2 = driver::stepIndex("pass 2: labels");
  for (const auto& [files, followed] : {std::pair{kIncludes, true}, std::pair{kDelimitersForGood, false}}) {
    SCOPED_TRACE(files.size());
    FirstStageRun r;
    writeGame(r, files);
    ASSERT_EQ(-1, r.countOnly());
    for (const GameFile& file : files) std::filesystem::remove(r.dir.path() / file.name);
    if (followed) {
      EXPECT_EQ(-1, r.runSteps(pass2, pass2 + 1));
      EXPECT_EQ(8, r.counts.labels);  // F_B counts twice
    } else {
      EXPECT_EQ(1, r.runSteps(pass2, pass2 + 1));
      EXPECT_NE(std::string::npos, r.console.output.find("GAME.ZYN not found"));
    }
  }
}

// A line the plan lacks is read from the file, opened again and read up to that line: here the plan of a
// list ends before the list does.
TEST(ReadingPlan, WhereThePlanEndsBeforeALineIsWantedTheFileIsReadFromThere) {
  const std::vector<GameFile> game = {
      {"GAME.ZYN", "FLAG [F_A]\nFONTS\n[FT1]\n[FT2]\nEND_\nFLAG [F_B]\nSHOW [F_B] [FT2]\n"}};
  FirstStageRun read;
  writeGame(read, game);
  ASSERT_EQ(-1, read.countOnly());
  ASSERT_EQ(-1, read.finishReadingTheFiles());
  FirstStageRun cut;
  writeGame(cut, game);
  ASSERT_EQ(-1, cut.countOnly());
  std::vector<PlannedFile::Line>& lines = cut.compilation->front.source.plan.files.at(0)->lines;
  ASSERT_GT(lines.size(), 2u);
  lines.resize(2);  // the FLAG and FONTS lines
  ASSERT_EQ(-1, cut.runSteps(driver::stepIndex("pass 2: labels"), driver::kFirstStageEnd));
  EXPECT_EQ(read.console.output, cut.console.output);
  EXPECT_EQ(read.dir.read("GAME.DAT"), cut.dir.read("GAME.DAT"));
}

}  // namespace
}  // namespace preproc

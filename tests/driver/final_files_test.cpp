/*
 * Runs writeFinalFiles in a temporary directory and checks the console dialogue, the bytes of the
 * files and which files remain. The fixture holds the names, the tables, a scripted console and
 * the staged files, and write passes them on together. The tests cover a full game, a game with
 * neither commands nor creatures, the disk space figures, and a failure halfway. In that last case
 * nothing staged may have replaced an older file.
 */
#include "driver/final_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "driver/final_game_fixture.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace driver {
namespace {

using testing_support::TempDir;

// The file names carry no directory, so the tests depend on the current directory being the
// temporary one.
struct FinalFilesTest : ::testing::Test {
  FinalFilesTest() : cwd(dir.path()) {
    names.gameName = "mygame";
    names.batFileName = "MYGAME.BAT";
    names.datFileName = "MYGAME.DAT";
    names.msgFileName = "MYGAME.MSG";
    names.stdFileName = "MYGAME.STD";
    names.textFileName = "MYGAME.D$$";
    names.cmdFileName = "MYGAME.CMD";
  }

  // Uses the fixture's own staged files, so whatever a test staged beforehand is completed
  // together with the files written here.
  void write(double freeBytes = 1e6) {
    platform::FixedDiskSpace disk(freeBytes);
    writeFinalFiles(console, disk, staged, names, game.inputs());
  }

  std::vector<std::string> filesLeft() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      files.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Has to stay above cwd: members are initialised in order of declaration, and cwd is built from
  // dir.path().
  TempDir dir;
  testing_support::CurrentDir cwd;
  platform::ScriptedConsole console;
  platform::StagedFiles staged;
  platform::GameFileNames names;
  testing_support::FinalGame game;
};

TEST_F(FinalFilesTest, WritesTheWholeGameThenErasesTheIntermediateFiles) {
  // The lower-case name is deliberate: the file has to be found and erased although names holds
  // MYGAME.DAT.
  dir.write("mygame.dat", "ROOM 2\r\n");
  dir.write("MYGAME.MSG", "MESSAGE 1\r\n");  // no .CMD file: skipped without a word
  dir.write("MYGAME.ZYN", "source\r\n");
  staged.create("MYGAME.D$$").write("text records");  // as the text store leaves it
  game.world->maxRoom = 3;
  game.world->room(3).name = "Cellar";
  game.world->maxNoun = 301;
  game.world->maxCreature = 500;
  game.haveCommandFile({33, 2033});
  // Set after haveCommandFile, which clears the command store before it fills in the verb numbers.
  game.commands->records[1].dataStart = 2;
  game.commands->data[2] = 66;
  console.lines = {"typed before RETURN"};

  write();

  // 170 x 3 + 11000 + 140 x 2 + 279 x 2 + 380 x 1 = 12728 bytes: 13 K; 1000000 bytes free: 1000.5 K.
  EXPECT_EQ(
      "About to begin writing Final Version Data Files.\n\n"
      "Data files require approximately    13 K bytes of disk space.\n"
      "There are currently  1001 K bytes free on your disk.\n\n"
      "Hit RETURN when ready to proceed "
      "Final version of the game disk MUST contain following files:\n\n"
      " ZYNPLAY.EXE\n MYGAME.BAT\n MYGAME.VOC\n MYGAME.D$$\n MYGAME.DA1\n MYGAME.DA2\n MYGAME.DA3\n"
      " MYGAME.DA4\n MYGAME.DA5\n MYGAME.DA6\n"
      "\nAnd optionally these files:\n"
      " MYGAME.TTL -- a title file\n"
      " MYGAME.INS -- an instruction file\n\n"
      "Successful Compile -- Erasing intermediary (.DAT, .CMD, and .MSG) files\n",
      console.output);
  EXPECT_EQ(1, console.linesRead);
  // The .DAT and .MSG are gone and the source stays. The staged text file now has its final name
  // without a separate step in this test, so writeFinalFiles itself completes the staged files.
  EXPECT_EQ((std::vector<std::string>{"MYGAME.D$$", "MYGAME.DA1", "MYGAME.DA2", "MYGAME.DA3", "MYGAME.DA4",
                                      "MYGAME.DA5", "MYGAME.DA6", "MYGAME.ZYN"}),
            filesLeft());

  EXPECT_EQ("text records", dir.read("MYGAME.D$$"));
  EXPECT_EQ("TRUE\r\nFALSE\r\n", dir.read("MYGAME.DA1").substr(0, 13));
  std::string rooms = dir.read("MYGAME.DA2");
  // Records have a fixed size and start at the first number in use, so rooms 2 and 3 give two of
  // 195 bytes, with room 2 at offset 0. The name is stored behind a length byte, here 6.
  ASSERT_EQ(2 * 195u, rooms.size());
  EXPECT_EQ("\006Cellar", rooms.substr(195, 7));  // record 1 is room 3
  EXPECT_EQ(2 * 282u, dir.read("MYGAME.DA3").size());
  EXPECT_EQ(218u, dir.read("MYGAME.DA4").size());
  std::string records = dir.read("MYGAME.DA5");
  ASSERT_EQ(2 * 68u, records.size());
  // Numbers are two bytes, low byte first: 33 is 21 00 and 2033, or 0x07F1, is F1 07. The explicit
  // length keeps the zero byte, which would otherwise end the literal.
  EXPECT_EQ(std::string("\x21\x00", 2), records.substr(0, 2));   // record 1: verb 33
  EXPECT_EQ(std::string("\x02\x00", 2), records.substr(66, 2));  // record 1: dataStart 2
  EXPECT_EQ(std::string("\xf1\x07", 2), records.substr(68, 2));  // record 2: verb 2033
  std::string pool = dir.read("MYGAME.DA6");
  // The whole pool of 20,000 two-byte cells is written, however few are used. Cell n is at offset
  // 2 x (n - 1), and an untouched cell holds 217.
  ASSERT_EQ(40000u, pool.size());
  EXPECT_EQ(std::string("\xd9\x00\x42\x00", 4), pool.substr(0, 4));  // cells 1 (217) and 2 (66)
  EXPECT_EQ(std::string("\xd9\x00", 2), pool.substr(39998, 2));      // cell 20000
}

TEST_F(FinalFilesTest, WithoutCommandsOrCreaturesOnlyThreeRecordFiles) {
  dir.write("MYGAME.DAT", "");
  write();
  EXPECT_NE(std::string::npos,
            console.output.find(" MYGAME.DA1\n MYGAME.DA2\n MYGAME.DA3\n\nAnd optionally these files:\n"));
  EXPECT_EQ((std::vector<std::string>{"MYGAME.DA1", "MYGAME.DA2", "MYGAME.DA3"}), filesLeft());
  EXPECT_EQ("", dir.read("MYGAME.DA2"));
  EXPECT_EQ("", dir.read("MYGAME.DA3"));
}

TEST_F(FinalFilesTest, DiskEstimateAndFreshDiskAdvice) {
  struct Case {
    const char* name;
    std::int16_t maxRoom, maxNoun, commandCount;
    double freeBytes;
    std::string_view needed, free;
    bool advice;
  };
  // Both figures are bytes / 1000 + 0.5, rounded to a whole number and right-aligned in five
  // columns; a longer number is printed in full. Nouns count from 300, so a maximum of 305 means
  // six.
  const Case cases[] = {
      // 1700 + 11000 + 6 x 279 = 14374 bytes: 14.874 K.
      {"ten rooms and six nouns", 10, 305, 0, 1e6, "   15", " 1001", false},
      // 11000 bytes give 11.5 K and 2000 bytes free give 2.5 K: halves round away from zero.
      {"halves", 0, 0, 0, 2000, "   12", "    3", true},
      // 6800 + 11000 + 700 = 18500 bytes: 19 K needed; 19500 bytes give 20 K free, and 0.9 x 20 < 19.
      {"19 K needed, 20 K free", 40, 0, 5, 19500, "   19", "   20", true},
      // 5100 + 11000 + 1400 = 17500 bytes: 18 K needed, not more than 0.9 x 20.
      {"18 K needed, 20 K free", 30, 0, 10, 19500, "   18", "   20", false},
      {"wider than five columns", 0, 0, 0, 123456789012.0, "   12", "123456790", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables are shared by all cases, so each case sets all three values again.
    game.world->maxRoom = c.maxRoom;
    game.world->maxNoun = c.maxNoun;
    game.commands->commandCount = c.commandCount;
    console.output.clear();
    platform::FixedDiskSpace disk(c.freeBytes);
    platform::StagedFiles files;
    writeFinalFiles(console, disk, files, names, game.inputs());
    std::string want =
        "About to begin writing Final Version Data Files.\n\n"
        "Data files require approximately " +
        std::string(c.needed) +
        " K bytes of disk space.\n"
        "There are currently " +
        std::string(c.free) + " K bytes free on your disk.\n\n" +
        (c.advice ? "You may wish to put in a fresh disk with lots of room.\n\n" : "") +
        "Hit RETURN when ready to proceed Final version";
    // Only the start is compared, as the list of files that follows is checked in the tests above.
    EXPECT_EQ(want, console.output.substr(0, want.size()));
  }
}

// Old contents are put under final names and under the .DAT, so either a replacement made too
// early or an erasure after a failed write would show.
TEST_F(FinalFilesTest, FailedWriteLeavesThePreviousGameWhole) {
  for (const char* name : {"MYGAME.D$$", "MYGAME.DA1", "MYGAME.DA2", "MYGAME.DA3", "MYGAME.DAT"}) {
    dir.write(name, "previous");
  }
  staged.create("MYGAME.D$$").write("new text");
  // A directory already holding the temporary name makes the creation fail after .DA1 and .DA2 had
  // their turn, with the text file staged before them.
  std::filesystem::create_directory(dir.path() / "MYGAME.DA3.zyn-partial");  // the .DA3 cannot be created
  EXPECT_THROW(write(), platform::IoFailure);
  staged.discardAll();  // as the driver does whatever ended the compile
  std::filesystem::remove(dir.path() / "MYGAME.DA3.zyn-partial");

  // Besides the five old files, this would list any temporary file that discardAll left behind.
  EXPECT_EQ((std::vector<std::string>{"MYGAME.D$$", "MYGAME.DA1", "MYGAME.DA2", "MYGAME.DA3", "MYGAME.DAT"}),
            filesLeft());
  for (const char* name : {"MYGAME.D$$", "MYGAME.DA1", "MYGAME.DA2", "MYGAME.DA3", "MYGAME.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("previous", dir.read(name));
  }
}

}  // namespace
}  // namespace driver

// A compile stopped anywhere leaves the intermediate files of an earlier first stage and the raw sections
// of the previous game as they were, so a following `/O` compiles what a whole first stage wrote, never a
// cut-off one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/game_dir.h"

namespace {

using testing_support::GameDir;
using testing_support::kQuietDat;
using testing_support::kQuietGame;
using testing_support::RunOptions;

// A game with a title, whose pass 3 meets a label that pass 2 never defined after the title is written.
const std::string kTitledGame = "TITLE\nThe New House\nEND_TITLE\n" + kQuietGame +
                                "ROOM [GARDEN]\nA garden; the way back is [NOWHERE].\nEND_ROOM\n";
const std::string kPreviousTitle = "The Old House\r\n";

RunOptions keys(const std::string& input) {
  RunOptions options;
  options.input = input;
  return options;
}

TEST(FirstStageStop, LeavesTheEarlierIntermediateFilesAndThePreviousTitleForSlashO) {
  struct Case {
    std::string name;
    std::string source;
    std::string keys;  // the banner's key first
    bool standardMessages;
    bool firstStageDone;  // the stop comes after pass 3 ended
  };
  // The game that the earlier first stage's files give.
  GameDir earlier;
  earlier.write({{"GAME.DAT", kQuietDat}});
  ASSERT_EQ(0, earlier.run({"GAME", "/O"}).exitCode);

  for (const Case& c : std::vector<Case>{
           {"Esc at a warning of pass 1", "ROOM\nHall\nEND_ROOM\n" + kTitledGame, "x\x1b", true, false},
           {"Esc at a warning of pass 3", kTitledGame, "x\x1b", true, false},
           {"a fatal error", kTitledGame + "#INCLUDE MISSING.INC\n", "xx", true, false},
           {"no standard message file in the second stage", kTitledGame, "xx", false, true},
       }) {
    SCOPED_TRACE(c.name);
    GameDir game;
    game.write({{"GAME.ZYN", c.source}, {"GAME.DAT", kQuietDat}, {"GAME.TTL", kPreviousTitle}});
    if (!c.standardMessages) std::filesystem::remove(game.dir.path() / "ZYN.STD");
    auto stopped = game.run({"GAME"}, keys(c.keys));
    EXPECT_EQ(1, stopped.exitCode) << stopped.output;
    game.expectNothingLost(stopped.exitCode);
    EXPECT_EQ(kPreviousTitle, game.dir.read("GAME.TTL"));
    if (c.firstStageDone) {
      EXPECT_NE(kQuietDat, game.dir.read("GAME.DAT"));
      EXPECT_TRUE(game.dir.exists("GAME.MSG"));
      EXPECT_TRUE(game.dir.exists("GAME.CMD"));
      continue;
    }
    EXPECT_EQ(kQuietDat, game.dir.read("GAME.DAT"));
    EXPECT_FALSE(game.dir.exists("GAME.MSG"));
    EXPECT_FALSE(game.dir.exists("GAME.CMD"));

    // /O compiles the earlier first stage's one room, not the stopped one's.
    auto slashO = game.run({"GAME", "/O"});
    EXPECT_EQ(0, slashO.exitCode) << slashO.output;
    EXPECT_EQ(std::vector<std::string>{}, game.temporaryFiles());
    for (const std::string& name : testing_support::kGameFiles) {
      EXPECT_EQ(earlier.dir.read(name), game.dir.read(name)) << name;
    }
    EXPECT_EQ(kPreviousTitle, game.dir.read("GAME.TTL"));
    EXPECT_FALSE(game.dir.exists("GAME.DAT"));
  }
}

TEST(FirstStageStop, WithoutAnEarlierFirstStageSlashOFindsNoDataFile) {
  GameDir game;
  game.write({{"GAME.ZYN", kTitledGame}});
  auto stopped = game.run({"GAME"}, keys("x\x1b"));
  EXPECT_EQ(1, stopped.exitCode);
  for (std::string name : {"GAME.DAT", "GAME.MSG", "GAME.CMD", "GAME.TTL"})
    EXPECT_FALSE(game.dir.exists(name));
  auto slashO = game.run({"GAME", "/O"});
  EXPECT_EQ(1, slashO.exitCode);
  EXPECT_NE(std::string::npos, slashO.output.find("Data file not present on default drive.\n"));
  game.expectNothingLost(slashO.exitCode);

  // A whole compile then renames the raw section into place with the finished game.
  auto whole = game.run({"GAME"}, keys("xx"));
  EXPECT_EQ(0, whole.exitCode) << whole.output;
  EXPECT_EQ("The New House\r\n", game.dir.read("GAME.TTL"));
  EXPECT_EQ(std::vector<std::string>{}, game.temporaryFiles());
}

}  // namespace

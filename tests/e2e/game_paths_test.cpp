// Where a compile finds its files: a game named with a relative or an absolute path, and the include files
// that its source names, which are looked up in the game's folder whatever the current directory holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

const std::vector<std::string> kFinishedFiles = {"HOUSE.D$$", "HOUSE.DA1", "HOUSE.DA2", "HOUSE.DA3",
                                                 "HOUSE.DA4", "HOUSE.DA6", "HOUSE.DA5", "HOUSE.BAT"};

// A folder games/ with a game whose source includes a file by a plain name, a file in a subfolder (looked
// up in the game's folder too, not beside the file that includes it) and a file by an absolute name; and,
// in the folder the compile starts from, decoys of the same names.
struct HouseGame {
  HouseGame() {
    dir.write("games/ZYN.STD", "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n");
    dir.write("games/HOUSE.ZYN",
              "#INCLUDE CAT.INC\n"
              "#INCLUDE " +
                  dir.file("extra/GARDEN.INC") +
                  "\n"
                  "ROOM [HALL]\nA hall.\nEND_ROOM\n");
    dir.write("games/CAT.INC", "#INCLUDE sub/KITCHEN.INC\nCREATURE [CAT]\nA grey cat.\nEND_CREATURE\n");
    dir.write("games/sub/KITCHEN.INC", "ROOM [KITCHEN]\nA kitchen.\nEND_ROOM\n");
    dir.write("extra/GARDEN.INC", "ROOM [GARDEN]\nA garden.\nEND_ROOM\n");
    // Decoys: what a lookup in the current directory would find instead.
    dir.write("CAT.INC", "ROOM [CELLAR]\nA decoy cellar.\nEND_ROOM\n");
    dir.write("sub/KITCHEN.INC", "ROOM [ATTIC]\nA decoy attic.\nEND_ROOM\n");
  }

  std::map<std::string, std::string> finishedFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : kFinishedFiles) files[name] = dir.read("games/" + name);
    return files;
  }

  TempDir dir;
};

TEST(GamePaths, RelativeAndAbsoluteGameNamesReadTheIncludesOfTheGamesFolder) {
  // The compile an author starts inside the game's folder is the reference.
  HouseGame reference;
  auto inside = testing_support::runZynforge({"HOUSE"}, reference.dir.file("games"));
  ASSERT_EQ(0, inside.exitCode) << inside.output;
  const auto expected = reference.finishedFiles();

  struct Case {
    std::string name;
    std::string startIn;  // relative to the game's parent folder
    bool absolute;
  };
  for (const Case& c : std::vector<Case>{{"games/HOUSE", "", false},
                                         {"games\\house", "", false},
                                         {"../games/HOUSE", "sub", false},
                                         {"/games/HOUSE", "", true},
                                         {"/games/HOUSE", "sub", true}}) {
    SCOPED_TRACE(c.name + " from " + c.startIn);
    HouseGame game;
    std::string name = c.absolute ? game.dir.path().string() + c.name : c.name;
    auto result = testing_support::runZynforge({name}, game.dir.file(c.startIn));
    EXPECT_EQ(0, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("\nInclude File: CAT.INC\n"));
    EXPECT_NE(std::string::npos, result.output.find("\nInclude File: sub/KITCHEN.INC\n"));
    EXPECT_EQ(std::string::npos, result.output.find("decoy"));
    EXPECT_EQ(expected, game.finishedFiles());
    EXPECT_EQ("ROOM [CELLAR]\nA decoy cellar.\nEND_ROOM\n", game.dir.read("CAT.INC"));
    EXPECT_FALSE(game.dir.exists("HOUSE.DA1"));
    EXPECT_FALSE(game.dir.exists("HOUSE.BAT"));
  }
}

TEST(GamePaths, AnAbsoluteNameIsAPathInBothStagesAndOtherSlashParametersStayOptions) {
  HouseGame game;
  const std::string absolute = game.dir.file("games/HOUSE");
  // With /O the passes are skipped and the back end alone must take the absolute name for the game.
  auto first = testing_support::runZynforge({absolute}, game.dir.path().string());
  ASSERT_EQ(0, first.exitCode) << first.output;
  game.dir.write("games/HOUSE.DAT", "ROOM 2\r\nA hall.\r\nEND_ROOM\r\n");
  auto skipped = testing_support::runZynforge({absolute, "/O"}, game.dir.path().string());
  EXPECT_EQ(0, skipped.exitCode) << skipped.output;
  EXPECT_EQ(std::string::npos, skipped.output.find("Pass 1"));
  EXPECT_FALSE(game.dir.exists("games/HOUSE.DAT"));

  // A parameter with a single leading "/" is still an option, not the root folder.
  auto option = testing_support::runZynforge({"/HOUSE"}, game.dir.path().string());
  EXPECT_EQ(1, option.exitCode);
  EXPECT_NE(std::string::npos, option.output.find("Fatal error: Invalid command line options"));
}

}  // namespace

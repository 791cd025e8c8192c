/*
 * Checks how file names written in DOS style, in any case and with backslashes, are matched to the
 * files on disk. Each test that touches files works in a temporary folder made the current
 * directory, since the names are relative.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/odd_folder.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(DosFiles, FindsNamesIgnoringCaseInTheirDirectory) {
  testing_support::TempDir dir;
  testing_support::layOddFolder(dir);
  testing_support::CurrentDir here(dir.path());

  struct Case {
    std::string name;
    std::optional<std::string> want;
  };
  // An exact spelling is preferred, as two/abc and two/ABC show; failing that, another case may
  // match, as order/ABC finds order/Abc. A directory, a device or an empty name finds nothing.
  for (const Case& c : std::vector<Case>{{"GAME.ZYN", "Game.Zyn"},
                                         {"sub\\MORE1.ZYI", "sub/more1.zyi"},
                                         {"sub/More1.Zyi", "sub/more1.zyi"},
                                         {"two/abc", "two/abc"},
                                         {"two/ABC", "two/ABC"},
                                         {"order/ABC", "order/Abc"},
                                         {"same/list.txt", std::nullopt},
                                         {"odd/pipe.zyn", std::nullopt},
                                         {"odd/ZERO.ZYN", std::nullopt},
                                         {"/dev/zero", std::nullopt},
                                         {"odd/link.zyn", "odd/LINK.ZYN"},
                                         {"SUB", std::nullopt},
                                         {"", std::nullopt},
                                         {"nothing.txt", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.want, findExisting(c.name));
  }
  // An existing file keeps its spelling, so creating it again does not add a second file that
  // differs only in case. A new name keeps its own case, with the backslash turned into a slash.
  EXPECT_EQ("Game.Zyn", pathForCreate("game.ZYN"));
  EXPECT_EQ("sub/NEW.DAT", pathForCreate("sub\\NEW.DAT"));
  EXPECT_TRUE(fileExists("game.zyn"));
  EXPECT_FALSE(fileExists("sub"));
  EXPECT_FALSE(fileExists("odd/PIPE.ZYN"));  // would wait for a writer if it were opened
}

TEST(DosFiles, EraseIfPresentFindsAnyCaseAndIgnoresMissing) {
  testing_support::TempDir dir;
  dir.write("mygame.dat", "x");
  testing_support::CurrentDir here(dir.path());
  eraseIfPresent("MYGAME.DAT");
  // No such file exists; the call must simply return.
  eraseIfPresent("MYGAME.MSG");
  EXPECT_FALSE(dir.exists("mygame.dat"));
}

TEST(DosFiles, AsciiOnlyCaseRules) {
  EXPECT_EQ("ABC\xe9-1", asciiUpper("aBc\xe9-1"));
  EXPECT_TRUE(equalsIgnoringCase("Milo76.Zyn", "MILO76.ZYN"));
  // These bytes are a lower and upper case pair in Latin-1, but only ASCII letters are folded.
  EXPECT_FALSE(equalsIgnoringCase("\xe9", "\xc9"));
}

}  // namespace
}  // namespace platform

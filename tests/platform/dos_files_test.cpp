/*
 * Checks that file names in any case, with either slash, find the file on a disk that tells cases
 * apart, and that creating and erasing follow the same lookup.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace platform {
namespace {

// A name spelt exactly as on disk wins; otherwise the first fit in byte order is taken, so
// order/ABC gives Abc and not aBc. Directories, pipes and devices are not found, even through a
// link, but a link to a regular file is, under the link's own name.
TEST(DosFiles, FindsNamesIgnoringCaseInTheirDirectory) {
  testing_support::TempDir dir;
  dir.write("Game.Zyn", "a");
  dir.write("sub/more1.zyi", "b");
  dir.write("two/ABC", "exact");
  dir.write("two/abc", "other");
  dir.write("order/aBc", "1");
  dir.write("order/Abc", "2");
  std::filesystem::create_directories(dir.path() / "same" / "LIST.TXT");
  std::filesystem::create_directories(dir.path() / "odd");
  ASSERT_EQ(0, mkfifo((dir.path() / "odd" / "PIPE.ZYN").c_str(), 0644));
  std::filesystem::create_symlink("/dev/zero", dir.path() / "odd" / "ZERO.ZYN");
  std::filesystem::create_symlink("../Game.Zyn", dir.path() / "odd" / "LINK.ZYN");
  testing_support::CurrentDir here(dir.path());

  struct Case {
    std::string name;
    std::optional<std::string> want;
  };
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
  // An existing file keeps its spelling, so that writing replaces it and makes no second file
  // beside it. A new name is kept as given, apart from the backslash.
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
  // No such file exists, and the call must simply return.
  eraseIfPresent("MYGAME.MSG");
  EXPECT_FALSE(dir.exists("mygame.dat"));
}

TEST(DosFiles, AsciiOnlyCaseRules) {
  EXPECT_EQ("ABC\xe9-1", asciiUpper("aBc\xe9-1"));
  EXPECT_TRUE(equalsIgnoringCase("Milo76.Zyn", "MILO76.ZYN"));
  // These bytes are one letter in two cases in Latin-1, but only A to Z are folded.
  EXPECT_FALSE(equalsIgnoringCase("\xe9", "\xc9"));
}

}  // namespace
}  // namespace platform

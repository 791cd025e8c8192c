#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_files.h"
#include "platform/line_reader.h"
#include "platform/program_exit.h"
#include "platform/staged_files.h"
#include "support/odd_folder.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A clock that stands still unless the test moves it: a listing never grows old by itself, so what the
// look-ups answer is what the listing and the compiler's own changes say.
struct StillClock {
  FileLookup::Clock::time_point now{};
  FileLookup lookup() {
    return FileLookup([this] { return now; });
  }
};

// The look-up answers every name as a search of the folder answers it, after every change the compiler
// makes through it: the listing follows them.
void expectSameAsASearch(FileLookup& lookup, const std::string& absoluteDir) {
  const std::vector<std::string> names = {"GAME.ZYN",
                                          "game.zyn",
                                          "./game.ZYN",
                                          "sub/../GAME.ZYN",
                                          "sub\\MORE1.ZYI",
                                          "sub//More1.Zyi",
                                          "two/abc",
                                          "two/ABC",
                                          "two/Abc",
                                          "order/ABC",
                                          "same/list.txt",
                                          "odd/pipe.zyn",
                                          "odd/ZERO.ZYN",
                                          "odd/link.zyn",
                                          "odd/DIRLINK.ZYN",
                                          "odd/gone.zyn",
                                          "odd/folder",
                                          "SUB",
                                          "",
                                          "nothing.txt",
                                          "missing/X",
                                          "/dev/zero",
                                          absoluteDir + "/GAME.zyn",
                                          "GAME.DAT",
                                          "game.dat",
                                          "ORDER/abc",
                                          "NEW.MSG",
                                          "new.msg.zyn-partial",
                                          "GAME.DAT.ZYN-PARTIAL"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(findExisting(name), lookup.findExisting(name));
    EXPECT_EQ(pathForCreate(name), lookup.pathForCreate(name));
    EXPECT_EQ(fileExists(name), lookup.fileExists(name));
  }
}

TEST(FileLookup, AnswersAsASearchOfTheFolderBeforeAndAfterItsOwnChanges) {
  testing_support::TempDir dir;
  testing_support::layOddFolder(dir);
  testing_support::CurrentDir here(dir.path());
  StillClock clock;
  FileLookup lookup = clock.lookup();
  expectSameAsASearch(lookup, dir.path().string());

  {
    StagedFiles staged(lookup);
    staged.create("GAME.DAT").write("new");      // a new name
    staged.create("order/abc").write("reused");  // the first match in byte order is rewritten
    {
      StagedFiles dropped(lookup);
      dropped.create("NEW.MSG").write("never committed");
      expectSameAsASearch(lookup, dir.path().string());  // the temporary file is there
    }
    staged.commitAll();
  }
  lookup.eraseIfPresent("TWO/abc");  // a folder part is used as written: there is no TWO
  lookup.eraseIfPresent("two/abc");
  lookup.eraseIfPresent("two/aBC");
  EXPECT_EQ("reused", dir.read("order/Abc"));
  EXPECT_FALSE(dir.exists("two/abc"));
  EXPECT_FALSE(dir.exists("two/ABC"));
  expectSameAsASearch(lookup, dir.path().string());
}

// A file that another program removes after the listing was taken is looked for again in a new listing
// when it is tested, opened or erased: the answer is then the folder's, as a search would give it.
TEST(FileLookup, AFileGoneSinceTheListingIsLookedForAgain) {
  const auto reader = [](const std::string& path) { return LineReader::open(path); };
  struct Case {
    std::string name;
    std::function<void(FileLookup&)> check;
  };
  for (const Case& c : std::vector<Case>{
           {"a test", [](FileLookup& l) { EXPECT_TRUE(l.fileExists("GAME.ZYN")); }},
           {"an open",
            [&reader](FileLookup& l) {
              auto opened = l.openExisting("GAME.ZYN", reader);
              ASSERT_NE(nullptr, opened);
              EXPECT_EQ("Game.Zyn", opened->path());
            }},
           {"an erase", [](FileLookup& l) { EXPECT_NO_THROW(l.eraseIfPresent("GAME.ZYN")); }},
       }) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    dir.write("game.zyn", "before");
    testing_support::CurrentDir here(dir.path());
    StillClock clock;
    FileLookup lookup = clock.lookup();
    ASSERT_EQ("game.zyn", lookup.findExisting("GAME.ZYN"));
    fs::remove(dir.path() / "game.zyn");
    dir.write("Game.Zyn", "after");
    c.check(lookup);
    EXPECT_EQ(findExisting("GAME.ZYN"), lookup.findExisting("GAME.ZYN"));
    fs::remove(dir.path() / "Game.Zyn");
    EXPECT_FALSE(lookup.fileExists("GAME.ZYN"));
    EXPECT_EQ(nullptr, lookup.openExisting("GAME.ZYN", reader));
    EXPECT_NO_THROW(lookup.eraseIfPresent("GAME.ZYN"));
  }
}

// What another program changed while the compile waited (at a prompt, for a lock, stopped) is seen once
// the listing is older than its freshness.
TEST(FileLookup, AListingGrownOldIsTakenAgain) {
  testing_support::TempDir dir;
  dir.write("GAME.DAT", "x");
  testing_support::CurrentDir here(dir.path());
  StillClock clock;
  FileLookup lookup = clock.lookup();
  ASSERT_EQ(std::nullopt, lookup.findExisting("GAME.STD"));
  ASSERT_EQ("GAME.DAT", lookup.findExisting("game.dat"));
  dir.write("game.std", "written meanwhile");
  fs::rename(dir.path() / "GAME.DAT", dir.path() / "game.dat");
  clock.now += FileLookup::kFreshness + std::chrono::milliseconds(1);
  EXPECT_EQ("game.std", lookup.findExisting("GAME.STD"));
  EXPECT_EQ("game.std", lookup.pathForCreate("GAME.STD"));
  EXPECT_EQ("game.dat", lookup.pathForCreate("GAME.DAT"));
}

// The test for a directory in the way of a final file is asked of the folder as it is at the commit, never
// of the listing the names were found in: whether a stat per file or a new listing answers it.
TEST(FileLookup, TheCommitSeesADirectoryMadeAfterTheListing) {
  for (std::size_t files : {std::size_t{2}, FileLookup::kStatsBeforeListing + 2}) {
    SCOPED_TRACE(files);
    testing_support::TempDir dir;
    dir.write("GAME.DA1", "old");
    testing_support::CurrentDir here(dir.path());
    StillClock clock;
    FileLookup lookup = clock.lookup();
    StagedFiles staged(lookup);
    for (std::size_t i = 1; i <= files; ++i) staged.create("GAME.DA" + std::to_string(i)).write("new");
    const std::string last = "GAME.DA" + std::to_string(files);
    fs::create_directory(dir.path() / last);
    try {
      staged.commitAll();
      ADD_FAILURE() << "the commit went through";
    } catch (const IoFailure& failure) {
      EXPECT_EQ("I/O error: rename " + last + ": Is a directory", describeIoFailure(failure));
    }
    EXPECT_EQ("old", dir.read("GAME.DA1"));
  }
}

// A folder named two ways (a link to it) is one folder: a change made through one name is seen through the
// other. After a change of directory the names are taken from the new one.
TEST(FileLookup, OneFolderUnderTwoNamesAndAChangeOfDirectory) {
  testing_support::TempDir dir;
  dir.write("games/HOUSE.ZYN", "x");
  fs::create_directory_symlink("games", dir.path() / "alias");
  testing_support::CurrentDir here(dir.path());
  StillClock clock;
  FileLookup lookup = clock.lookup();
  ASSERT_EQ(std::nullopt, lookup.findExisting("games/house.dat"));
  {
    StagedFiles staged(lookup);
    staged.create("alias/HOUSE.DAT").write("x");
    staged.commitAll();
  }
  EXPECT_EQ("games/HOUSE.DAT", lookup.findExisting("games/house.dat"));
  ASSERT_TRUE(lookup.changeDirectory("games"));
  EXPECT_EQ(fs::canonical(dir.path() / "games").string(), lookup.currentDirectory());
  EXPECT_EQ(fs::current_path().string() + "/HOUSE.DAT", lookup.absolute("HOUSE.DAT"));
  EXPECT_EQ("HOUSE.DAT", lookup.findExisting("house.dat"));
  EXPECT_EQ("HOUSE.ZYN", lookup.findExisting("House.Zyn"));
  EXPECT_FALSE(lookup.changeDirectory("nowhere"));
  EXPECT_EQ("HOUSE.ZYN", lookup.findExisting("House.Zyn"));
}

}  // namespace
}  // namespace platform

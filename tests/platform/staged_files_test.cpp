/*
 * Checks that files made through StagedFiles reach their final names only at commitAll, and that
 * dropping the stage without a commit leaves the old files alone. The directory counts at the end
 * of the tests show that no temporary file stays behind. The last two tests use an OutputFile by
 * itself, for what it does when left open and when the disk is full.
 */
#include "platform/staged_files.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(StagedFiles, NothingChangesUntilCommit) {
  testing_support::TempDir dir;
  dir.write("game.da1", "old");
  testing_support::CurrentDir here(dir.path());
  {
    StagedFiles staged;
    // The name differs in case from the file on disk, and the commit must still replace that file:
    // two entries remain at the end, not three.
    staged.create("GAME.DA1").writeLine("new");
    staged.create("GAME.DA2").write("records");
    EXPECT_EQ("old", dir.read("game.da1"));
    EXPECT_FALSE(dir.exists("GAME.DA2"));
    staged.commitAll();
  }
  EXPECT_EQ("new\r\n", dir.read("game.da1"));
  EXPECT_EQ("records", dir.read("GAME.DA2"));
  EXPECT_EQ(2u, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(StagedFiles, AnAbandonedCompileLeavesTheOldFilesAndNoTemporaryFile) {
  testing_support::TempDir dir;
  dir.write("GAME.D$$", "old text");
  testing_support::CurrentDir here(dir.path());
  {
    StagedFiles staged;
    // The block ends without commitAll, so the destructor has to remove what was staged.
    staged.create("GAME.D$$").write("half written");
  }
  EXPECT_EQ("old text", dir.read("GAME.D$$"));
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(StagedFiles, ADirectoryInTheWayOfALaterFileStopsTheCommitBeforeAnyFileIsReplaced) {
  testing_support::TempDir dir;
  dir.write("GAME.D$$", "old text");
  // A file cannot be renamed over a directory. The blocked name is staged second, so a commit that
  // simply renamed in turn would already have replaced GAME.D$$ when it failed.
  std::filesystem::create_directory(dir.path() / "GAME.DA2");
  testing_support::CurrentDir here(dir.path());
  {
    StagedFiles staged;
    staged.create("GAME.D$$").write("new text");
    staged.create("GAME.DA2").write("records");
    try {
      staged.commitAll();
      ADD_FAILURE() << "the commit went through";
    } catch (const IoFailure& failure) {
      EXPECT_EQ("I/O error: rename GAME.DA2: Is a directory", describeIoFailure(failure));
    }
  }
  EXPECT_EQ("old text", dir.read("GAME.D$$"));
  EXPECT_EQ(2u, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(StagedFiles, ANameStagedAgainReplacesTheFirstAndTheCommitFollowsNoLaterDirectoryChange) {
  // The first stage stages the raw sections beside the source; the second stage changes into the game's
  // folder before the commit.
  testing_support::TempDir dir;
  dir.write("games/GAME.TTL", "old title");
  std::filesystem::create_directory(dir.path() / "elsewhere");
  StagedFiles staged;
  {
    testing_support::CurrentDir here(dir.path());
    staged.create("games/GAME.TTL").writeLine("first");
    staged.create("games/game.ttl").writeLine("second");
  }
  // The relative names were staged from another directory, so their place must be settled at
  // create, not at commit.
  testing_support::CurrentDir other(dir.path() / "elsewhere");
  staged.commitAll();
  EXPECT_EQ("second\r\n", dir.read("games/GAME.TTL"));
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(dir.path() / "games"), {}));
  EXPECT_EQ(0u, std::distance(std::filesystem::directory_iterator(dir.path() / "elsewhere"), {}));
}

TEST(OutputFile, AFileLeftOpenByAStopKeepsWhatWasWritten) {
  testing_support::TempDir dir;
  {
    OutputFile file(dir.file("GAME.DAT"));
    // Not closed here: the destructor has to write out the line.
    file.writeLine("ROOM 2");
  }
  EXPECT_EQ("ROOM 2\r\n", dir.read("GAME.DAT"));
}

TEST(StagedFiles, AFullDiskIsAnIoFailure) {
  OutputFile full("/dev/full");
  // Linux refuses writes to /dev/full for lack of space. The write itself must not throw, as the
  // byte waits in the buffer until close.
  full.write("x");
  EXPECT_THROW(full.close(), IoFailure);
}

}  // namespace
}  // namespace platform

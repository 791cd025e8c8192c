// The server's kept compile folder: after each call it holds exactly the files asked for, whatever was
// there before, and it writes again only what differs from what it wrote.
#include "compile_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every file below the folder, by its path inside it, with its text.
std::map<std::string, std::string> contents(const std::string& folder) {
  // Holds regular files and leaves out folders, so an empty folder left behind does not show in a
  // comparison of contents; the tests ask for those by name with fs::exists. The keys are relative
  // to the folder, in the form in which holdOnly takes its names.
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    found[entry.path().lexically_relative(folder).string()] = text.str();
  }
  return found;
}

// The inode tells a file that stayed in place from another one put under the same name, which path
// and text alone cannot do.
ino_t inodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}

// A stream does not make missing folders, so the parents come first. The temporary stream closes
// at the end of its statement, so the text is in the file before the next step looks at it.
void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(CompileFolder, HoldsExactlyTheFilesAskedFor) {
  testing_support::TempDir root;
  lsp::CompileFolder folder(root.path().string());
  ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main"}, {"game/sub/PART.ZYI", "part"}}));
  const std::string path = folder.path();
  // The folder lies directly in the root, and its path has symbolic links resolved, hence
  // canonical on the expected side.
  EXPECT_EQ(fs::canonical(root.path()), fs::path(path).parent_path());
  EXPECT_EQ((std::map<std::string, std::string>{{"game/MAIN.ZYN", "main"}, {"game/sub/PART.ZYI", "part"}}),
            contents(path));
  const ino_t kept = inodeOf(path + "/game/sub/PART.ZYI");

  // What a compile leaves, and a copy it wrote over by renaming, are gone before the next one.
  write(path + "/game/MAIN.DAT", "output");
  write(path + "/game/made/NOTES.TXT", "output");
  // The text asked for next is "main" again, the same as before. Comparing it with the text last
  // written would find no difference, so the replaced file has to be noticed on disk.
  write(path + "/game/MAIN.ZYN.new", "main, as a compile might have written it");
  fs::rename(path + "/game/MAIN.ZYN.new", path + "/game/MAIN.ZYN");
  ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main"}, {"game/sub/PART.ZYI", "part"}, {"up/X.ZYI", "x"}}));
  EXPECT_EQ(path, folder.path());
  EXPECT_EQ((std::map<std::string, std::string>{
                {"game/MAIN.ZYN", "main"}, {"game/sub/PART.ZYI", "part"}, {"up/X.ZYI", "x"}}),
            contents(path));
  EXPECT_FALSE(fs::exists(path + "/game/made"));
  EXPECT_EQ(kept, inodeOf(path + "/game/sub/PART.ZYI")) << "an unchanged copy is not written again";

  // A changed text is written, a file no longer asked for goes with the folders that held only it.
  ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main, changed"}}));
  // The comparison sees files alone, so the two emptied folders are checked by name below.
  EXPECT_EQ((std::map<std::string, std::string>{{"game/MAIN.ZYN", "main, changed"}}), contents(path));
  EXPECT_FALSE(fs::exists(path + "/up"));
  EXPECT_FALSE(fs::exists(path + "/game/sub"));
}

TEST(CompileFolder, IsMadeAgainWhenItHasGoneAndRemovedAtTheEnd) {
  testing_support::TempDir root;
  std::string path;
  {
    lsp::CompileFolder folder(root.path().string());
    ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main"}}));
    // The folder disappears without the object being told, so the next holdOnly has to look at the
    // disk before it relies on what it wrote earlier.
    fs::remove_all(folder.path());
    ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main"}}));
    // The path is taken after the second holdOnly, because a folder made again may have another
    // name.
    path = folder.path();
    EXPECT_EQ((std::map<std::string, std::string>{{"game/MAIN.ZYN", "main"}}), contents(path));
  }
  // The inner block has ended, so the destructor has run. The root being empty as well shows that
  // nothing is left from the first folder or the second.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(root.path()));
}

// A server stopped by a signal leaves its folder; the next server removes it, and only the folders of
// servers that have ended.
TEST(CompileFolder, RemovesTheFoldersOfEndedServers) {
  // A child that ends at once supplies the number of a process that has certainly existed and is
  // gone.
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  // _exit leaves without running the exit handlers or flushing the output buffers the child copied
  // from the test program.
  if (ended == 0) _exit(0);
  // Until it is waited for, an ended child stays in the process table and its number still counts
  // as in use.
  ASSERT_EQ(ended, waitpid(ended, nullptr, 0));
  testing_support::TempDir root;
  const std::string endedFolder = "zyn-lsp-" + std::to_string(ended) + "-aB3xYz";
  // Only the first name has both the number of an ended process and a last part of six characters.
  // The others differ in one respect each: process 1 is running, one name has no number, one ends
  // in seven characters, and one is unrelated.
  for (const std::string& name : {endedFolder, std::string("zyn-lsp-1-aB3xYz"), std::string("zyn-lsp-aB3xYz"),
                                  "zyn-lsp-" + std::to_string(ended) + "-toolong", std::string("other")}) {
    write(root.file(name + "/game/MAIN.ZYN"), "left");
  }
  lsp::CompileFolder folder(root.path().string());
  ASSERT_TRUE(folder.holdOnly({{"game/MAIN.ZYN", "main"}}));
  EXPECT_TRUE(
      fs::path(folder.path()).filename().string().starts_with("zyn-lsp-" + std::to_string(getpid()) + "-"));
  EXPECT_FALSE(fs::exists(root.file(endedFolder)));
  for (const std::string& kept : {std::string("zyn-lsp-1-aB3xYz"), std::string("zyn-lsp-aB3xYz"),
                                  "zyn-lsp-" + std::to_string(ended) + "-toolong", std::string("other")}) {
    EXPECT_TRUE(fs::exists(root.file(kept + "/game/MAIN.ZYN"))) << kept;
  }
}

TEST(CompileFolder, FailsWhereNoFolderCanBeMade) {
  testing_support::TempDir root;
  root.write("not-a-folder", "");
  // The root is a regular file, so making a folder below it fails even for a user whom permissions
  // do not hold back.
  lsp::CompileFolder folder(root.file("not-a-folder"));
  EXPECT_FALSE(folder.holdOnly({{"game/MAIN.ZYN", "main"}}));
  // The empty path tells the caller that there is no folder.
  EXPECT_TRUE(folder.path().empty());
}

TEST(CompileFolder, IsMadeInTmpdirElseInAFolderHeldInMemory) {
  testing_support::TempDir runtime;
  testing_support::TempDir other;
  const std::string runtimeDir = runtime.path().string();
  const std::string missing = runtime.file("missing");
  runtime.write("a-file", "");
  // The last resort depends on the machine: /dev/shm where this user may write to and enter it,
  // /tmp elsewhere.
  const std::string inMemory = access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
  struct Case {
    const char* tmpdir;
    const char* runtimeDirectory;
    std::string expected;
  };
  // The cases keep bare pointers from c_str, so the strings behind them need names that live as
  // long as the cases do.
  const std::string tmpdir = other.path().string();
  const std::string aFile = runtime.file("a-file");
  // The order of choice is the first argument, then the second, then the last resort. Null and
  // empty both count as not given, and a second argument that is missing on disk or is a file is
  // passed over.
  const std::vector<Case> cases = {
      {tmpdir.c_str(), runtimeDir.c_str(), tmpdir},  // the user's choice comes first
      {"", runtimeDir.c_str(), runtimeDir},
      {nullptr, runtimeDir.c_str(), runtimeDir},
      {nullptr, missing.c_str(), inMemory},
      {nullptr, aFile.c_str(), inMemory},
      {nullptr, "", inMemory},
      {nullptr, nullptr, inMemory},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, lsp::compileRoot(c.tmpdir, c.runtimeDirectory))
        << (c.tmpdir ? c.tmpdir : "(unset)") << " " << (c.runtimeDirectory ? c.runtimeDirectory : "(unset)");
  }
}

}  // namespace

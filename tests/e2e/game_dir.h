// A game directory for the end-to-end tests of bad input and failures. It holds a small standard message file
// and the files of a game compiled before, so that every test can check what a compile must leave behind:
// after a stop the previous game exactly as it was, and never a temporary file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/staged_files.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace testing_support {

inline const std::string kStandardMessages =
    "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\nSTANDARD 2\r\nNothing "
    "happens.\r\nEND_STANDARD\r\n";

// A game source that compiles without a warning, and the intermediate file it gives for /O.
inline const std::string kQuietGame = "ROOM [HALL]\nA quiet hall\nEND_ROOM\n";
inline const std::string kQuietDat = "ROOM 2\r\nA quiet hall\r\nEND_ROOM\r\n";

// The last line of a successful compile.
inline const std::string kSuccess =
    "Successful Compile -- Erasing intermediary (.DAT, .CMD, and .MSG) files\n";

// The files of the finished game, and the batch file that an author has made his own.
inline const std::vector<std::string> kGameFiles = {"GAME.D$$", "GAME.DA1", "GAME.DA2", "GAME.DA3",
                                                    "GAME.DA4", "GAME.DA5", "GAME.DA6"};
inline const std::string kOwnBatch = "ZYNPLAY GAME /FAST\r\nMODE CO80\r\n";

struct GameDir {
  GameDir() {
    dir.write("ZYN.STD", kStandardMessages);
    for (const std::string& name : kGameFiles) dir.write(name, previous(name));
    dir.write("GAME.BAT", kOwnBatch);
  }

  static std::string previous(const std::string& name) { return "previous game's " + name; }

  // Files written by name, in place of any file of that name. A name ending in "/" makes a directory, one
  // ending in "|" a named pipe, and one ending in "@" a symbolic link to the path given as its content.
  void write(const std::map<std::string, std::string>& files) const {
    for (const auto& [name, bytes] : files) {
      const char kind = name.back();
      if (kind != '/' && kind != '|' && kind != '@') {
        dir.write(name, bytes);
        continue;
      }
      std::filesystem::path path = dir.path() / name.substr(0, name.size() - 1);
      std::filesystem::remove(path);
      if (kind == '/') std::filesystem::create_directories(path);
      if (kind == '|') {
        EXPECT_EQ(0, mkfifo(path.c_str(), 0644));
      }
      if (kind == '@') std::filesystem::create_symlink(bytes, path);
    }
  }

  RunResult run(const std::vector<std::string>& args, RunOptions options = {}) const {
    return runZynforgeWith(args, dir.path().string(), options);
  }

  // The names of the previous game's files that a compile has changed or removed.
  std::vector<std::string> changedGameFiles() const {
    std::vector<std::string> changed;
    for (const std::string& name : kGameFiles) {
      if (!dir.exists(name) || dir.read(name) != previous(name)) changed.push_back(name);
    }
    return changed;
  }

  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      if (name.ends_with(platform::StagedFiles::kTemporarySuffix)) found.push_back(name);
    }
    return found;
  }

  // What every compile must leave: the author's batch file, no temporary file and, after a stop, the
  // previous game whole. (After a successful compile the test says which files it expects changed.)
  void expectNothingLost(int exitCode) const {
    EXPECT_EQ(kOwnBatch, dir.read("GAME.BAT"));
    EXPECT_EQ(std::vector<std::string>{}, temporaryFiles());
    if (exitCode != 0) {
      EXPECT_EQ(std::vector<std::string>{}, changedGameFiles());
    }
  }

  TempDir dir;
};

}  // namespace testing_support

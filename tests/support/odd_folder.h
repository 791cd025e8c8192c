// A folder of every kind of name that finding files in any letter case must tell apart: names in other
// letter cases, two that differ only in case, directories, a pipe, links to a file, to a device, to a
// directory and to nothing.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace testing_support {

inline void layOddFolder(const TempDir& dir) {
  namespace fs = std::filesystem;
  dir.write("Game.Zyn", "a");
  dir.write("sub/more1.zyi", "b");
  dir.write("two/ABC", "exact");
  dir.write("two/abc", "other");
  dir.write("order/aBc", "1");
  dir.write("order/Abc", "2");
  fs::create_directories(dir.path() / "same" / "LIST.TXT");
  fs::create_directories(dir.path() / "odd" / "Folder");
  ASSERT_EQ(0, mkfifo((dir.path() / "odd" / "PIPE.ZYN").c_str(), 0644));
  fs::create_symlink("/dev/zero", dir.path() / "odd" / "ZERO.ZYN");
  fs::create_symlink("../Game.Zyn", dir.path() / "odd" / "LINK.ZYN");
  fs::create_symlink("Folder", dir.path() / "odd" / "dirlink.zyn");
  fs::create_symlink("nowhere", dir.path() / "odd" / "Gone.Zyn");
}

}  // namespace testing_support

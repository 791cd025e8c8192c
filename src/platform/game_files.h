// The names of the files of one game in the second stage, all derived from the game name.
#pragma once

#include <string>

namespace platform {

struct GameFileNames {
  std::string gameName;  // upper case, no directory or extension
  std::string batFileName;
  std::string datFileName;
  std::string msgFileName;
  std::string stdFileName;
  std::string textFileName;  // the game text file, NAME.D$$
  std::string cmdFileName;
  std::string directory;  // the game's folder as the command line wrote it, its last separator kept
};

}  // namespace platform

// The second stage's own start: it reads the command line again, makes the game's directory current,
// derives the file names, writes the run batch file if there is none, and stops unless the .DAT file exists.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_lookup.h"
#include "platform/game_files.h"

namespace driver {

// args: the command-line parameters without the program name. Ends the program itself (usage text,
// missing directory, missing .DAT file); otherwise returns with the names set.
void startBackEnd(platform::Console& console, platform::FileLookup& files,
                  const std::vector<std::string>& args, platform::GameFileNames& names);

}  // namespace driver

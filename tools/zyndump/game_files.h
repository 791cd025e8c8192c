// Reads the files of a finished game (NAME.DA1 to NAME.DA6 and NAME.D$$) into a GameImage. Every size, count
// and text reference is checked while reading, so the outputs never meet a value that points outside what
// was read.
#pragma once

#include <memory>
#include <string_view>

#include "game_image.h"

namespace zyndump {

// The game is named as the compiler is called: a path whose last component is the game name (cut to eight
// characters; an extension is dropped). Files are found ignoring letter case. Throws DumpError naming the
// file for a missing, unreadable, short, long or inconsistent file.
std::unique_ptr<GameImage> readGame(std::string_view gamePath);

}  // namespace zyndump

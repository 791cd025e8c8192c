// Reads the settings file NAME.DA1 back: one value a line, in the fixed order the compiler writes it.
#pragma once

#include <string_view>

#include "game_image.h"

namespace zyndump {

// Fills the settings, counts, names, text references, verb ranges and file lists of the image. A missing
// line, a value that is not a number (or TRUE/FALSE) where one is due, a count out of its range or a line
// after the last one throws DumpError naming the file and the line.
void readSettingsFile(std::string_view fileName, std::string_view text, GameImage& game);

}  // namespace zyndump

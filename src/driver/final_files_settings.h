// The settings file NAME.DA1: one value a line, in the fixed order in which the game run-time reads the
// settings, counts, text references, verb ranges and file lists of the game.
#pragma once

#include <string>

#include "driver/final_files.h"

namespace driver {

// The whole file, every line ended by CR LF: 2,576 fixed lines plus the variable sections.
std::string settingsFileText(const FinalFileInputs& inputs);

}  // namespace driver

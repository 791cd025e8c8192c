// The settings file NAME.DA1: one value a line, in the fixed order in which the game run-time reads the
// settings, counts, text references, verb ranges and file lists of the game.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "driver/final_files.h"

namespace driver {

// The bytes of the file, made in room that is not cleared first: some hundred thousand of them.
struct SettingsText {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  std::string_view view() const { return {bytes.get(), size}; }
};

// The whole file, every line ended by CR LF: 2,576 fixed lines plus the variable sections.
SettingsText settingsFileText(const FinalFileInputs& inputs);

}  // namespace driver

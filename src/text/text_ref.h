// Where a block of text lies in the game text file.
#pragma once

#include <cstdint>

namespace text {

// start: record number of the first line (-1 when there is no text); count: number of records (0 when
// there is no text).
struct TextRef {
  std::int16_t start = -1;
  std::int16_t count = 0;
};

}  // namespace text

#include "vocab/line_progress.h"

#include <string>

namespace vocab {

std::string rightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<std::size_t>(width)) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

void LineProgress::start(std::string_view name) {
  lineCounter_ = 0;
  console_.write(name);
  console_.write("      ");
}

void LineProgress::countLine() {
  ++lineCounter_;
  console_.write("\b\b\b\b\b");
  console_.write(rightAligned(lineCounter_, 5));
  console_.flush();
}

}  // namespace vocab

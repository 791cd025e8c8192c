/*
 * Shows a running line count on the console, rewritten in place after a name. start must come
 * first, since it resets the count and writes the blanks that countLine backs over.
 */
#include "vocab/line_progress.h"

#include <charconv>
#include <cstring>
#include <string>

namespace vocab {

std::string rightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  // A value wider than the field is kept whole: 42 in width 5 gets three blanks, 123456 none.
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
  // Runs for every line the second stage reads, so the counter is formatted in place.
  constexpr std::size_t kWidth = 5;
  char digits[8];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, lineCounter_);
  const auto length = static_cast<std::size_t>(end - digits);
  const std::size_t padding = length < kWidth ? kWidth - length : 0;
  // Five backspaces return to the start of the five-character field, so their number must match
  // kWidth.
  char text[kWidth + kWidth + sizeof digits] = {'\b', '\b', '\b', '\b', '\b'};
  std::memset(text + kWidth, ' ', padding);
  std::memcpy(text + kWidth + padding, digits, length);
  console_.write(std::string_view(text, kWidth + padding + length));
  console_.flush();
}

}  // namespace vocab

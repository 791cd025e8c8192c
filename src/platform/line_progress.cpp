#include "platform/line_progress.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/diagnostic_log.h"

namespace platform {

std::string rightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<std::size_t>(width)) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

void LineProgress::start(std::string_view name) {
  if (platform::DiagnosticLog* log = console_.diagnosticLog()) log->startInput(name);
  lineCounter_ = 0;
  console_.write(name);
  console_.write("      ");
}

void LineProgress::countLineAnew() {
  // The shown number is counted up in place, and formatted afresh only when it starts, gains a digit or
  // wraps.
  if (lineCounter_ <= 1 || !countUpShown()) formatShown();
  console_.writeShortAndFlush(std::string_view(shown_.data(), shownLength_));
}

bool LineProgress::countUpShown() {
  for (std::size_t i = shownLength_; i-- > kWidth;) {
    char& c = shown_[i];
    if (c == ' ') {
      c = '1';
      return true;
    }
    if (c != '9') {
      ++c;
      return true;
    }
    c = '0';
  }
  return false;  // a sixth digit: no room left in the field
}

void LineProgress::formatShown() { shownLength_ = writeCounterText(shown_.data(), lineCounter_); }

std::size_t writeCounterText(char* out, long value) {
  constexpr std::size_t kWidth = 5;
  if (value >= 0 && value <= 99999) {
    // Every progress update of the source passes here: the field filled from the right, no formatting.
    // Two digits at a time, from a table of the pairs 00 to 99, dividing without a sign.
    static constexpr auto kPairs = [] {
      std::array<char, 200> pairs{};
      for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
      }
      return pairs;
    }();
    std::memcpy(out, "\b\b\b\b\b     ", 2 * kWidth);
    char* digit = out + 2 * kWidth;
    auto rest = static_cast<std::uint32_t>(value);
    for (; rest >= 100; rest /= 100) {
      digit -= 2;
      std::memcpy(digit, &kPairs[2 * (rest % 100)], 2);
    }
    if (rest >= 10) {
      digit -= 2;
      std::memcpy(digit, &kPairs[2 * rest], 2);
    } else {
      *--digit = static_cast<char>('0' + rest);
    }
    return 2 * kWidth;
  }
  char digits[kCounterTextSize - kWidth];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<std::size_t>(end - digits);
  const std::size_t padding = length < kWidth ? kWidth - length : 0;
  std::memset(out, '\b', kWidth);
  std::memset(out + kWidth, ' ', padding);
  std::memcpy(out + kWidth + padding, digits, length);
  return kWidth + padding + length;
}

}  // namespace platform

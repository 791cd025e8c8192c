#include "platform/line_progress.h"

#include <algorithm>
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

void LineProgress::countManyLines(std::size_t n) {
  while (n > 0) {
    const std::size_t shown = countRun(n);
    if (shown == 0) {
      countLine();
      --n;
    } else {
      n -= shown;
    }
  }
}

std::size_t LineProgress::countRun(std::size_t n) {
  // The lines countLine would show through the lent block, each shown number counted up in place from the
  // one before (five columns hold every number up to the 16-bit counter's top), with room in the block for
  // each write of kCopied bytes.
  OutputBlock* block = console_.lentBlock();
  if (block == nullptr || console_.atLineStart() || lineCounter_ < 1 || shownLength_ != kShownLength)
    return 0;
  if (block->size - block->used <= kCopied) return 0;
  std::size_t run = std::min<std::size_t>(n, (block->size - block->used - kCopied - 1) / kShownLength + 1);
  run = std::min<std::size_t>(run, static_cast<std::size_t>(32767 - lineCounter_));
  if (run == 0) return 0;
  if (DiagnosticLog* log = console_.diagnosticLog()) log->countInputLines(static_cast<std::int32_t>(run));
  char* to = block->data + block->used;
  for (std::size_t i = 0; i < run; ++i) {
    char& last = shown_[kShownLength - 1];
    if (last >= '0' && last < '9') {
      ++last;
    } else {
      countUpShown();  // a carry, which stays within the five columns below the counter's top
    }
    std::memcpy(to, shown_.data(), kCopied);
    to += kShownLength;
  }
  block->used += run * kShownLength;
  lineCounter_ = static_cast<std::int16_t>(lineCounter_ + static_cast<int>(run));
  return run;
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

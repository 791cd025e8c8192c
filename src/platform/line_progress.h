// The progress display of the second stage's readers: the file name, then a line counter that rewrites
// itself with backspaces after every line read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/diagnostic_log.h"

namespace platform {

// Five backspaces and the number right-aligned in five columns (a wider number whole): the text that
// rewrites a progress counter. Written to `out`, which holds kCounterTextSize bytes; returns its length.
inline constexpr std::size_t kCounterTextSize = 5 + 20;
std::size_t writeCounterText(char* out, long value);

class LineProgress {
 public:
  explicit LineProgress(platform::Console& console) : console_(console) {}
  // Writes the name and six blanks, without a line end; the counter starts at 0.
  void start(std::string_view name);
  // Counts one line read: five backspaces and the counter right-aligned in 5 columns, flushed. Every line
  // the second stage reads passes here, so the common step is taken inline: the last digit counts up in
  // place and the ten bytes go straight into the block the console lends, when it lends one with room and
  // the counter's line is under way (the console then stays off a line start, as the write would leave it).
  void countLine() {
    if (DiagnosticLog* log = console_.diagnosticLog()) log->countInputLine();
    ++lineCounter_;
    // From line 2 to 32767 the text shown is ten bytes long.
    if (char& last = shown_[kShownLength - 1]; lineCounter_ > 1 && last >= '0' && last < '9') {
      ++last;  // nine lines in ten
      OutputBlock* block = console_.lentBlock();
      if (block != nullptr && block->size - block->used > kCopied && !console_.atLineStart()) {
        std::memcpy(block->data + block->used, shown_.data(), kCopied);
        block->used += kShownLength;
        return;
      }
      console_.writeShortAndFlush(std::string_view(shown_.data(), kShownLength));
      return;
    }
    countLineAnew();
  }
  // countLine n times, for a reader that takes a run of lines in one go and shows them after it: the same
  // bytes, mostly written ten at a time straight into the console's block. Most runs are short and carry
  // no digit but the last: those are taken inline.
  void countLines(std::size_t n) {
    if (n == 0) return;
    OutputBlock* block = console_.lentBlock();
    char& last = shown_[kShownLength - 1];
    if (block != nullptr && !console_.atLineStart() && lineCounter_ >= 1 && n <= 9 &&
        lineCounter_ + static_cast<int>(n) <= 32767 && shownLength_ == kShownLength && last >= '0' &&
        last + static_cast<int>(n) <= '9' && block->size - block->used > kCopied + kShownLength * n) {
      if (DiagnosticLog* log = console_.diagnosticLog()) log->countInputLines(static_cast<std::int32_t>(n));
      char* to = block->data + block->used;
      for (std::size_t i = 0; i < n; ++i) {
        ++last;
        std::memcpy(to, shown_.data(), kCopied);
        to += kShownLength;
      }
      block->used += kShownLength * n;
      lineCounter_ = static_cast<std::int16_t>(lineCounter_ + static_cast<int>(n));
      return;
    }
    countManyLines(n);
  }
  std::int16_t lineCounter() const { return lineCounter_; }
  platform::Console& console() const { return console_; }

 private:
  static constexpr std::size_t kWidth = 5;
  // The text of a counter up to 99999: the backspaces and the five columns.
  static constexpr std::size_t kShownLength = 2 * kWidth;
  // Bytes copied for it at once: the shown text and what follows it in shown_, past the end of what the
  // block counts as used.
  static constexpr std::size_t kCopied = 16;
  // The rest of countLine: the first line, and a last digit that carries.
  void countLineAnew();
  // Shows up to n lines the way countLine's common step does, as many as it can at once; 0 when the next
  // line must take countLine.
  std::size_t countRun(std::size_t n);
  // The rest of countLines.
  void countManyLines(std::size_t n);
  // Adds one to the number in shown_; false when it does not fit the field that way.
  bool countUpShown();
  void formatShown();

  platform::Console& console_;
  std::int16_t lineCounter_ = 0;
  std::array<char, kCounterTextSize> shown_{};  // five backspaces and the right-aligned number
  std::size_t shownLength_ = 0;
};

// The number right-aligned in a field of `width` columns (wider numbers are written whole).
std::string rightAligned(long value, int width);

}  // namespace platform

// The progress display of the second stage's readers: the file name, then a line counter that rewrites
// itself with backspaces after every line read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
  // the second stage reads passes here, so the common step (the last digit counts up) is taken inline.
  void countLine() {
    if (DiagnosticLog* log = console_.diagnosticLog()) log->countInputLine();
    ++lineCounter_;
    if (lineCounter_ > 1) {
      if (char& last = shown_[shownLength_ - 1]; last >= '0' && last < '9') {
        ++last;  // nine lines in ten
        console_.writeShortAndFlush(std::string_view(shown_.data(), shownLength_));
        return;
      }
    }
    countLineAnew();
  }
  std::int16_t lineCounter() const { return lineCounter_; }
  platform::Console& console() const { return console_; }

 private:
  static constexpr std::size_t kWidth = 5;
  // The rest of countLine: the first line, and a last digit that carries.
  void countLineAnew();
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

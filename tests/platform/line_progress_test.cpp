#include "platform/line_progress.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"

namespace platform {
namespace {

// The counter is counted up in place rather than formatted per line: every step must still show exactly
// the number, across each new digit, a restart, and the 16-bit wrap after line 32767.
TEST(LineProgress, EveryLineShowsItsNumberRightAligned) {
  platform::ScriptedConsole console;
  LineProgress progress(console);
  for (int run = 0; run < 2; ++run) {
    progress.start("G.CMD");
    EXPECT_EQ("G.CMD      ", console.output);
    const int lines = run == 0 ? 33000 : 12;  // the second run starts from 0 again
    for (int n = 1; n <= lines; ++n) {
      console.output.clear();
      progress.countLine();
      const int shown = n <= 32767 ? n : n - 65536;
      ASSERT_EQ("\b\b\b\b\b" + rightAligned(shown, 5), console.output) << "line " << n;
      ASSERT_EQ(shown, progress.lineCounter());
    }
    console.output.clear();
  }
}

}  // namespace
}  // namespace platform

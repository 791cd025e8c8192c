#include "platform/line_progress.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/diagnostic_log.h"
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

// A console that lends a block of the given size, as the terminal console does for a file or pipe, and
// keeps what it writes out.
class BlockConsole : public Console {
 public:
  explicit BlockConsole(std::size_t size) : buffer_(size), block_{buffer_.data(), 0, size} {
    lendBlock(&block_);
  }
  void write(std::string_view text) override {
    if (text.size() > block_.size - block_.used) writeOut();
    if (text.size() > block_.size) {
      written += text;
    } else {
      std::copy(text.begin(), text.end(), block_.data + block_.used);
      block_.used += text.size();
    }
    noteWritten(text);
  }
  void flush() override {}
  void writeOut() override {
    written.append(block_.data, block_.used);
    block_.used = 0;
  }
  Key readKey() override { return Key::Other; }
  std::string readLine() override { return {}; }
  void clearScreen() override {}
  void clearToEndOfLine() override {}
  std::string all() {
    writeOut();
    return written;
  }

  std::string written;

 private:
  std::vector<char> buffer_;
  OutputBlock block_;
};

// A reader that shows a run of lines at once must show exactly what it would line by line: on consoles
// that lend blocks of several sizes (so runs meet full blocks) and one that lends none, with messages that
// end the counter's line between the runs, and past the 16-bit counter's top.
TEST(LineProgress, ARunOfLinesShowsAsItsLinesOneByOne) {
  for (std::size_t size : {std::size_t{0}, std::size_t{40}, std::size_t{97}, std::size_t{1} << 16}) {
    SCOPED_TRACE(size);
    std::mt19937 random(static_cast<unsigned>(size) + 1);
    std::unique_ptr<Console> byRuns;
    std::unique_ptr<Console> byLines;
    if (size == 0) {
      byRuns = std::make_unique<ScriptedConsole>();
      byLines = std::make_unique<ScriptedConsole>();
    } else {
      byRuns = std::make_unique<BlockConsole>(size);
      byLines = std::make_unique<BlockConsole>(size);
    }
    DiagnosticLog runsLog;
    DiagnosticLog linesLog;
    byRuns->setDiagnosticLog(&runsLog);
    byLines->setDiagnosticLog(&linesLog);
    LineProgress runs(*byRuns);
    LineProgress lines(*byLines);
    runs.start("G.DAT");
    lines.start("G.DAT");
    for (int total = 0; total < 34000;) {
      const auto n = static_cast<std::size_t>(random() % 40);
      runs.countLines(n);
      for (std::size_t i = 0; i < n; ++i) lines.countLine();
      total += static_cast<int>(n);
      if (random() % 8 == 0) {
        byRuns->write("message\n");
        byLines->write("message\n");
      }
      ASSERT_EQ(lines.lineCounter(), runs.lineCounter());
      ASSERT_EQ(linesLog.inputLine(), runsLog.inputLine());
    }
    const auto textOf = [](Console& console) {
      if (auto* block = dynamic_cast<BlockConsole*>(&console)) return block->all();
      return dynamic_cast<ScriptedConsole&>(console).output;
    };
    EXPECT_EQ(textOf(*byLines), textOf(*byRuns));
  }
}

}  // namespace
}  // namespace platform

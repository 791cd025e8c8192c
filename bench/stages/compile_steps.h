// The steps of one compile, run one at a time in-process on a Compilation, so that a benchmark can time a
// single step after running the ones it needs. The order and the calls are those of the main sequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver/compilation.h"
#include "platform/disk_space.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/sound.h"

namespace bench {

// A console that throws its output away: no terminal, every prompt goes on.
class DiscardConsole : public platform::Console {
 public:
  void write(std::string_view text) override {
    bytes += text.size();
    noteWritten(text);
  }
  void flush() override {}
  platform::Key readKey() override { return platform::Key::Other; }
  std::string readLine() override { return {}; }
  void clearScreen() override {}
  void clearToEndOfLine() override {}

  std::size_t bytes = 0;
};

// One compile of the game in the current directory, `zynforge GAME`.
struct CompileRun {
  explicit CompileRun(const std::string& game);

  DiscardConsole console;
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk{1e9};
  std::unique_ptr<driver::Compilation> c;
  // The .DAT file stays open from the message files to the end of its own reader.
  platform::LineProgress progress;
  std::unique_ptr<platform::LineReader> dat;
};

// The first stage: its command line, then each pass with the resets the front end makes before it.
void readCommandLine(CompileRun& run);
void runPass1(CompileRun& run);
void runPass2(CompileRun& run);
void runPass3(CompileRun& run);  // ends the first stage: the label tables are released

// The second stage, up to and including the named step.
void startBackEnd(CompileRun& run);  // limits, names, verb table and world tables
void readMessageFiles(CompileRun& run);
void readDatFile(CompileRun& run);
void checkReferences(CompileRun& run);
void compileCommands(CompileRun& run);
void writeFinalFiles(CompileRun& run);

}  // namespace bench

// Runs the first stage in-process on a small game written into a temporary directory, with a scripted
// console, through the compiler's own list of steps, so a test can look at the intermediate files, the
// counts, the lists and the console output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver/compilation.h"
#include "driver/compile_steps.h"
#include "platform/disk_space.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "preproc/source_reader.h"
#include "support/temp_dir.h"

namespace testing_support {

// Source text is written with LF line ends, which the reader accepts; the intermediate files end their
// lines with CR LF, which crlf() adds to an expected text.
inline std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct FirstStageRun {
  FirstStageRun()
      : compilation(std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{})),
        counts(compilation->counts),
        lists(compilation->lists),
        gameFiles(compilation->staged) {}

  // Runs the first stage as `zynforge GAME` in the directory; returns the exit code, or -1 when the first
  // stage ran to its end.
  int run(std::vector<std::string> args = {"GAME"}) {
    return runSteps(std::move(args), driver::kFirstStageEnd);
  }

  // Runs the first stage of `zynforge GAME` up to its pass 1; returns as run() does.
  int countOnly() { return runSteps({"GAME"}, driver::stepIndex("pass 1: counting") + 1); }

  // From now on every pass reads every line one by one, and takes no run of lines in one step.
  void readLineByLine() { compilation->front.source.takesRuns = false; }

  // Runs the steps from `first` to before `end` of the first stage begun before; returns as run() does.
  int runSteps(std::size_t first, std::size_t end) {
    CurrentDir inside(dir.path());
    try {
      driver::runSteps(*compilation, first, end);
    } catch (const platform::ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }

  // The console output from the pass 1 heading on, without the banner and its prompt.
  std::string passOutput() const {
    std::size_t at = console.output.find("Pass 1 ...");
    return at == std::string::npos ? std::string() : console.output.substr(at);
  }

  // The report a located fatal error leaves at the end of the output.
  bool endsWithFatal(std::string_view message, std::string_view file, int line, std::string_view text) const {
    std::string report = "\rERROR: " + std::string(message) + "\nFile: " + std::string(file) +
                         "\nLine number: " + std::to_string(line) + "\n" + std::string(text) + "\n";
    return console.output.ends_with(report);
  }

  // How often the warning appears in the output; every warning when the message is empty.
  int warnings(std::string_view message) const {
    std::string wanted = "\rWARNING: " + std::string(message) + (message.empty() ? "" : "\n");
    int n = 0;
    for (std::size_t at = console.output.find(wanted); at != std::string::npos;
         at = console.output.find(wanted, at + 1)) {
      ++n;
    }
    return n;
  }

  TempDir dir;
  platform::ScriptedConsole console;
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk{1e9};
  std::unique_ptr<driver::Compilation> compilation;
  world::SourceCounts& counts;
  world::SourceLists& lists;
  platform::StagedFiles& gameFiles;  // .TTL, .INS and .VOC, until the test commits them

 private:
  int runSteps(std::vector<std::string> args, std::size_t end) {
    compilation->args = std::move(args);
    return runSteps(0, end);
  }
};

}  // namespace testing_support

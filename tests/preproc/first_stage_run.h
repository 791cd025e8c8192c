// Runs the first stage in-process on a small game written into a temporary directory, with a scripted
// console, so a test can look at the intermediate files, the counts, the lists and the console output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver/run_front_end.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "preproc/front_end.h"
#include "preproc/passes.h"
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
  FirstStageRun() : front(std::make_unique<preproc::FrontEnd>(console, counts, lists, gameFiles)) {}

  // Runs the first stage as `zynforge GAME` in the directory; returns the exit code, or -1 when the first
  // stage ran to its end.
  int run(std::vector<std::string> args = {"GAME"}) {
    CurrentDir inside(dir.path());
    try {
      driver::runFrontEnd(*front, args, "1.6");
    } catch (const platform::ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }

  // Runs pass 1 alone over GAME.ZYN, as the first stage starts it; returns as run() does.
  int countOnly() {
    CurrentDir inside(dir.path());
    front->settings.sourceFileName = front->source.sourceFileName = "GAME.ZYN";
    try {
      preproc::openSourceFile(front->source, "GAME.ZYN");
      preproc::countDefinitions(*front);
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
  world::SourceCounts counts;
  world::SourceLists lists;
  platform::StagedFiles gameFiles;  // .TTL, .INS and .VOC, until the test commits them
  std::unique_ptr<preproc::FrontEnd> front;
};

}  // namespace testing_support

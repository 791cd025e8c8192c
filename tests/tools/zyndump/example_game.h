// The example game compiled once per test program through the real binary, as an author runs it, and the
// inspector run on it in-process through the same command line as its own binary.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "zyndump/command_line.h"

namespace testing_support {

struct CompiledExample {
  TempDir dir;
  RunResult compile;  // zynforge BRACKEN with empty standard input
};

// Copies examples/ into a fresh directory and compiles BRACKEN there, the first time it is asked for.
inline const CompiledExample& compiledExample() {
  static CompiledExample example;
  static const bool compiled = [] {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZYN_SOURCE_DIR) + "/examples")) {
      std::filesystem::copy_file(entry.path(), example.dir.path() / entry.path().filename());
    }
    example.compile = runZynforge({"BRACKEN"}, example.dir.path().string());
    return true;
  }();
  (void)compiled;
  return example;
}

// zyndump run in `directory`, its errors joined to its output.
inline RunResult runZyndump(const std::vector<std::string>& args, const std::string& directory) {
  CurrentDir inside(directory);
  std::ostringstream output;
  RunResult result;
  result.exitCode = zyndump::runCommandLine(args, output, output);
  result.output = std::move(output).str();
  return result;
}

// The zyndump binary itself, its standard error joined to its standard output.
inline RunResult runZyndumpProgram(const std::vector<std::string>& args, const std::string& directory) {
  RunOptions options;
  options.program = std::string(ZYN_BINARY_DIR) + "/zyndump";
  options.errorsToOutput = true;
  return runProgramWith(args, directory, options);
}

// The lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_support

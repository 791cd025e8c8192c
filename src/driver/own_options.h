// The options of our own, which begin with "--" and may stand before or after the game name. Without them
// the compiler is exactly what its command line always was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

enum class DiagnosticsFormat { None, Gcc, Json };

struct OwnOptions {
  bool help = false;
  bool version = false;
  bool batch = false;   // no key or line is ever read, the beep never waits
  bool quiet = false;   // one closing line on standard output; implies batch and, by default, gcc
  bool strict = false;  // a warning, a dropped command or a lint fails the compile
  bool lint = false;
  DiagnosticsFormat format = DiagnosticsFormat::None;
  std::string labelsFile;  // absolute, made so before the second stage changes directory
  std::string refused;     // the first option not understood, as given; empty when all were
};

// Takes every parameter that begins with "--" out of args (the others keep their order) and reads it.
OwnOptions takeOwnOptions(std::vector<std::string>& args);

// The program's name and version, one line without its line end: "zynforge 1.6.0".
std::string versionLine();

// Both command-line forms and every option, one option a line.
std::string_view usageText();

}  // namespace driver

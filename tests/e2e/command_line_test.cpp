// The front end's command line, through the real binary with piped standard input.
#include <gtest/gtest.h>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing_support::afterBanner;
using testing_support::runZynforge;

// Each command line that ends in a usage screen or a fatal error is run in an empty temporary
// directory, and everything after the banner must match to the byte, with exit code 1. A second
// test looks at the banner instead, and leaves at the first prompt before any pass starts.
const std::string kInvalidOptions =
    "Fatal error: Invalid command line options\n\nUsage should be: ZYNFORGE InFile \n\n"
    "  An extension of .ZYN is assumed for InFile.\n\n";
const std::string kInvalidFile =
    "Fatal error: Invalid file specification\n\nUsage should be: ZYNFORGE GameName (Without any "
    "extension)\n\n"
    "An extension of .ZYN is assumed for the Input File.\n\n";

TEST(CommandLine, UsageStopsAndFatalErrors) {
  testing_support::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  // VERYLONGNAME is cut to its first eight characters before .ZYN is added, and the pass has
  // already begun when the file is missed. /O alone names no InFile, so it ends in the usage text.
  for (const Case& c : std::vector<Case>{
           {{}, kInvalidOptions},
           {{"GAME.ZYN"}, kInvalidFile},
           {{"/X", "GAME"}, kInvalidOptions},
           {{"/O"}, kInvalidOptions},
           {{"GAME", "OTHER", "THIRD"}, "\rERROR: Too many filenames specified\n"},
           {{"VERYLONGNAME"},
            "Pass 1 ...........\n\nCounting ROOMs, NOUNs, etc.\n\rERROR: VERYLONG.ZYN not found\n"},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto result = runZynforge(c.args, dir.path().string());
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ(c.output, afterBanner(result.output));
  }
}

TEST(CommandLine, BannerTitleEndsWithTheVersionAndEscapeAtTheFirstPromptQuits) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", "");
  auto result = runZynforge({"GAME"}, dir.path().string(), "\x1b");
  EXPECT_EQ(1, result.exitCode);
  // The search starts at 1 so that a newline opening the output is not taken for the title's end;
  // the four characters before the one found must be the version.
  std::size_t title = result.output.find('\n', 1);
  EXPECT_EQ(" 1.6", result.output.substr(title - 4, 4));
  EXPECT_NE(std::string::npos,
            result.output.find("Compiling \"ready-to-play\" final game -- should take several minutes\n\n"
                               "Press any key to continue, <Esc> to quit\n"));
  EXPECT_EQ(std::string::npos, result.output.find("Pass 1"));
}

}  // namespace

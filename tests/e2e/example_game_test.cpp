// The example game compiles cleanly with the compiler as an author runs it: no terminal, empty input.
#include "tools/zyndump/example_game.h"

#include <gtest/gtest.h>

namespace {

// Takes the result of compiling the example game and checks it from three sides: exit code 0 with
// none of the known complaint phrases in the output, the success line present, and the right files
// in the directory, with the finished game there and the intermediate files gone.
TEST(ExampleGame, CompilesWithoutAWarningIntoTheFinishedGame) {
  const auto& example = testing_support::compiledExample();
  EXPECT_EQ(0, example.compile.exitCode);
  // These are parts of messages, searched for anywhere in the output, so a reworded message would
  // slip past its entry here.
  for (std::string_view report :
       {"WARNING: ", "ERROR: ", "I don't understand", "Illegal Token", "Too many words",
        "is not a valid verb", ">>> Ignored", "was never referenced", "For Command # "}) {
    SCOPED_TRACE(report);
    EXPECT_EQ(std::string::npos, example.compile.output.find(report));
  }
  EXPECT_NE(
      std::string::npos,
      example.compile.output.find("Successful Compile -- Erasing intermediary (.DAT, .CMD, and .MSG) files"));
  for (std::string name :
       {"BRACKEN.D$$", "BRACKEN.DA1", "BRACKEN.DA2", "BRACKEN.DA3", "BRACKEN.DA4", "BRACKEN.DA5",
        "BRACKEN.DA6", "BRACKEN.BAT", "BRACKEN.TTL", "BRACKEN.INS", "BRACKEN.VOC"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(example.dir.exists(name));
  }
  for (std::string name : {"BRACKEN.DAT", "BRACKEN.MSG", "BRACKEN.CMD"})
    EXPECT_FALSE(example.dir.exists(name));
}

}  // namespace

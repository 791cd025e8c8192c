#include "driver/compile_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "driver/main_sequence.h"
#include "platform/disk_space.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "support/temp_dir.h"

namespace driver {
namespace {

using testing_support::CurrentDir;
using testing_support::TempDir;

// The example game in a directory of its own, and one Compilation of `zynforge BRACKEN` there.
struct ExampleCompile {
  ExampleCompile() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZYN_SOURCE_DIR) + "/examples")) {
      std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
  }

  // Every file of the directory by name, with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      found[entry.path().filename().string()] = dir.read(entry.path().filename().string());
    }
    return found;
  }

  TempDir dir;
  platform::ScriptedConsole console;
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk{1e9};
  std::unique_ptr<Compilation> compilation =
      std::make_unique<Compilation>(console, sound, disk, std::vector<std::string>{"BRACKEN"});
};

// The steps run in parts, as the benchmark and the language server run them, make the same compile as the
// whole list at once: nothing a later step needs is kept outside the Compilation.
TEST(CompileSteps, RunInPartsTheyCompileAsTheWholeListDoes) {
  ExampleCompile whole;
  {
    CurrentDir inside(whole.dir.path());
    ASSERT_EQ(0, runCompiler(*whole.compilation));
  }
  ExampleCompile parts;
  {
    CurrentDir inside(parts.dir.path());
    for (std::size_t i = 0; i < kCompileSteps.size(); ++i) {
      SCOPED_TRACE(kCompileSteps[i].name);
      ASSERT_EQ(0, runCompiler(*parts.compilation, i, i + 1));
    }
  }
  EXPECT_EQ(whole.console.output, parts.console.output);
  EXPECT_EQ(whole.files(), parts.files());
  EXPECT_NE(std::string::npos, whole.console.output.find("Successful Compile"));
}

// Each step makes its own resets, so one Compilation compiles a game again exactly as it did the first
// time: the counts, lists, labels, limits and parser state of the first compile leave no trace.
TEST(CompileSteps, EachStepResetsWhatItFillsSoACompileCanBeRepeated) {
  ExampleCompile example;
  CurrentDir inside(example.dir.path());
  ASSERT_EQ(0, runCompiler(*example.compilation));
  const std::string firstOutput = example.console.output;
  const auto firstFiles = example.files();
  example.console.output.clear();
  ASSERT_EQ(0, runCompiler(*example.compilation));
  EXPECT_EQ(firstOutput, example.console.output);
  EXPECT_EQ(firstFiles, example.files());
}

// The first stage alone leaves the intermediate files (the raw sections wait for the finished game), and
// under /O it reads no source.
TEST(CompileSteps, TheFirstStageEndsWithTheIntermediateFiles) {
  ExampleCompile example;
  CurrentDir inside(example.dir.path());
  ASSERT_EQ(0, runCompiler(*example.compilation, 0, kFirstStageEnd));
  for (std::string name : {"BRACKEN.DAT", "BRACKEN.MSG", "BRACKEN.CMD"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(example.dir.exists(name));
  }
  for (std::string name : {"BRACKEN.TTL", "BRACKEN.D$$"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(example.dir.exists(name));
  }

  ExampleCompile skipped;
  skipped.compilation->args = {"BRACKEN", "/O"};
  CurrentDir insideSkipped(skipped.dir.path());
  ASSERT_EQ(0, runCompiler(*skipped.compilation, 0, kFirstStageEnd));
  EXPECT_EQ(std::string::npos, skipped.console.output.find("Pass 1"));
  EXPECT_FALSE(skipped.dir.exists("BRACKEN.DAT"));
}

TEST(Beep, TwoTonesOfTwoSecondsEach) {
  platform::RecordingSound sound;
  beep(sound);
  EXPECT_EQ((std::vector<std::string>{"tone 220", "wait 2000", "tone 1220", "wait 2000", "stop"}),
            sound.events);
}

TEST(Beep, ATerminalRingsItsBellAndWaitsOnlyWithAPersonAtIt) {
  struct Case {
    bool outputIsTerminal, waitsWanted;
    std::string bells;
    int waited;
  };
  for (const Case& c :
       std::vector<Case>{{true, true, "\a\a", 4000}, {true, false, "\a\a", 0}, {false, false, "", 0}}) {
    SCOPED_TRACE(testing::Message() << c.outputIsTerminal << c.waitsWanted);
    platform::ScriptedConsole console;
    int waited = 0;
    platform::TerminalSound sound(console, c.outputIsTerminal, c.waitsWanted, [&](int ms) { waited += ms; });
    beep(sound);
    EXPECT_EQ(c.bells, console.output);
    EXPECT_EQ(c.waited, waited);
  }
}

}  // namespace
}  // namespace driver

// Stops the author did not cause through the game text: Esc at a prompt, a directory that cannot be written,
// a disk that fills. Each ends with its message and exit code, and the previous game stays whole: the files
// of the finished game change only when the compile succeeds, and the batch file is never half written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/game_dir.h"

namespace {

using testing_support::GameDir;
using testing_support::kOwnBatch;
using testing_support::kQuietDat;
using testing_support::kQuietGame;
using testing_support::kSuccess;
using testing_support::RunOptions;
using testing_support::RunResult;

const std::string kPrompt = "Press any key to continue, <Esc> to quit";

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

RunOptions keys(const std::string& input) {
  RunOptions options;
  options.input = input;
  return options;
}

RunOptions fileSizeLimit(long long bytes) {
  RunOptions options;
  options.fileSizeLimit = bytes;
  return options;
}

std::string tailOf(const std::string& output) {
  return testing::PrintToString(output.substr(output.size() > 300 ? output.size() - 300 : 0));
}

TEST(Failures, EscAtEveryKindOfPromptAbandonsTheCompileAndKeepsThePreviousGame) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> files;
    std::vector<std::string> args;
    std::string keys;  // the last one is the Esc
    std::string lastWords;
  };
  const std::string fullPool = "COMMAND LOOK\r\n" + repeated("SETVARIABLETO 1 2\r\n", 6666) + "END_\r\n";
  for (const Case& c : std::vector<Case>{
           {"the pause after the banner", {{"GAME.ZYN", kQuietGame}}, {"GAME"}, "\x1b", kPrompt + "\n"},
           {"a warning of the first stage",
            {{"GAME.ZYN", "ROOM\nHall\nEND_ROOM\n"}},
            {"GAME"},
            "x\x1b",
            "\n\n\rWARNING: Missing [] definition\nFile: GAME.ZYN\nLine number: 1\nROOM\n" + kPrompt + "\n"},
           {"a number check while the .DAT file is read",
            {{"GAME.DAT", kQuietDat + "ROOM_DESCR 300\r\nDust\r\nEND_\r\n"}},
            {"GAME", "/O"},
            "x\x1b",
            "  ROOM_DESCR 300 <-- \n\rWARNING: ROOMS have only been defined for 2 to 299\n" + kPrompt + "\n"},
           {"a reference check",
            {{"GAME.DAT", kQuietDat + "STARTING_ROOM 9\r\n"}},
            {"GAME", "/O"},
            "x\x1b",
            "  STARTING_ROOM 9 <-- \n\rWARNING: ROOMS have only been defined for 2 to 2\n" + kPrompt + "\n"},
           {"an illegal token",
            {{"GAME.DAT", kQuietDat}, {"GAME.CMD", "COMMAND LOOK\r\nFOOBAR 3\r\nEND_\r\n"}},
            {"GAME", "/O"},
            "x\x1b",
            "Illegal Token: FOOBAR 3\nFor Command: LOOK ANY ANY\n" + kPrompt + "\n"},
           {"PRINTMESSAGE 0",
            {{"GAME.DAT", kQuietDat}, {"GAME.CMD", "COMMAND LOOK\r\nPRINTMESSAGE 0\r\nEND_\r\n"}},
            {"GAME", "/O"},
            "x\x1b",
            "For Command # 1  LOOK ANY ANY\nPrintMessage 0\n" + kPrompt + "\n"},
           {"a full data pool",
            {{"GAME.DAT", kQuietDat}, {"GAME.CMD", fullPool + "COMMAND WAIT\r\nBLANKLINE\r\nEND_\r\n"}},
            {"GAME", "/O"},
            "x\x1b",
            "For Command # 2  WAIT ANY ANY\nMaximum DATA size exceeded\n" + kPrompt + "\n"},
       }) {
    SCOPED_TRACE(c.name);
    GameDir game;
    game.write(c.files);
    RunResult result = game.run(c.args, keys(c.keys));
    EXPECT_EQ(1, result.exitCode);
    EXPECT_TRUE(result.output.ends_with(c.lastWords)) << tailOf(result.output);
    game.expectNothingLost(result.exitCode);
    // A stop leaves the intermediate files where they were: they are erased only after a successful compile.
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(bytes, game.dir.read(name));
  }
}

// The prompts that wait for a whole line (the parser's after a word it cannot place, and the two RETURN
// prompts) have no Esc: it is one more character of the line, and the compile goes on.
TEST(Failures, EscTypedAtALinePromptIsPartOfTheLine) {
  GameDir game;
  game.write({{"GAME.DAT", kQuietDat + "NOUN 300\r\nLAMP\r\n\r\nA lamp.\r\nEND_NOUN\r\n"},
              {"GAME.CMD", "COMMAND GET LAMP QUICKLY\r\nEND_\r\n"}});
  RunResult result = game.run({"GAME", "/O"}, keys("x\x1b\n\x1b\n\x1b\n"));
  EXPECT_EQ(0, result.exitCode);
  EXPECT_NE(std::string::npos, result.output.find("I don't understand QUICKLY as a preposition.\n"));
  EXPECT_TRUE(result.output.ends_with(kSuccess)) << tailOf(result.output);
}

TEST(Failures, ASuccessfulCompileReplacesTheGameTogetherAndThenErasesTheIntermediateFiles) {
  GameDir game;
  game.write({{"GAME.ZYN", kQuietGame}});
  RunResult result = game.run({"GAME"});
  EXPECT_EQ(0, result.exitCode);
  // No creatures: the creature file is neither written nor listed, so the previous one is left alone.
  EXPECT_EQ(
      (std::vector<std::string>{"GAME.D$$", "GAME.DA1", "GAME.DA2", "GAME.DA3", "GAME.DA5", "GAME.DA6"}),
      game.changedGameFiles());
  game.expectNothingLost(result.exitCode);
  for (const char* name : {"GAME.DAT", "GAME.MSG", "GAME.CMD"}) EXPECT_FALSE(game.dir.exists(name)) << name;
}

// A file-size limit stands for the disk that fills: the first write past it fails as on a full disk.
TEST(Failures, ADiskThatFillsStopsTheCompileWithAnIoErrorAndKeepsThePreviousGame) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> files;
    std::vector<std::string> args;
    long long limit;
    std::string lastWords;
  };
  const std::string longDescription =
      "ROOM_DESCR 2\r\n" + repeated(std::string(60, 'w') + "\r\n", 1000) + "END_\r\n";
  for (const Case& c : std::vector<Case>{
           {"while the intermediate files are written",
            {{"GAME.ZYN", kQuietGame + "ROOM_DESCR [HALL]\n" + repeated(std::string(60, 'w') + "\n", 1000) +
                              "END_ROOM_DESCR\n"}},
            {"GAME"},
            20'000,
            "I/O error: write GAME.DAT.zyn-partial: File too large\n"},
           {"while the game text file is written",
            {{"GAME.DAT", kQuietDat + longDescription}},
            {"GAME", "/O"},
            20'000,
            "I/O error: write GAME.D$$.zyn-partial: File too large\n"},
           {"while the final files are written",
            {{"GAME.DAT", kQuietDat}, {"GAME.CMD", "COMMAND LOOK\r\nBLANKLINE\r\nEND_\r\n"}},
            {"GAME", "/O"},
            30'000,  // more than the settings file, less than the 40000 bytes of the command data pool
            "I/O error: write GAME.DA6.zyn-partial: File too large\n"},
       }) {
    SCOPED_TRACE(c.name);
    GameDir game;
    game.write(c.files);
    RunResult result = game.run(c.args, fileSizeLimit(c.limit));
    EXPECT_EQ(2, result.exitCode);
    EXPECT_TRUE(result.output.ends_with(c.lastWords)) << tailOf(result.output);
    game.expectNothingLost(result.exitCode);
  }
}

TEST(Failures, AFullDeviceAsAnIntermediateFileOrAsStandardOutput) {
  GameDir game;
  game.write({{"GAME.ZYN", kQuietGame}});
  // The intermediate file is written under its temporary name, so that is where the device stands.
  std::filesystem::create_symlink("/dev/full", game.dir.path() / "GAME.DAT.zyn-partial");
  RunResult result = game.run({"GAME"});
  EXPECT_EQ(2, result.exitCode);
  EXPECT_TRUE(result.output.ends_with("I/O error: write GAME.DAT.zyn-partial: No space left on device\n"))
      << tailOf(result.output);
  game.expectNothingLost(result.exitCode);

  // With the console itself gone, the report goes to standard error.
  GameDir quiet;
  quiet.write({{"GAME.ZYN", kQuietGame}});
  RunOptions devFull;
  devFull.outputToDevFull = true;
  result = quiet.run({"GAME"}, devFull);
  EXPECT_EQ(2, result.exitCode);
  EXPECT_EQ("I/O error: write standard output: No space left on device\n", result.errors);
  quiet.expectNothingLost(result.exitCode);
}

TEST(Failures, ABatchFileCutShortByAFullDiskIsNotLeftBehind) {
  GameDir game;
  game.write({{"GAME.DAT", kQuietDat}});
  std::filesystem::remove(game.dir.path() / "GAME.BAT");
  RunResult result = game.run({"GAME", "/O"}, fileSizeLimit(10));
  EXPECT_EQ(2, result.exitCode);
  EXPECT_TRUE(result.output.ends_with("I/O error: write GAME.BAT.zyn-partial: File too large\n"))
      << tailOf(result.output);
  // A batch file that exists is never rewritten, so a cut one would stay for good.
  EXPECT_FALSE(game.dir.exists("GAME.BAT"));
  EXPECT_EQ(std::vector<std::string>{}, game.temporaryFiles());
  EXPECT_EQ(std::vector<std::string>{}, game.changedGameFiles());

  result = game.run({"GAME", "/O"});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ("ZYNPLAY GAME\r\nMODE CO80\r\n", game.dir.read("GAME.BAT"));
}

TEST(Failures, AFinalFileThatCannotBeReplacedStopsTheCompileBeforeAnyIs) {
  GameDir game;
  game.write({{"GAME.DAT", kQuietDat}, {"GAME.CMD", "COMMAND LOOK\r\nEND_\r\n"}, {"GAME.DA3/", ""}});
  RunResult result = game.run({"GAME", "/O"});
  EXPECT_EQ(2, result.exitCode);
  EXPECT_TRUE(result.output.ends_with("I/O error: rename GAME.DA3: Is a directory\n"))
      << tailOf(result.output);
  for (std::string name : {"GAME.D$$", "GAME.DA1", "GAME.DA2", "GAME.DA5", "GAME.DA6"}) {
    EXPECT_EQ(GameDir::previous(name), game.dir.read(name)) << name;
  }
  EXPECT_EQ(std::vector<std::string>{}, game.temporaryFiles());
  EXPECT_TRUE(game.dir.exists("GAME.DAT"));
  EXPECT_TRUE(game.dir.exists("GAME.CMD"));
}

// Run as root, the compiler would write anywhere; so it runs as nobody, from a copy that nobody may start.
TEST(Failures, AGameDirectoryThatCannotBeWritten) {
  testing_support::TempDir programDir;
  const std::filesystem::path program = programDir.path() / "zynforge";
  std::filesystem::copy_file(std::string(ZYN_BINARY_DIR) + "/zynforge", program);
  std::filesystem::permissions(programDir.path(), std::filesystem::perms(0755));

  struct Case {
    std::string name;
    std::map<std::string, std::string> files;
    std::vector<std::string> args;
    bool batchFile;
    std::string lastWords;
  };
  for (const Case& c : std::vector<Case>{
           {"the first stage",
            {{"GAME.ZYN", kQuietGame}},
            {"GAME"},
            true,
            "I/O error: create GAME.DAT.zyn-partial: Permission denied\n"},
           {"the second stage",
            {{"GAME.DAT", kQuietDat}},
            {"GAME", "/O"},
            true,
            "I/O error: create GAME.D$$.zyn-partial: Permission denied\n"},
           {"the batch file",
            {{"GAME.DAT", kQuietDat}},
            {"GAME", "/O"},
            false,
            "I/O error: create GAME.BAT.zyn-partial: Permission denied\n"},
       }) {
    SCOPED_TRACE(c.name);
    GameDir game;
    game.write(c.files);
    if (!c.batchFile) std::filesystem::remove(game.dir.path() / "GAME.BAT");
    std::filesystem::permissions(game.dir.path(), std::filesystem::perms(0555));
    RunOptions asNobody;
    asNobody.unprivileged = true;
    asNobody.program = program.string();
    RunResult result = game.run(c.args, asNobody);
    std::filesystem::permissions(game.dir.path(), std::filesystem::perms(0755));
    EXPECT_EQ(2, result.exitCode);
    EXPECT_TRUE(result.output.ends_with(c.lastWords)) << tailOf(result.output);
    EXPECT_EQ(std::vector<std::string>{}, game.changedGameFiles());
    EXPECT_EQ(c.batchFile, game.dir.exists("GAME.BAT"));
  }
}

// After the renames only the intermediate files are left to erase; if that fails, the game is complete but
// the compile still ends with the I/O error, never with a success.
TEST(Failures, AnIntermediateFileThatCannotBeErasedIsReportedAfterTheGameIsComplete) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  testing_support::TempDir programDir;
  const std::filesystem::path program = programDir.path() / "zynforge";
  std::filesystem::copy_file(std::string(ZYN_BINARY_DIR) + "/zynforge", program);
  std::filesystem::permissions(programDir.path(), std::filesystem::perms(0755));
  // In a directory with the sticky bit, nobody may add files but not erase root's .DAT file.
  testing_support::TempDir dir;
  dir.write("ZYN.STD", testing_support::kStandardMessages);
  dir.write("GAME.DAT", kQuietDat);
  std::filesystem::permissions(dir.path(), std::filesystem::perms(01777));
  RunOptions asNobody;
  asNobody.unprivileged = true;
  asNobody.program = program.string();
  RunResult result = testing_support::runZynforgeWith({"GAME", "/O"}, dir.path().string(), asNobody);
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  EXPECT_EQ(2, result.exitCode);
  EXPECT_TRUE(result.output.ends_with(kSuccess + "I/O error: erase GAME.DAT: Operation not permitted\n"))
      << tailOf(result.output);
  for (const char* name : {"GAME.D$$", "GAME.DA1", "GAME.DA2", "GAME.DA3"})
    EXPECT_TRUE(dir.exists(name)) << name;
}

}  // namespace

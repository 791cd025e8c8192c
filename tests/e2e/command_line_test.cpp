// The front end's command line, through the real binary with piped standard input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>

#include "support/exec_zynforge.h"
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

// Every file of the directory by name, with its bytes.
std::map<std::string, std::string> filesOf(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.read(name);
  }
  return files;
}

std::vector<std::string> namesOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  return names;
}

// A standard stream that the compiler is started without is opened on /dev/null, so that no file of the
// game takes its number: the console's text would go into that file. The compile is the one a compile with
// every stream open makes.
TEST(CommandLine, AClosedStandardStreamTakesNoFileOfTheGame) {
  const std::string game = "ROOM [HALL]\nA quiet hall\nEND_ROOM\nMESSAGE [HELLO]\nHello.\nEND_MESSAGE\n";
  const std::string standard = "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n";
  testing_support::TempDir open;
  open.write("GAME.ZYN", game);
  open.write("ZYN.STD", standard);
  ASSERT_EQ(0, runZynforge({"GAME"}, open.path().string()).exitCode);
  for (const std::vector<int>& closed : std::vector<std::vector<int>>{{0}, {1}, {2}, {1, 2}, {0, 1, 2}}) {
    SCOPED_TRACE(testing::PrintToString(closed));
    testing_support::TempDir dir;
    dir.write("GAME.ZYN", game);
    dir.write("ZYN.STD", standard);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The streams left open read nothing and show nothing here.
      const int null = ::open("/dev/null", O_RDWR);
      for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
      close(null);
      for (int fd : closed) close(fd);
      testing_support::execZynforge(dir.path().string(), {"GAME"});
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    const auto want = filesOf(open);
    const auto made = filesOf(dir);
    ASSERT_EQ(namesOf(want), namesOf(made));
    for (const auto& [name, bytes] : want) EXPECT_TRUE(made.at(name) == bytes) << name;
  }
}

// A signal the caller chose to ignore (nohup ignores SIGHUP, a shell's background job SIGINT and SIGQUIT)
// stays ignored: sent while the compile waits at its first prompt, it does not end the compile.
TEST(CommandLine, ASignalTheCallerIgnoresStaysIgnored) {
  for (int ignored : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(ignored);
    testing_support::TempDir dir;
    dir.write("GAME.ZYN", "ROOM [HALL]\nA quiet hall\nEND_ROOM\n");
    dir.write("ZYN.STD", "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n");
    int in[2], out[2];
    ASSERT_EQ(0, pipe2(in, O_CLOEXEC));
    ASSERT_EQ(0, pipe2(out, O_CLOEXEC));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::signal(ignored, SIG_IGN);
      dup2(in[0], 0);
      dup2(out[1], 1);
      testing_support::execZynforge(dir.path().string(), {"GAME"});
    }
    close(in[0]);
    close(out[1]);
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output.find("Press any key") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_NE(std::string::npos, output.find("Press any key"));
    kill(pid, ignored);
    close(in[1]);  // every prompt goes on
    char buffer[4096];
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_TRUE(dir.exists("GAME.DA1"));
  }
}

}  // namespace

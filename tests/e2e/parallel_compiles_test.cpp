// Compiles of one game started at once (an editor's compile on save and a manual one, or make -j) run one
// after the other and leave exactly what a single compile leaves; compiles of different games in one
// folder run side by side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_lock.h"
#include "platform/staged_files.h"
#include "support/exec_zynforge.h"
#include "support/temp_dir.h"

namespace {

using testing_support::execZynforge;
using testing_support::TempDir;

const std::string kStandardMessages = "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n";

// A game big enough that compiles started together overlap.
std::string gameSource(const std::string& name) {
  std::string text = "TITLE\n" + name + "\nEND_TITLE\n";
  for (int i = 0; i < 200; ++i) {
    text += "ROOM [R" + std::to_string(i) + "]\nRoom " + std::to_string(i) + " of " + name + ".\nEND_ROOM\n";
    text += "MESSAGE [M" + std::to_string(i) + "]\nMessage " + std::to_string(i) + ".\nEND_MESSAGE\n";
    text += "COMMAND LOOK\nPRINTMESSAGE [M" + std::to_string(i) + "]\nEND_COMMAND\n";
  }
  return text;
}

// A compile running in the background, its standard input a pipe the test holds (closed: every prompt goes
// on) and its output a pipe the test reads.
struct Background {
  Background(const std::vector<std::string>& args, const std::string& directory, bool holdInput = false) {
    int in[2], out[2];
    // Closed on exec, so no other compile holds this one's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      execZynforge(directory, args);
    }
    close(in[0]);
    close(out[1]);
    input = in[1];
    if (!holdInput) closeInput();
    outputFd = out[0];
  }
  ~Background() {
    closeInput();
    if (outputFd >= 0) close(outputFd);
    if (pid > 0) {  // a test that failed early leaves no compile running
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  void closeInput() {
    if (input >= 0) close(input);
    input = -1;
  }
  void type(const std::string& keys) const {
    if (write(input, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
  }
  // Reads output until it holds the text; false at its end or after a time-out.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output.find(text) == std::string::npos) {
      pollfd p{outputFd, POLLIN, 0};
      if (std::chrono::steady_clock::now() > deadline || poll(&p, 1, 100) < 0) return false;
      if (p.revents == 0) continue;
      char buffer[4096];
      ssize_t n = read(outputFd, buffer, sizeof buffer);
      if (n <= 0) return false;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  int finish() {
    closeInput();
    waitFor("\x01never");  // reads the output to its end
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t pid = -1;
  int input = -1;
  int outputFd = -1;
  std::string output;
};

// The folder's files after the compiles, every one of them.
std::map<std::string, std::string> folderFiles(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    files[name] = dir.read(name);
  }
  return files;
}

const std::string kWaiting = "Waiting for another compile of GAME to end ...\n";

TEST(ParallelCompiles, CompilesOfOneGameAtOnceLeaveWhatASingleCompileLeaves) {
  TempDir single;
  single.write("ZYN.STD", kStandardMessages);
  single.write("GAME.ZYN", gameSource("GAME"));
  ASSERT_EQ(0, Background({"GAME"}, single.path().string()).finish());
  const auto expected = folderFiles(single);
  ASSERT_EQ(1u, expected.count("GAME.DA6"));

  for (int compiles : {4, 8}) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::to_string(compiles) + " compiles, round " + std::to_string(round));
      TempDir dir;
      dir.write("ZYN.STD", kStandardMessages);
      dir.write("GAME.ZYN", gameSource("GAME"));
      std::vector<std::unique_ptr<Background>> running;
      for (int i = 0; i < compiles; ++i) {
        running.push_back(
            std::make_unique<Background>(std::vector<std::string>{"GAME"}, dir.path().string()));
      }
      for (auto& compile : running) {
        EXPECT_EQ(0, compile->finish()) << compile->output;
        EXPECT_EQ(compile->output.find(kWaiting), compile->output.rfind(kWaiting));  // said once at most
        EXPECT_NE(std::string::npos, compile->output.find("Successful Compile"));
      }
      EXPECT_EQ(expected, folderFiles(dir));
    }
  }
}

TEST(ParallelCompiles, TheSecondCompileOfAGameWaitsAndSaysSoOnceWhileOtherGamesRun) {
  TempDir dir;
  dir.write("ZYN.STD", kStandardMessages);
  // The first compile stops at a warning of pass 3 and holds its lock there.
  dir.write("GAME.ZYN", "ROOM [HALL]\nA hall and [NOWHERE].\nEND_ROOM\n");
  dir.write("OTHER.ZYN", gameSource("OTHER"));
  Background first({"GAME"}, dir.path().string(), /*holdInput=*/true);
  first.type("x");
  ASSERT_TRUE(first.waitFor("WARNING: Unknown [] - [NOWHERE]")) << first.output;

  // Another game in the same folder does not wait.
  Background other({"OTHER"}, dir.path().string());
  EXPECT_EQ(0, other.finish()) << other.output;
  EXPECT_EQ(std::string::npos, other.output.find("Waiting"));

  Background second({"game"}, dir.path().string());
  ASSERT_TRUE(second.waitFor(kWaiting)) << second.output;
  EXPECT_EQ(std::string::npos, second.output.find("Pass 1"));
  first.type("x");
  EXPECT_EQ(0, first.finish()) << first.output;
  EXPECT_EQ(0, second.finish()) << second.output;
  EXPECT_EQ(second.output.find(kWaiting), second.output.rfind(kWaiting));
  EXPECT_LT(second.output.find(kWaiting), second.output.find("Pass 1"));
  for (const auto& [name, bytes] : folderFiles(dir)) {
    EXPECT_FALSE(name.ends_with(platform::GameLock::kSuffix)) << name;
    EXPECT_FALSE(name.ends_with(platform::StagedFiles::kTemporarySuffix)) << name;
  }
}

}  // namespace

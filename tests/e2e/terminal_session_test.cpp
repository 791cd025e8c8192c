// The compiler with a person at a terminal: what the banner says, and what every signal that ends or
// stops it leaves behind, through a pseudo-terminal run the way a shell runs a job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/game_dir.h"
#include "platform/game_lock.h"
#include "support/pty_session.h"

namespace {

using testing_support::GameDir;
using testing_support::PtySession;

const std::string kPrompt = "Press any key to continue, <Esc> to quit";
const std::string kReturnPrompt = "-- Hit <RETURN> to continue --";
const std::string kNoKeyboard = "Started without a keyboard (input not a terminal), every prompt goes on.\n";

// A game that stops at a key prompt in each stage (an unknown label in pass 3, a room number the reference
// checks refuse) and then at the line prompt before the files are written.
const std::string kGame =
    "ROOM [HALL]\nA quiet hall\nEND_ROOM\nROOM [GARDEN]\nThe way back is [NOWHERE].\nEND_ROOM\n"
    "STARTING_ROOM 9\n";
const std::string kFirstStageWarning = "WARNING: Unknown [] - [NOWHERE]";
const std::string kSecondStageWarning = "WARNING: ROOMS have only been defined for 2 to 3";

std::vector<std::string> lockFiles(const GameDir& game) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(game.dir.path())) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(platform::GameLock::kSuffix)) found.push_back(name);
  }
  return found;
}

TEST(TerminalSession, TheBannerSaysWhatTheKeysDoOnlyToAPersonAtATerminal) {
  GameDir game;
  PtySession session({"GAME"}, game.dir.path().string());
  ASSERT_TRUE(session.waitFor(kPrompt));
  EXPECT_NE(std::string::npos,
            session.output.find("Before the files are written RETURN goes on; Ctrl-C stops at any time.\n"));
  EXPECT_EQ(std::string::npos, session.output.find(kNoKeyboard));
  ASSERT_TRUE(session.waitForKeyMode(true));
  session.type("\x1b");
  EXPECT_EQ("exit 1", session.waitEnd());

  auto piped = game.run({"GAME"});
  EXPECT_NE(std::string::npos, piped.output.find(kNoKeyboard));
}

TEST(TerminalSession, EverySignalThatEndsTheCompileRestoresTheTerminalAndLeavesNoTemporaryFile) {
  struct Place {
    std::string name;
    std::string keys;  // typed one by one, each at its key prompt
    std::string waitFor;
    bool keyPrompt;
  };
  struct Signal {
    std::string name;
    int number;
    std::string typed;  // empty: sent with kill
  };
  for (const Place& place :
       std::vector<Place>{{"a key prompt of the first stage", "x", kFirstStageWarning, true},
                          {"a key prompt of the second stage", "xx", kSecondStageWarning, true},
                          {"the line prompt", "xxxx", kReturnPrompt, false}}) {
    for (const Signal& signal : std::vector<Signal>{{"Ctrl-C", SIGINT, "\x03"},
                                                    {"Ctrl-\\", SIGQUIT, "\x1c"},
                                                    {"SIGTERM", SIGTERM, ""},
                                                    {"SIGHUP", SIGHUP, ""}}) {
      SCOPED_TRACE(signal.name + " at " + place.name);
      GameDir game;
      game.write({{"GAME.ZYN", kGame}});
      PtySession session({"GAME"}, game.dir.path().string());
      for (char key : place.keys) {
        ASSERT_TRUE(session.waitFor(kPrompt)) << session.output;
        ASSERT_TRUE(session.waitForKeyMode(true));
        session.type(std::string(1, key));
      }
      ASSERT_TRUE(session.waitFor(place.waitFor)) << session.output;
      if (place.keyPrompt) {
        ASSERT_TRUE(session.waitFor(kPrompt));
        ASSERT_TRUE(session.waitForKeyMode(true));
      } else {
        EXPECT_TRUE(session.inLineMode());
      }
      EXPECT_FALSE(game.temporaryFiles().empty());  // there is something to remove
      if (signal.typed.empty()) {
        session.signal(signal.number);
      } else {
        session.type(signal.typed);
      }
      EXPECT_EQ("signal " + std::to_string(signal.number), session.waitEnd());
      EXPECT_TRUE(session.inLineMode());
      game.expectNothingLost(1);
      EXPECT_EQ(std::vector<std::string>{}, lockFiles(game));
    }
  }
}

// The temporary files of a game whose folder has a path longer than most are removed by a signal too.
TEST(TerminalSession, ASignalRemovesTheTemporaryFilesOfAGameInADeepFolder) {
  GameDir game;
  std::string folder;
  for (char c = 'a'; c < 'g'; ++c) folder += std::string(50, c) + "/";
  game.dir.write(folder + "ZYN.STD", game.dir.read("ZYN.STD"));
  game.dir.write(folder + "GAME.ZYN", kGame);
  const std::filesystem::path deep = game.dir.path() / folder;
  ASSERT_GT(deep.string().size(), 300u);
  auto temporaryFiles = [&deep] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(deep)) {
      std::string name = entry.path().filename().string();
      if (name.ends_with(platform::StagedFiles::kTemporarySuffix)) found.push_back(name);
    }
    return found;
  };
  PtySession session({"GAME"}, deep.string());
  ASSERT_TRUE(session.waitFor(kPrompt)) << session.output;  // the banner's
  ASSERT_TRUE(session.waitForKeyMode(true));
  session.type("x");
  ASSERT_TRUE(session.waitFor(kFirstStageWarning)) << session.output;
  ASSERT_TRUE(session.waitFor(kPrompt));
  ASSERT_TRUE(session.waitForKeyMode(true));
  EXPECT_FALSE(temporaryFiles().empty());  // there is something to remove
  session.signal(SIGTERM);
  EXPECT_EQ("signal " + std::to_string(SIGTERM), session.waitEnd());
  EXPECT_EQ(std::vector<std::string>{}, temporaryFiles());
}

TEST(TerminalSession, AfterCtrlZAndFgTheKeyPromptStillTakesOneKeyWithoutEcho) {
  GameDir game;
  game.write({{"GAME.ZYN", kGame}});
  PtySession session({"GAME"}, game.dir.path().string());
  ASSERT_TRUE(session.waitFor(kPrompt));
  ASSERT_TRUE(session.waitForKeyMode(true));
  session.type("\x1a");
  ASSERT_TRUE(session.waitStopped());
  EXPECT_TRUE(session.inLineMode());  // the shell gets its terminal back as it was
  session.foreground();
  ASSERT_TRUE(session.waitForKeyMode(true));
  session.type("x");  // one key, no RETURN
  ASSERT_TRUE(session.waitFor(kFirstStageWarning)) << session.output;
  ASSERT_TRUE(session.waitFor(kPrompt));
  ASSERT_TRUE(session.waitForKeyMode(true));
  // Stopped and continued once more at a warning: the Esc typed afterwards answers this warning, so no
  // stray key from before can have answered it unseen.
  session.type("\x1a");
  ASSERT_TRUE(session.waitStopped());
  session.foreground();
  ASSERT_TRUE(session.waitForKeyMode(true));
  session.type("\x1b");
  EXPECT_EQ("exit 1", session.waitEnd());
  EXPECT_TRUE(session.output.ends_with(kFirstStageWarning.substr(9) + "\nFile: GAME.ZYN\nLine number: 5\n" +
                                       "The way back is [NOWHERE].\n" + kPrompt + "\n"))
      << testing::PrintToString(session.output);
  EXPECT_TRUE(session.inLineMode());
  game.expectNothingLost(1);
}

}  // namespace

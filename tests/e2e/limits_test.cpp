// The limits of the game format through the binary: numbers past 32767, the 901st command, a full data pool
// and every number check that can fail. None of them may crash the compiler or write past a table; each
// gives its report, and only the stops leave the previous game as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game_dir.h"
#include "platform/le_reader.h"

namespace {

using testing_support::GameDir;
using testing_support::kQuietDat;
using testing_support::kSuccess;
using testing_support::RunOptions;
using testing_support::RunResult;

const std::string kPrompt = "Press any key to continue, <Esc> to quit";

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Line n (from 1) of a text file with CR LF line ends.
std::string lineOf(const std::string& text, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

std::int16_t cellOf(const std::string& pool, int cell) {
  platform::LeReader reader(std::string_view(pool).substr(2 * static_cast<std::size_t>(cell - 1), 2));
  return reader.i16();
}

// True when the pieces appear in the text in this order.
bool inOrder(const std::string& text, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    at = text.find(piece, at);
    if (at == std::string::npos) return false;
    at += piece.size();
  }
  return true;
}

TEST(Limits, NumbersPast32767ReadAs32767) {
  GameDir game;
  game.write({{"GAME.ZYN",
               "#DEFINE [BIG] 70000\n"
               "ROOM [HALL]\nA quiet hall\nEND_ROOM\n"
               "MAXIMUM_SCORE [BIG]\n"
               "STARTING_TIME 123456789012345\n"
               "COMMAND LOOK\nSETVARIABLETO 99999 [BIG]\nEND_COMMAND\n"}});
  RunResult result = game.run({"GAME"});
  ASSERT_EQ(0, result.exitCode) << result.output;
  const std::string settings = game.dir.read("GAME.DA1");
  EXPECT_EQ("32767", lineOf(settings, 11));  // maximumScore
  EXPECT_EQ("32767", lineOf(settings, 8));   // startingTime
  const std::string pool = game.dir.read("GAME.DA6");
  ASSERT_EQ(40000u, pool.size());
  EXPECT_EQ(207, cellOf(pool, 2));
  EXPECT_EQ(32767, cellOf(pool, 3));
  EXPECT_EQ(32767, cellOf(pool, 4));
}

TEST(Limits, TheNineHundredAndFirstCommandStopsTheCompile) {
  const std::string nineHundred = repeated("COMMAND LOOK\r\nEND_\r\n", 900);
  for (const std::string& extra :
       {std::string("COMMAND WAIT\r\nEND_\r\n"), std::string("REDIRECTTO WAIT\r\n")}) {
    SCOPED_TRACE(extra);
    GameDir game;
    // A REDIRECTTO line inside the 900th command makes the 901st record as well.
    std::string commands = extra.starts_with("REDIRECTTO")
                               ? nineHundred.substr(0, nineHundred.size() - 6) + extra + "END_\r\n"
                               : nineHundred + extra;
    game.write({{"GAME.DAT", kQuietDat}, {"GAME.CMD", commands + "END OF FILE\r\n"}});
    RunResult result = game.run({"GAME", "/O"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_TRUE(result.output.ends_with("Too many commands!  Processing halted\n"));
    game.expectNothingLost(result.exitCode);
  }
}

TEST(Limits, AFullDataPoolRefusesEveryLaterCommandAndTheCompileGoesOn) {
  GameDir game;
  // The first command's 6666 tokens of three cells fill cells 2 to 19999, so no later list has room to start.
  game.write({{"GAME.DAT", kQuietDat},
              {"GAME.CMD", "COMMAND LOOK\r\n" + repeated("SETVARIABLETO 1 2\r\n", 6666) +
                               "END_\r\n"
                               "COMMAND WAIT\r\nBLANKLINE\r\nEND_\r\n"
                               "COMMAND SCORE\r\nEND_\r\n"
                               "COMMAND DROP\r\nREDIRECTTO LOOK\r\nEND_\r\n"}});
  RunResult result = game.run({"GAME", "/O"});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_TRUE(
      inOrder(result.output, {"For Command # 2  WAIT ANY ANY\nMaximum DATA size exceeded\n" + kPrompt,
                              "For Command # 2  SCORE ANY ANY\nMaximum DATA size exceeded\n" + kPrompt,
                              "For Command # 2  DROP ANY ANY\nMaximum DATA size exceeded\n" + kPrompt,
                              "Number of MetaCommands = 1\n", kSuccess}))
      << result.output.substr(result.output.size() - 2000);
  EXPECT_EQ("1", lineOf(game.dir.read("GAME.DA1"), 16));  // commandCount
  EXPECT_EQ(68u, game.dir.read("GAME.DA5").size());
  game.expectNothingLost(result.exitCode);
}

TEST(Limits, EveryNumberCheckThatCanFailWarnsAndTheCompileGoesOn) {
  GameDir game;
  game.write({{"GAME.MSG", "MESSAGE 801\r\nToo far.\r\nEND_MESSAGE\r\n"},
              {"GAME.DAT",
               "ROOM 2\r\nHall\r\nNORTH 3\r\nEND_ROOM\r\n"
               "NOUN 300\r\nLAMP\r\nBRASS\r\nA lamp.\r\nLOCATION 700\r\nKEY 5\r\nEND_NOUN\r\n"
               "CREATURE 500\r\nTROLL\r\nUGLY\r\nA troll.\r\nLOCATION 900\r\nEND_CREATURE\r\n"
               "ROOM_DESCR 300\r\nx\r\nEND_\r\n"
               "NOUN_DESCR 200\r\nx\r\nEND_\r\n"
               "CREATURE_DESCR 700\r\nx\r\nEND_\r\n"
               "QUESTION 101 Why?\r\n"}});
  RunResult result = game.run({"GAME", "/O"});
  EXPECT_EQ(0, result.exitCode);
  auto failed = [](const std::string& context, const std::string& line, const std::string& warning) {
    // Appended rather than "literal" + temporary, which draws a false GCC 12 -Wrestrict when optimising.
    std::string text = "\n";
    if (!context.empty()) text += context + "\n";
    text += "  " + line + " <-- \n\rWARNING: " + warning + "\n" + kPrompt + "\r";
    return text;
  };
  EXPECT_TRUE(inOrder(
      result.output,
      {// While the files are read, against the capacities of the tables.
       failed("", "MESSAGE 801", "MESSAGES have only been defined for 1 to 800"),
       failed("NOUN 300", "LOCATION 700",
              "Locations must be 0, 1, 1000 or in a ROOM (2 to 299) or inside a NOUN (300 to 499)"),
       failed("NOUN 300", "KEY 5", "NOUNS have only been defined for 300 to 499"),
       failed("CREATURE 500", "LOCATION 900", "Valid locations have only been defined for 0 and 2 to 299"),
       failed("", "ROOM_DESCR 300", "ROOMS have only been defined for 2 to 299"),
       failed("", "NOUN_DESCR 200", "NOUNS have only been defined for 300 to 499"),
       failed("", "CREATURE_DESCR 700", "CREATURES have only been defined for 500 to 699"),
       failed("", "QUESTION 101 Why?", "QUESTIONS have only been defined for 1 to 100"),
       // After the .DAT file, against what the game defines.
       failed("ROOM 2", "NORTH 3", "Valid locations have only been defined for 0 and 2 to 2"),
       failed("NOUN 300", "LOCATION 700",
              "Locations must be 0, 1, 1000 or in a ROOM (2 to 2) or inside a NOUN (300 to 300)"),
       failed("NOUN 300", "KEY 5", "NOUNS have only been defined for 300 to 300"),
       failed("CREATURE 500", "LOCATION 900", "Valid locations have only been defined for 0 and 2 to 2"),
       kSuccess}))
      << result.output;
  game.expectNothingLost(result.exitCode);
}

}  // namespace

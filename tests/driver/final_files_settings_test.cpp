/*
 * Builds a game's tables in memory, asks for the text of its settings file and compares it line by
 * line. A value in that text is known only by its line number, so one line too many or too few
 * shifts whatever follows. The tests therefore fix values at the ends of the sections, the total
 * line count and the decimal form of numbers. A test fills its FinalGame first and calls inputs()
 * last, when the tables are complete.
 */
#include "driver/final_files_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "driver/final_game_fixture.h"

namespace driver {
namespace {

// The lines of the file, checking that each ends with CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    EXPECT_NE(std::string::npos, end) << "the last line has no CR LF";
    // Taking the rest as the last line lets the loop end: start then passes the end of the text.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The search above stops only at CR LF, so a bare LF would stay hidden inside a line.
    EXPECT_EQ(std::string::npos, line.find('\n')) << "a line end without CR near line " << lines.size() + 1;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

TEST(SettingsFile, EverySectionInItsPlace) {
  testing_support::FinalGame game;
  world::WorldTables& w = *game.world;
  // Both switches are set against their starting values, TRUE and FALSE, so lines that merely held
  // the defaults would not pass.
  w.settings.debugEnabled = false;
  w.settings.freezeEnabled = true;
  w.settings.startingRoom = 3;
  w.settings.scoreOption = 1;
  w.settings.statusOption = 2;
  w.settings.maximumScore = 250;
  // The three maxima are the highest numbers in use: rooms run from 2 to 3, nouns from 300 to 301,
  // and 500 is the one creature.
  w.maxRoom = 3;
  w.maxNoun = 301;
  w.maxCreature = 500;
  w.globalNounCount = 2;
  w.nounsAtLocation1 = 4;
  w.nounsAtLocation1000 = 1;
  w.introRef = {1, 2};
  w.flagNounNames[1] = "ROPE";
  w.flagNounNames[31] = "KNOT";
  w.globalNounNames[1] = "SKY";
  w.globalNounNames[2] = "GROUND";
  w.questionRefs[1] = {10, 3};
  w.answerRefs[1] = {13, 1};
  w.answerRefs[100] = {40, 2};
  w.verbSynonyms[1] = " GO WALK * ";
  // These tables begin at the first number of their kind, so room n is at n - 2, noun n at n - 300
  // and creature n at n - 500.
  w.roomDescrRefs[0] = {5, 1};      // room 2
  w.roomSpecialRefs[1] = {6, 2};    // room 3
  w.nounDescrRefs[0] = {7, 1};      // noun 300
  w.nounPlayRefs[1] = {8, 3};       // noun 301
  w.creatureDescrRefs[0] = {9, 1};  // creature 500
  w.creatureAskRefs[0] = {11, 2};
  game.text->standardMessageRefs[1] = {1, 2};
  game.text->standardMessageRefs[185] = {300, 1};
  game.text->messageRefs[1] = {400, 4};
  game.text->messageRefs[800] = {900, 1};
  // Records are numbered from 1, so verb 33, in records 3 and 9, gets the range 3 to 9 although
  // other verbs lie between. Verb 0 has no record and gets 910 and -1, a first above its last.
  // Record 6 counts among the nine commands, but its verb 2033 lies past 699, the last verb with
  // range lines.
  game.haveCommandFile({7, 7, 33, 7, 699, 2033, 7, 7, 33});
  game.counts.pictures = 2;
  game.counts.pix = 3;
  game.counts.sounds = 1;
  game.counts.fonts = 1;
  game.lists.pictureFiles[1] = "TITLE";
  game.lists.pictureFiles[2] = "MAP";
  // Word 2 stays unset though the count is 3: its line must still be written, as NONE, or the
  // lines after it would move up.
  game.lists.pixWords[1] = "CAVE";
  game.lists.pixWords[3] = "LAKE";
  game.lists.pixFiles[1] = "CAVEPIC";
  game.lists.pixFiles[3] = "LAKEPIC";
  game.lists.soundFiles[1] = "DRIP";
  game.lists.fontFiles[1] = "GOTHIC";
  game.lists.stringValues[1] = "PLUGH";

  std::vector<std::string> lines = linesOf(std::string(settingsFileText(game.inputs()).view()));
  // 2,576 + 2 global nouns + 1,400 verb range lines + 6 x 2 rooms + 12 x 2 nouns + 6 x 1 creature
  // + 2 pictures + 2 x 3 PIX + 1 sound + 1 font.
  ASSERT_EQ(4030u, lines.size());
  struct Case {
    int line;
    std::string_view want;
    std::string_view what;
  };
  // Many line numbers follow from a step: question n starts at 56 + 4(n - 1), its answer two lines
  // later, verb v at 457 + 2v and message n at 2350 + 2(n - 1), which puts message 800 at 2350 +
  // 1598 = 3948. They hold for two global nouns and a command file; a third global noun would move
  // the questions and what follows down by one line.
  const Case cases[] = {
      {1, "FALSE", "debugEnabled"},
      {2, "TRUE", "freezeEnabled"},
      {3, "3", "startingRoom"},
      {4, "3000", "treasureRoom"},
      {5, "2", "resurrectionRoom"},
      {6, "1", "scoreOption"},
      {7, "2", "statusOption"},
      {8, "1200", "startingTime"},
      {9, "5", "deltaTime"},
      {10, "3", "maxLives"},
      {11, "250", "maximumScore"},
      {12, "3", "maxRoom"},
      {13, "301", "maxNoun"},
      {14, "500", "maxCreature"},
      {15, "2", "globalNounCount"},
      {16, "9", "commandCount"},
      {17, "4", "nounsAtLocation1"},
      {18, "1", "nounsAtLocation1000"},
      {19, "1", "introRef start"},
      {20, "2", "introRef count"},
      {21, "NONE", "flag noun 0"},
      {22, "ROPE", "flag noun 1"},
      {37, "NONE", "flag noun 16"},
      {52, "KNOT", "flag noun 31"},
      {53, "NONE", "flag noun 32"},
      {54, "SKY", "global noun 1"},
      {55, "GROUND", "global noun 2"},
      {56, "10", "question 1 start"},
      {57, "3", "question 1 count"},
      {58, "13", "answer 1 start"},
      {59, "1", "answer 1 count"},
      {452, "-1", "question 100 start"},
      {453, "0", "question 100 count"},
      {454, "40", "answer 100 start"},
      {455, "2", "answer 100 count"},
      {456, "TRUE", "command file present"},
      {457, "910", "first command of verb 0"},
      {458, "-1", "last command of verb 0"},
      {523, "3", "first command of verb 33"},
      {524, "9", "last command of verb 33"},
      {1855, "5", "first command of verb 699"},
      {1856, "5", "last command of verb 699"},
      {1857, "none", "verb synonyms 0"},
      {1858, " GO WALK * ", "verb synonyms 1"},
      {1979, "none", "verb synonyms 122"},
      {1980, "1", "standard message 1 start"},
      {1981, "2", "standard message 1 count"},
      {2348, "300", "standard message 185 start"},
      {2349, "1", "standard message 185 count"},
      {2350, "400", "message 1 start"},
      {2351, "4", "message 1 count"},
      {3948, "900", "message 800 start"},
      {3949, "1", "message 800 count"},
      {3950, "5", "room 2 description start"},
      {3951, "1", "room 2 description count"},
      {3952, "-1", "room 2 help start"},
      {3960, "6", "room 3 special start"},
      {3961, "2", "room 3 special count"},
      {3962, "7", "noun 300 description start"},
      {3964, "-1", "noun 300 push start"},
      {3984, "8", "noun 301 play start"},
      {3985, "3", "noun 301 play count"},
      {3986, "9", "creature 500 description start"},
      {3990, "11", "creature 500 ask start"},
      {3991, "2", "creature 500 ask count"},
      {3992, "2", "picture count"},
      {3993, "3", "PIX count"},
      {3994, "1", "sound count"},
      {3995, "1", "font count"},
      {3996, "TITLE", "picture 1"},
      {3997, "MAP", "picture 2"},
      {3998, "CAVE", "PIX word 1"},
      {3999, "NONE", "PIX word 2"},
      {4000, "LAKE", "PIX word 3"},
      {4001, "CAVEPIC", "PIX file 1"},
      {4003, "LAKEPIC", "PIX file 3"},
      {4004, "DRIP", "sound 1"},
      {4005, "GOTHIC", "font 1"},
      {4006, "PLUGH", "string 1"},
      {4030, "NONE", "string 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.want, lines[static_cast<std::size_t>(c.line - 1)]) << "line " << c.line;
  }
}

// The numbers of the file are written from a table of digit pairs where they are short: every length of
// number, negative ones among them, must read as its decimal text.
TEST(SettingsFile, NumbersOfEveryLengthAreTheirDecimalText) {
  // The positive values lie on both sides of each change in length; 909 and 1000 also need their
  // inner zeros, and -32768 has no positive counterpart in 16 bits.
  for (std::int16_t value : {0,    1,     9,     10, 42, 99, 100, 101,  909,   999,    1000,  1234,
                             9999, 10000, 32767, -1, -2, -9, -10, -999, -9999, -10000, -32768}) {
    SCOPED_TRACE(value);
    testing_support::FinalGame game;
    game.world->settings.startingRoom = value;
    game.world->maxRoom = 0;
    const std::vector<std::string> lines = linesOf(std::string(settingsFileText(game.inputs()).view()));
    ASSERT_LT(2u, lines.size());
    EXPECT_EQ(std::to_string(value), lines[2]);  // after the two truth lines
  }
}

TEST(SettingsFile, WithoutCommandFileTheVerbRangesAreOneLine) {
  testing_support::FinalGame game;
  std::vector<std::string> lines = linesOf(std::string(settingsFileText(game.inputs()).view()));
  // The sum is 20 opening values, 33 flag nouns, 400 lines of questions and answers, 1 for the
  // absent command file, 123 verb synonyms, 370 for standard messages, 1,600 for messages, 4
  // counts and 25 strings.
  ASSERT_EQ(2576u, lines.size());
  EXPECT_EQ("TRUE", lines[0]);   // debugEnabled
  EXPECT_EQ("FALSE", lines[1]);  // freezeEnabled
  EXPECT_EQ("0", lines[15]);     // commandCount
  EXPECT_EQ("0", lines[18]);     // introRef start: 0, not -1
  EXPECT_EQ("0", lines[19]);     // introRef count
  EXPECT_EQ("FALSE", lines[453]);
  EXPECT_EQ("none", lines[454]);  // verb synonyms 0 follow at once
}

TEST(SettingsFile, LineCountFollowsTheWorldSize) {
  struct Case {
    const char* name;
    std::int16_t maxRoom, maxNoun, maxCreature, globalNouns;
    bool commandFile;
    std::int16_t pictures, pix, sounds, fonts;
    std::size_t want;
  };
  // A maximum of 0 lies below the first room, noun and creature, and must add no lines rather than
  // a negative number of them. Rooms to 12 are 11 rooms of 6 lines: 2,576 + 66 = 2,642.
  const Case cases[] = {
      {"empty world with commands", 0, 0, 0, 0, true, 0, 0, 0, 0, 3976},
      {"rooms to 12", 12, 0, 0, 0, false, 0, 0, 0, 0, 2642},
      // 2,576 + 100 + 1,400 + 66 + 72 + 18 + 250 + 64 + 50 + 30
      {"every list full", 12, 305, 502, 100, true, 250, 32, 50, 30, 4626},
      {"every slot", 299, 499, 699, 0, false, 0, 0, 0, 0, 2576 + 6 * 298 + 12 * 200 + 6 * 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::FinalGame game;
    game.world->maxRoom = c.maxRoom;
    game.world->maxNoun = c.maxNoun;
    game.world->maxCreature = c.maxCreature;
    game.world->globalNounCount = c.globalNouns;
    // A present file without commands still gets its 1,400 range lines, two for each verb from 0
    // to 699.
    if (c.commandFile) game.haveCommandFile({});
    game.counts.pictures = c.pictures;
    game.counts.pix = c.pix;
    game.counts.sounds = c.sounds;
    game.counts.fonts = c.fonts;
    EXPECT_EQ(c.want, linesOf(std::string(settingsFileText(game.inputs()).view())).size());
  }
}

}  // namespace
}  // namespace driver

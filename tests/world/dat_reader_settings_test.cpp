/*
 * Checks everything in a DAT file that is not a room, noun or creature block: description texts,
 * questions and answers, flag and global nouns, the intro, verb synonyms and single-line settings.
 * Texts go to a separate text file as numbered records, and the tables keep a start record and a
 * count for each. The expected start numbers therefore depend on the order of the input lines, so
 * adding a text in the middle of a test shifts the ones after it.
 */
#include <gtest/gtest.h>

#include "world/dat_fixture.h"

namespace world {
namespace {

using testing_support::DatFixture;

// Joined with + to literals below, which needs a std::string on one side.
const std::string kPrompt = "Press any key to continue, <Esc> to quit\r";

TEST(DatReaderSettings, EachDescriptionKeywordFillsItsTable) {
  struct Case {
    std::string_view header;
    const TextRef* ref;
  };
  DatFixture f;
  // A bare END_ closes a block as well as the full end line does. The numbers are chosen so that
  // the table index can be worked out: nouns count from 300, creatures from 500 and rooms from 2,
  // so CREATURE_DESCR 699 is entry 199 and room_descr 299 is entry 297.
  f.read({"TEXT 301",           "text",     "END_TEXT", "HELP 2",         "help", "END_HELP",
          "TALK_DESCR 500",     "talk",     "END_",     "ASK_DESCR 501",  "ask",  "END_",
          "PLAY_DESCR 302",     "play",     "END_",     "PUSH_DESCR 303", "push", "END_",
          "PULL_DESCR 304",     "pull",     "END_",     "TURN_DESCR 305", "turn", "END_",
          "CREATURE_DESCR 699", "creature", "END_",     "room_descr 299", "room", "END_",
          "SPECIAL 3",          "special",  "END_",     "NOUN_DESCR 499", "noun", "END_NOUN_DESCR"});
  const WorldTables& w = f.world;
  int record = 0;
  // Rows must stay in the order of the blocks above, because record goes up by one per row and is
  // compared with the start number. The element type is deduced from the first row, which is why
  // only that one names Case.
  for (const auto& c : {Case{"text", &w.nounTextRefs[1]},
                        {"help", &w.roomHelpRefs[0]},
                        {"talk", &w.creatureTalkRefs[0]},
                        {"ask", &w.creatureAskRefs[1]},
                        {"play", &w.nounPlayRefs[2]},
                        {"push", &w.nounPushRefs[3]},
                        {"pull", &w.nounPullRefs[4]},
                        {"turn", &w.nounTurnRefs[5]},
                        {"creature", &w.creatureDescrRefs[199]},
                        {"room", &w.roomDescrRefs[297]},
                        {"special", &w.roomSpecialRefs[1]},
                        {"noun", &w.nounDescrRefs[199]}}) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(record, c.ref->start);
    EXPECT_EQ(1, c.ref->count);
    EXPECT_EQ(c.header, f.storedLine(static_cast<std::size_t>(record)));
    ++record;
  }
  EXPECT_EQ(0, w.maxRoom + w.maxNoun + w.maxCreature);  // descriptions define nothing
  EXPECT_EQ("\n", f.messages());
}

TEST(DatReaderSettings, DescriptionsGivenAgainEmptyOrWithoutEntry) {
  DatFixture f;
  // The refused HELP 300 and the ROOM_DESCR without a number store no text, but their lines are
  // still passed over up to the end line. That is why kept lands in record 3, straight after the
  // two lines of the second NOUN_DESCR.
  f.read({"NOUN_DESCR 301", "first", "END_NOUN_DESCR", "HELP 2", "END_HELP", "NOUN_DESCR 301", "second",
          "; a text line", "END_NOUN_DESCR", "HELP 300", "lost", "END_HELP", "ROOM_DESCR", "lost too", "END_",
          "ROOM_DESCR 4", "kept", "END_"});
  EXPECT_EQ(1, f.world.nounDescrRefs[1].start);  // the second block replaces the first
  EXPECT_EQ(2, f.world.nounDescrRefs[1].count);
  EXPECT_EQ(1, f.world.roomHelpRefs[0].start);  // present but empty: no text
  EXPECT_EQ(0, f.world.roomHelpRefs[0].count);
  EXPECT_EQ(3, f.world.roomDescrRefs[2].start);
  EXPECT_EQ("second", f.storedLine(1));
  EXPECT_EQ("; a text line", f.storedLine(2));
  EXPECT_EQ("kept", f.storedLine(3));
  // These warnings show only the offending line after two blanks, with no block header above it,
  // since the line is itself the header.
  EXPECT_EQ("\n  HELP 300 <-- \n\rWARNING: ROOMS have only been defined for 2 to 299\n" + kPrompt +
                "\n  ROOM_DESCR <-- \n\rWARNING: ROOMS have only been defined for 2 to 299\n" + kPrompt +
                "\n",
            f.messages());
}

TEST(DatReaderSettings, QuestionsAndAnswers) {
  DatFixture f;
  // Records are given out in reading order: the first question 7 takes 0, its answer 1, the second
  // question 7 takes 2 and the answer for entry 0 takes 3. QUESTION 150 is refused and takes none.
  f.read({"QUESTION 7 Who are you?", "ANSWER 7 nobody", "QUESTION 7 Where are you?", "QUESTION 150 Lost?",
          "answer 0 zero"});
  EXPECT_EQ(2, f.world.questionRefs[7].start);
  EXPECT_EQ(1, f.world.questionRefs[7].count);
  EXPECT_EQ(1, f.world.answerRefs[7].start);
  EXPECT_EQ(3, f.world.answerRefs[0].start);  // entry 0 exists, though the check refuses it
  // The raw bytes are compared first, then the readable lines. Counting from 1 with the leading
  // blank included, W at position 2 becomes Y and the question mark at 13 becomes L. The 13
  // characters and 66 blanks make a record text of 79.
  std::string file = f.textFileBytes();
  ASSERT_EQ(5u, testing_support::recordCount(file));  // four lines and the trailer
  // ' WHO ARE YOU?' scrambled by hand: each character but the blanks moved on by its position.
  EXPECT_EQ(" YKS GYM cZaL" + std::string(66, ' '), testing_support::recordText(file, 0));
  EXPECT_EQ(" WHO ARE YOU?", f.storedLine(0));
  EXPECT_EQ(" NOBODY", f.storedLine(1));
  EXPECT_EQ(" WHERE ARE YOU?", f.storedLine(2));
  EXPECT_EQ(" ZERO", f.storedLine(3));
  EXPECT_EQ("\n  QUESTION 150 Lost? <-- \n\rWARNING: QUESTIONS have only been defined for 1 to 100\n" +
                kPrompt +
                "\n  answer 0 zero <-- \n\rWARNING: QUESTIONS have only been defined for 1 to 100\n" +
                kPrompt + "\n",
            f.messages());
}

TEST(DatReaderSettings, FlagNounsAndGlobalNouns) {
  DatFixture f;
  // Numbers from 16 on are stored one entry higher, so 16 goes to entry 17 and 30 to entry 31,
  // while entry 16 stays NONE. 31 is beyond the range and stores nothing. An indented END_ line
  // does not close this block, as the entries after it are still filled.
  f.read({"FLAG_NOUNS", "1 LAMP", " END_ is a line", "16 rope", "31 NOTHING", "0 NONE", "ROPE 3",
          "30   last one  ", "15 AVERYLONGFLAGNOUNNAME", "END_FLAG_NOUNS",  //
          "GLOBAL_NOUNS", "SKY", "ground floor", "***", " END_X", "END_GLOBAL_NOUNS"});
  const auto& flags = f.world.flagNounNames;
  EXPECT_EQ("LAMP", flags[1]);
  EXPECT_EQ("3", flags[3]);  // the rest after the first word, whatever that word was
  EXPECT_EQ("AVERYLONGFLAGNO", flags[15]);
  EXPECT_EQ("NONE", flags[16]);
  EXPECT_EQ("ROPE", flags[17]);
  EXPECT_EQ("LAST ONE", flags[31]);
  EXPECT_EQ("NONE", flags[0]);
  EXPECT_EQ("NONE", flags[32]);

  // Only the first word of a line is kept, and the indented END_X is not counted as a noun.
  EXPECT_EQ(3, f.world.globalNounCount);
  EXPECT_EQ("SKY", f.world.globalNounNames[1]);
  EXPECT_EQ("GROUND", f.world.globalNounNames[2]);
  EXPECT_EQ("", f.world.globalNounNames[3]);  // a line without a word counts
  EXPECT_EQ("NONE", f.world.globalNounNames[4]);
}

TEST(DatReaderSettings, OnlyAHundredGlobalNounsAreKept) {
  std::string dat = "GLOBAL_NOUNS\r\n";
  for (int i = 1; i <= 102; ++i) {
    dat += 'N';  // appended: a "literal" + temporary sum draws a false GCC 12 -Wrestrict when optimising
    dat += std::to_string(i) + "\r\n";
  }
  dat += "END_GLOBAL_NOUNS\r\nNO_DEBUG\r\n";
  DatFixture f;
  f.readBytes(dat);
  EXPECT_EQ(100, f.world.globalNounCount);
  EXPECT_EQ("N100", f.world.globalNounNames[100]);
  EXPECT_FALSE(f.world.settings.debugEnabled);  // the block still ends at its end line
}

TEST(DatReaderSettings, IntroBlocks) {
  DatFixture f;
  f.read({"NO_DEBUG"});
  EXPECT_EQ(0, f.world.introRef.start);
  EXPECT_EQ(0, f.world.introRef.count);

  DatFixture g;
  // INTRO and INTRODUCTION both open the block, and a bare END_ closes it.
  g.read({"INTRO", "Once upon a time", "END_INTRO", "INTRODUCTION", "  Long ago,", "far away.", "END_"});
  EXPECT_EQ(1, g.world.introRef.start);  // the second block replaces the first
  EXPECT_EQ(2, g.world.introRef.count);
  EXPECT_EQ("  Long ago,", g.storedLine(1));
}

TEST(DatReaderSettings, VerbSynonymBlocks) {
  DatFixture f;
  // Only XYZZY is reported as an invalid verb; the ANY and VERB lines are ignored without that
  // error, though all three are listed as ignored. VERB and SYNONYMS fill the same table, so the
  // second block can overwrite GET.
  f.read({"VERB", "GET TAKE GRAB", "xyzzy foo", "ANY ALL", "VERB WORD", "EXAMINE X", "END_VERB",  //
          "SYNONYMS", "get snatch", "subroutine15 go", "END_SYNONYMS"});
  EXPECT_EQ("  SNATCH  * ", f.world.verbSynonyms[33]);  // a later line replaces the earlier
  EXPECT_EQ("  X  * ", f.world.verbSynonyms[20]);
  EXPECT_EQ("  GO  * ", f.world.verbSynonyms[122]);
  EXPECT_EQ("none", f.world.verbSynonyms[0]);
  EXPECT_EQ(
      "ERROR: \"XYZZY\" is not a valid verb!\n >>> Ignored: \"XYZZY FOO\"\n >>> Ignored: \"ANY ALL\"\n"
      " >>> Ignored: \"VERB WORD\"\n\n",
      f.messages());

  // A fresh fixture, because in the first one the longer GET line has been replaced. It also
  // covers the heading VERBS.
  DatFixture g;
  g.read({"VERBS", "GET TAKE GRAB", "END_"});
  EXPECT_EQ("  TAKE GRAB  * ", g.world.verbSynonyms[33]);
}

TEST(DatReaderSettings, GlobalSettings) {
  DatFixture f;
  // MAX_LIVES is given twice, and the later 6 wins.
  f.read({"MAX_LIVES 5", "SCORE_OPTION 1", "STATUS_OPTION 2", "STARTING_TIME 900", "DELTA_TIME 15",
          "TREASURE_ROOM 7", "MAXIMUM_SCORE 250", "STARTING_ROOM 10", "RESURRECTION_ROOM 2", "FREEZE",
          "NO_DEBUG", "MAX_LIVES 6"});
  const GlobalSettings& s = f.world.settings;
  EXPECT_EQ(6, s.maxLives);
  EXPECT_EQ(1, s.scoreOption);
  EXPECT_EQ(2, s.statusOption);
  EXPECT_EQ(900, s.startingTime);
  EXPECT_EQ(15, s.deltaTime);
  EXPECT_EQ(7, s.treasureRoom);
  EXPECT_EQ(250, s.maximumScore);
  EXPECT_EQ(10, s.startingRoom);
  EXPECT_EQ(10, s.resurrectionRoom);  // an explicit 2 looks like none
  EXPECT_TRUE(s.freezeEnabled);
  EXPECT_FALSE(s.debugEnabled);

  DatFixture g;
  // RESURRECTION_RO is the full keyword cut to 15 characters, so it works too, and its 5 is kept
  // although STARTING_ROOM comes later. A missing number reads as 0, and the sign of -4 is
  // dropped.
  g.read({"RESURRECTION_RO 5", "STARTING_ROOM 10", "SCORE_OPTION", "STATUS_OPTION -4"});
  EXPECT_EQ(5, g.world.settings.resurrectionRoom);
  EXPECT_EQ(0, g.world.settings.scoreOption);
  EXPECT_EQ(4, g.world.settings.statusOption);
}

}  // namespace
}  // namespace world

/*
 * Each test writes one or two NOUN blocks as the lines of a .DAT file, has a fresh DatFixture read
 * them, and then looks at the noun's record in the world tables and at what reached the console.
 * Nothing is shared between fixtures, so a value that a block does not set shows the table's own
 * default. The record's fields mean something only after read has run. The console text is
 * compared as well, because a line the reader objects to shows up there and not in the exit code,
 * which these tests do not look at.
 */
#include <gtest/gtest.h>

#include "world/dat_fixture.h"

namespace world {
namespace {

using testing_support::DatFixture;

// The prompt ends in a bare CR. The LF after it in the expected texts belongs to whatever is
// printed next.
const std::string kPrompt = "Press any key to continue, <Esc> to quit\r";

TEST(DatReaderNouns, TheLampOfTheExample) {
  DatFixture f;
  // The three lines after the header are taken by place, not by keyword: name, adjective, short
  // description. The keywords start after them, so a noun without an adjective still needs an
  // empty line there, as later tests have it.
  f.read({"NOUN 301", "lamp", "brass", "A shiny brass lamp.", "LOCATION 5", "WEIGHT 3", "ON", "END_NOUN"});
  const NounRecord& lamp = f.world.noun(301);
  EXPECT_EQ(301, f.world.maxNoun);
  EXPECT_EQ("LAMP", lamp.name);
  EXPECT_EQ("BRASS", lamp.adjective);
  EXPECT_EQ("A shiny brass lamp.", lamp.shortDescription);
  EXPECT_EQ(5, lamp.location);
  EXPECT_EQ(3, lamp.weight);
  // No line of the block gives a size or says MOVABLE: 1 and true are what a noun has from the
  // start.
  EXPECT_EQ(1, lamp.size);
  EXPECT_TRUE(lamp.isOn);
  EXPECT_TRUE(lamp.movable);
  // The synonyms line always begins with the noun's own name between blanks, but hasSynonyms turns
  // true only with a NOUN_SYNONYMS line.
  EXPECT_EQ(" LAMP ", lamp.synonyms);
  EXPECT_FALSE(lamp.hasSynonyms);
  // A single LF is all that is left once the progress counter is taken out, so any warning would
  // make this fail.
  EXPECT_EQ("\n", f.messages());
}

// A row sets either number or flag and leaves the other null. For a flag, want is 0 or 1.
// Spellings that share a field, such as POINTS and SCORE, each have their own row.
TEST(DatReaderNouns, EveryNumberAndFlagKeyword) {
  struct Case {
    std::string_view line;
    std::int16_t NounRecord::*number;
    bool NounRecord::*flag;
    int want;
  };
  // The last row is the odd one out: a line with an unknown keyword is passed over without a
  // message, so the weight stays at its default of 1 and does not become 5. The KEY and LOCATION
  // rows use numbers in the accepted ranges, since others would print a warning.
  for (const auto& c : std::initializer_list<Case>{{"WEIGHT 7", &NounRecord::weight, nullptr, 7},
                                                   {"SIZE 8", &NounRecord::size, nullptr, 8},
                                                   {"POINTS 9", &NounRecord::points, nullptr, 9},
                                                   {"SCORE 10", &NounRecord::points, nullptr, 10},
                                                   {"BULLETS 11", &NounRecord::shots, nullptr, 11},
                                                   {"NUM_SHOTS 12", &NounRecord::shots, nullptr, 12},
                                                   {"INITIAL 13", &NounRecord::initial, nullptr, 13},
                                                   {"PICTURE 14", &NounRecord::picture, nullptr, 14},
                                                   {"KEY 302", &NounRecord::key, nullptr, 302},
                                                   {"LOCATION 1000", &NounRecord::location, nullptr, 1000},
                                                   {"CAN_SHOOT", nullptr, &NounRecord::canShoot, 1},
                                                   {"IS_GUN", nullptr, &NounRecord::canShoot, 1},
                                                   {"READABLE", nullptr, &NounRecord::readable, 1},
                                                   {"UNREADABLE", nullptr, &NounRecord::readable, 0},
                                                   {"PUSHABLE", nullptr, &NounRecord::pushable, 1},
                                                   {"TOUCHABLE", nullptr, &NounRecord::pushable, 1},
                                                   {"TURNABLE", nullptr, &NounRecord::turnable, 1},
                                                   {"PLAYABLE", nullptr, &NounRecord::playable, 1},
                                                   {"PULLABLE", nullptr, &NounRecord::pullable, 1},
                                                   {"PLURAL", nullptr, &NounRecord::plural, 1},
                                                   {"ON", nullptr, &NounRecord::isOn, 1},
                                                   {"OFF", nullptr, &NounRecord::isOn, 0},
                                                   {"CLOSABLE", nullptr, &NounRecord::closable, 1},
                                                   {"CLOSEABLE", nullptr, &NounRecord::closable, 1},
                                                   {"UNCLOSABLE", nullptr, &NounRecord::closable, 0},
                                                   {"UNCLOSEABLE", nullptr, &NounRecord::closable, 0},
                                                   {"WEARABLE", nullptr, &NounRecord::wearable, 1},
                                                   {"UNWEARABLE", nullptr, &NounRecord::wearable, 0},
                                                   {"OPEN", nullptr, &NounRecord::isOpen, 1},
                                                   {"CLOSED", nullptr, &NounRecord::isOpen, 0},
                                                   {"LOCKABLE", nullptr, &NounRecord::lockable, 1},
                                                   {"UNLOCKABLE", nullptr, &NounRecord::lockable, 0},
                                                   {"LOCKED", nullptr, &NounRecord::locked, 1},
                                                   {"UNLOCKED", nullptr, &NounRecord::locked, 0},
                                                   {"EDIBLE", nullptr, &NounRecord::edible, 1},
                                                   {"INEDIBLE", nullptr, &NounRecord::edible, 0},
                                                   {"DRINKABLE", nullptr, &NounRecord::drinkable, 1},
                                                   {"UNDRINKABLE", nullptr, &NounRecord::drinkable, 0},
                                                   {"POISONOUS", nullptr, &NounRecord::poisonous, 1},
                                                   {"NON-POISONOUS", nullptr, &NounRecord::poisonous, 0},
                                                   {"NONPOISONOUS", nullptr, &NounRecord::poisonous, 0},
                                                   {"MOVABLE", nullptr, &NounRecord::movable, 1},
                                                   {"MOVEABLE", nullptr, &NounRecord::movable, 1},
                                                   {"UNMOVABLE", nullptr, &NounRecord::movable, 0},
                                                   {"UNMOVEABLE", nullptr, &NounRecord::movable, 0},
                                                   {"light", nullptr, &NounRecord::light, 1},
                                                   {"IS_LIGHT", nullptr, &NounRecord::light, 1},
                                                   {"GAME_WIN", nullptr, &NounRecord::gameWin, 1},
                                                   {"NOT_A_KEYWORD 5", &NounRecord::weight, nullptr, 1}}) {
    SCOPED_TRACE(c.line);
    DatFixture f;
    NounRecord& noun = f.world.noun(320);
    // UNREADABLE wants 0, for example, so readable starts as true. Presetting works only if the
    // NOUN header leaves the flag alone; were it reset there, rows that want the default would
    // pass without their line being read.
    if (c.flag != nullptr) noun.*c.flag = c.want == 0;  // so that the line must change it
    f.read({"NOUN 320", "thing", "", "A thing.", c.line, "END_NOUN"});
    EXPECT_EQ(c.want, c.number != nullptr ? noun.*c.number : static_cast<int>(noun.*c.flag));
    EXPECT_EQ("\n", f.messages());
  }
}

TEST(DatReaderNouns, SynonymsPositionRelatedNameAndLongName) {
  DatFixture f;
  f.read({"NOUN 302", "brass lamp", "", "  An old lamp, as written  ", "NOUN_SYNONYMS LANTERN, LIGHT",
          "POSITION on the Table", "RELATED_NAME brass key", "; LOCATION 9", "END_NOUN",  //
          "NOUN 303", "a very long name of a thing", "Old", "desc", "NOUN_SYNONYMS ONE", "GAME-WIN",
          "NOUN_SYNONYMS TWO", "END_NOUN"});
  const NounRecord& lamp = f.world.noun(302);
  EXPECT_EQ("BRASS LAMP", lamp.name);
  EXPECT_EQ("", lamp.adjective);
  EXPECT_EQ("  An old lamp, as written  ", lamp.shortDescription);
  // The words after the keyword come with one blank on each side, and two more are added around
  // them. After the name's own blank that makes 1 + 2 + 1 = 4 blanks before LANTERN and 1 + 2 = 3
  // after LIGHT.
  EXPECT_EQ(" BRASS LAMP    LANTERN, LIGHT   ", lamp.synonyms);
  EXPECT_TRUE(lamp.hasSynonyms);
  // The position is turned to lower case, unlike the names, and kept between blanks.
  EXPECT_EQ(" on the table ", lamp.position);
  // Only the first word of the related name is kept.
  EXPECT_EQ("BRASS", lamp.relatedName);
  EXPECT_EQ(9, lamp.location);  // a comment is recognised only outside a block

  const NounRecord& thing = f.world.noun(303);
  // The name is cut to 15 characters, while the synonyms line below takes it whole. Between ONE
  // and TWO stand six blanks, three closing the first piece and three opening the second.
  EXPECT_EQ("A VERY LONG NAM", thing.name);
  EXPECT_EQ(" A VERY LONG NAME OF A THING    ONE      TWO   ", thing.synonyms);
  EXPECT_FALSE(thing.gameWin);  // the room's whole-line GAME-WIN is not a noun's keyword
  EXPECT_EQ(303, f.world.maxNoun);
}

// The synonyms line is kept to 80 characters as it grows piece by piece: it must be the sum of the pieces
// cut to 80, for names and synonym lines of every length around the cut.
TEST(DatReaderNouns, SynonymsAreTheirPiecesCutToEightyCharacters) {
  // A name of 78 just fills the 80 characters with its two blanks; 79 loses the closing blank and
  // 80 a letter too. With a name of 15 and words of 30 the line grows from 17 to 53, and the
  // second synonyms line takes it past 80.
  for (std::size_t nameLength : {0, 1, 15, 77, 78, 79, 80}) {
    for (std::size_t wordsLength : {0, 1, 30, 62, 63, 64, 78}) {
      const std::string name(nameLength, 'N');
      // Odd lengths get two trailing blanks. The first synonyms line ends with them, so they are
      // trimmed away; in the second they stand before the x and must be kept.
      const std::string words = std::string(wordsLength, 'w') + (wordsLength % 2 == 0 ? "" : "  ");
      SCOPED_TRACE(std::to_string(nameLength) + "/" + std::to_string(wordsLength));
      DatFixture f;
      // The second line has its keyword in lower case and two blanks after it, so both the change
      // of case and the splitting off of the first word are put to the test.
      f.read({"NOUN 300", name, "", "A thing.", "NOUN_SYNONYMS " + words, "noun_synonyms  " + words + " x",
              "END_NOUN"});
      // Appended piece by piece: GCC 12 takes a chain of + for overlapping copies (-Wrestrict).
      std::string sum = " ";
      sum.append(text::trimmedUpper(name)).append(" ");
      std::string want = text::cut(sum, text::kLineLength);
      for (const std::string& line : {"NOUN_SYNONYMS " + words, "NOUN_SYNONYMS  " + words + " x"}) {
        // Each piece is added to the line as already cut, as the reader does it. Once 80
        // characters are reached, a further line changes nothing.
        sum = want;
        sum.append("  ").append(text::restAfterFirstWord(text::trimmedUpper(line))).append("  ");
        want = text::cut(sum, text::kLineLength);
      }
      EXPECT_EQ(want, f.world.noun(300).synonyms);
    }
  }
}

TEST(DatReaderNouns, ABlockGivenAgainRestartsTheSynonymsOnly) {
  DatFixture f;
  f.read({"NOUN 310", "rope", "long", "A rope.", "NOUN_SYNONYMS CORD", "WEIGHT 4", "UNMOVABLE", "END_NOUN",
          "NOUN 310", "cable", "thick", "A cable.", "END_NOUN"});
  const NounRecord& noun = f.world.noun(310);
  EXPECT_EQ("CABLE", noun.name);
  EXPECT_EQ("THICK", noun.adjective);
  EXPECT_EQ("A cable.", noun.shortDescription);
  EXPECT_EQ(" CABLE ", noun.synonyms);
  // This flag, the weight and the cleared movable all come from the first block: a second NOUN
  // line for the same number does not put the record back to its defaults. CORD is gone because
  // the synonyms line was started afresh from the new name.
  EXPECT_TRUE(noun.hasSynonyms);
  EXPECT_EQ(4, noun.weight);
  EXPECT_FALSE(noun.movable);
}

TEST(DatReaderNouns, LocationAndKeyChecksShowTheLinesAsWritten) {
  DatFixture f;
  // Location 700 and key 21 are each out of range and give one warning. KEY 0 is accepted
  // silently, and as the last KEY line it decides the key checked below.
  f.read({"NOUN 323  ", "crate", "", "A crate.", "  Location 700", "KEY 21", "KEY 0", "END_NOUN"});
  EXPECT_EQ(700, f.world.noun(323).location);  // kept all the same
  EXPECT_EQ(0, f.world.noun(323).key);
  EXPECT_EQ(2, f.limits.warningCount);
  // Each warning repeats the NOUN line with its trailing blanks, then the offending line indented
  // by two and marked with an arrow. Location 700 had two blanks of its own and so stands four in,
  // KEY 21 only two.
  EXPECT_EQ(
      "\nNOUN 323  \n    Location 700 <-- \n\rWARNING: Locations must be 0, 1, 1000 or in a ROOM (2 to 299) "
      "or "
      "inside a NOUN (300 to 499)\n" +
          kPrompt + "\nNOUN 323  \n  KEY 21 <-- \n\rWARNING: NOUNS have only been defined for 300 to 499\n" +
          kPrompt + "\n",
      f.messages());
  // One key press is taken for each warning, and reading then goes on with the next line.
  EXPECT_EQ(2, f.console.keysRead);
}

}  // namespace
}  // namespace world

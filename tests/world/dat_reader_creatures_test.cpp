/*
 * Checks how creature blocks of a DAT file become records, by passing lines to the fixture's read
 * and then comparing f.world and the full message text. A block gives its header, name, adjective
 * and description by position, followed by keyword lines up to END_CREATURE. Fields without a line
 * keep a starting value, and the tests pin some of those too. Separate inputs get a fresh fixture,
 * since one read leaves its records and messages behind in it.
 */
#include <gtest/gtest.h>

#include "world/dat_fixture.h"

namespace world {
namespace {

using testing_support::DatFixture;

TEST(DatReaderCreatures, TheTrollOfTheExample) {
  DatFixture f;
  f.read({"CREATURE 500", "troll", "ugly", "A large troll blocks the bridge.", "LOCATION 12", "HOSTILE",
          "MALE", "THRESHOLD 4", "TIME_THRESHOLD 2", "END_CREATURE",  //
          "CREATURE 502", "cat", "", "A cat.", "END_CREATURE"});
  const CreatureRecord& troll = f.world.creature(500);
  EXPECT_EQ(502, f.world.maxCreature);
  EXPECT_EQ("TROLL", troll.name);
  EXPECT_EQ("UGLY", troll.adjective);
  EXPECT_EQ("A large troll blocks the bridge.", troll.shortDescription);
  EXPECT_EQ(" TROLL ", troll.synonyms);
  EXPECT_EQ(12, troll.location);
  EXPECT_TRUE(troll.hostile);
  EXPECT_EQ(2, troll.gender);
  EXPECT_EQ(4, troll.threshold);
  EXPECT_EQ(2, troll.timeThreshold);
  // The cat gives neither threshold line, so 3 and -1 are the starting values; the troll's 4 and 2
  // stay in its own record.
  EXPECT_EQ(3, f.world.creature(502).threshold);
  EXPECT_EQ(-1, f.world.creature(502).timeThreshold);
  EXPECT_EQ("\n", f.messages());
}

TEST(DatReaderCreatures, EveryKeyword) {
  struct Case {
    std::string_view line;
    std::int16_t CreatureRecord::*number;
    int want;
  };
  // SCORE 10 leaves a creature's points at 0, where POINTS 10 stores 10. THRESHOLD_TIME 7 is
  // listed twice to show that it sets timeThreshold and also leaves threshold at its starting 3.
  for (const auto& c : std::initializer_list<Case>{{"WEAPON 301", &CreatureRecord::weapon, 301},
                                                   {"INITIAL 3", &CreatureRecord::initial, 3},
                                                   {"PICTURE 4", &CreatureRecord::picture, 4},
                                                   {"POINTS 10", &CreatureRecord::points, 10},
                                                   {"SCORE 10", &CreatureRecord::points, 0},
                                                   {"LOCATION 1005", &CreatureRecord::location, 1005},
                                                   {"THRESH 5", &CreatureRecord::threshold, 5},
                                                   {"ATTACK_THRESHOLD 6", &CreatureRecord::threshold, 6},
                                                   {"THRESHOLD_TIME 7", &CreatureRecord::timeThreshold, 7},
                                                   {"THRESHOLD_TIME 7", &CreatureRecord::threshold, 3}}) {
    SCOPED_TRACE(c.line);
    DatFixture f;
    f.read({"CREATURE 510", "dog", "", "A dog.", c.line, "END_CREATURE"});
    EXPECT_EQ(c.want, f.world.creature(510).*c.number);
    EXPECT_EQ("\n", f.messages());
  }

  DatFixture f;
  // Of two opposing lines the later one wins: FRIENDLY undoes HOSTILE, and FEMALE after MALE
  // leaves gender 1.
  f.read({"CREATURE 520",
          "guard",
          "tall",
          "A guard.",
          "CREATURE_SYNONYMS SENTRY",
          "CREATURE_SYNONYM WATCH",
          "GROUPMEMBER",
          "HOSTILE",
          "FRIENDLY",
          "WOMAN",
          "END_CREATURE",  //
          "CREATURE 521",
          "hen",
          "",
          "A hen.",
          "MALE",
          "FEMALE",
          "END_CREATURE",  //
          "CREATURE 522",
          "ox",
          "",
          "An ox.",
          "MAN",
          "END_CREATURE"});
  const CreatureRecord& guard = f.world.creature(520);
  EXPECT_EQ(" GUARD    SENTRY      WATCH   ", guard.synonyms);  // both spellings work: keywords are cut to 15
  EXPECT_TRUE(guard.hasSynonyms);
  EXPECT_TRUE(guard.groupMember);
  EXPECT_FALSE(guard.hostile);
  EXPECT_EQ(1, guard.gender);
  EXPECT_EQ(1, f.world.creature(521).gender);
  EXPECT_EQ(2, f.world.creature(522).gender);
}

TEST(DatReaderCreatures, LocationCheckIsAnExitCheckShowingTheTrimmedLine) {
  DatFixture f;
  f.read({"creature 505", "bat", "", "A bat.", "  location   1", "END_CREATURE"});
  EXPECT_EQ(1, f.world.creature(505).location);
  // The header appears as written, but the property line is trimmed and upper-cased with its inner
  // blanks kept. Location 1 draws the warning because it lies between 0 and 2, and it is stored
  // all the same.
  EXPECT_EQ(
      "\ncreature 505\n  LOCATION   1 <-- \n\rWARNING: Valid locations have only been defined for 0 and 2 to "
      "299\n"
      "Press any key to continue, <Esc> to quit\r\n",
      f.messages());
}

}  // namespace
}  // namespace world

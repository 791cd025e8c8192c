/*
 * Checks which number lookUpVerb gives a word, what isVerb and isDirectionVerb answer for it, and
 * what buildVerbTable leaves in the synonym lines it is handed. A number is an index into
 * verbTable, and 0 comes back for ANY as well as for a word that is not found, such as FOO.
 */
#include "text/verb_table.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(VerbTable, NumbersAreTheGameFormats) {
  struct Case {
    std::string_view word;
    std::int16_t number;
  };
  // The DUMMY_VERB numbers do not follow their suffixes: 26 gives 58, 2 gives 59, 25 gives 105 and
  // 1 gives 107.
  for (auto [word, number] : {Case{"ANY", 0},
                              {"NORTH", 1},
                              {"SPECIAL", 13},
                              {"CHANGE_LOCATIONS", 21},  // cut to CHANGE_LOCATION before comparing
                              {"CHANGE_LOCATION", 21},
                              {"GET", 33},
                              {"THROW", 57},
                              {"DUMMY_VERB26", 58},
                              {"DUMMY_VERB2", 59},
                              {"DUMMY_VERB50", 106},
                              {"DUMMY_VERB25", 105},
                              {"DUMMY_VERB1", 107},
                              {"SUBROUTINE1", 108},
                              {"SUBROUTINE15", 122},
                              {"FOO", 0},
                              {"north", 0},
                              {"VERB", 0}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(number, lookUpVerb(word));
  }
  EXPECT_EQ("CHANGE_LOCATION", verbTable()[21]);
  // Every verb of the table finds its own number, whichever slot of the lookup it landed in.
  for (int verb = 0; verb < kVerbCount; ++verb) {
    // A lookup that misses gives 0, so a verb above 0 that its slot lost fails here. So would a
    // word standing twice in the table, as one lookup can return just one of its two numbers.
    EXPECT_EQ(verb, lookUpVerb(verbTable()[static_cast<std::size_t>(verb)])) << verb;
  }
}

TEST(VerbTable, IsVerbAndIsDirectionVerb) {
  struct Case {
    std::string_view word;
    bool verb, direction;
  };
  // VERB counts as a verb here although lookUpVerb gives it 0, so a number of 0 does not settle
  // whether a word is one.
  for (auto [word, verb, direction] : {Case{"VERB", true, false},
                                       {"ANY", true, false},
                                       {"N", false, false},
                                       {"NORTH", true, true},
                                       {"SOUTHWEST", true, true},
                                       {"SPECIAL", true, true},
                                       {"AFTER", true, false},
                                       {"SUBROUTINE15", true, false},
                                       {"CHANGE_LOCATIONS", true, false},
                                       {"XYZZY", false, false},
                                       {"", false, false}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(verb, isVerb(word));
    EXPECT_EQ(direction, isDirectionVerb(word));
  }
}

TEST(VerbTable, BuildSetsEverySynonymLineToNone) {
  VerbSynonyms synonyms;
  // One line starts with text, which shows that what a caller left there is overwritten too.
  synonyms[5] = "  LEAVE  * ";
  buildVerbTable(synonyms);
  for (const std::string& line : synonyms) EXPECT_EQ("none", line);
}

}  // namespace
}  // namespace text

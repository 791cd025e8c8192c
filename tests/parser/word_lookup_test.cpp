/*
 * Checks how a typed word and adjective are resolved to one object number, how an object's place
 * is followed through containers, and which words count as nouns, creatures or prepositions.
 * Resolving leans on presence: when several objects fit, being present decides between them, and
 * presence in turn follows the chain of open containers. The worlds are small tables filled by
 * hand, with the starting room set where presence matters.
 */
#include "parser/word_lookup.h"

#include <gtest/gtest.h>

#include "parser/parser_test_world.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

constexpr std::int16_t kStart = 7;  // the starting room of these worlds

TEST(ResolveObject, AdjectiveThenSingleMatchThenPresence) {
  ParserTestWorld t;
  t.tables->settings.startingRoom = kStart;
  t.noun(301, "LAMP", "BRASS", 20);
  t.noun(305, "LAMP", "OLD", 20);
  // A reference to the live tables, so the later change to object 305 is seen without fetching
  // them again.
  const auto& w = *t.tables;

  EXPECT_EQ(305, resolveObject(w, "LAMP", "OLD"));
  EXPECT_EQ(301, resolveObject(w, "LAMP", "BRASS"));
  EXPECT_EQ(301, resolveObject(w, "LAMP", ""));  // neither present: the first match
  EXPECT_EQ(301, resolveObject(w, "lamp ", "BRASS"));
  // Declares 305 again, now in the starting room. It is then the one LAMP present and is preferred
  // to 301, the first match.
  t.noun(305, "LAMP", "OLD", kStart);
  EXPECT_EQ(305, resolveObject(w, "LAMP", ""));
  EXPECT_EQ(0, resolveObject(w, "ROPE", ""));
}

// The first match is the fallback, and a later match replaces it when present, so the last one
// present wins. Places 1 and 1000 count as present like the starting room: with 302 in the room
// and 303 at 1, the answer is 303.
TEST(ResolveObject, AmongSeveralMatchesTheLastPresentAboveTheFirst) {
  struct Case {
    std::string_view name;
    std::int16_t loc301, loc302, loc303;
    std::int16_t want;
  };
  for (auto c : {Case{"302 and 303 present", 20, kStart, 1, 303},
                 {"only 301 present: the fallback", kStart, 20, 20, 301},
                 {"only 302 present", 20, 1000, 20, 302},
                 {"none present", 20, 20, 20, 301}}) {
    SCOPED_TRACE(c.name);
    ParserTestWorld t;
    t.tables->settings.startingRoom = kStart;
    t.noun(301, "COIN", "GOLD", c.loc301);
    t.noun(302, "COIN", "SILVER", c.loc302);
    t.noun(303, "COIN", "COPPER", c.loc303);
    EXPECT_EQ(c.want, resolveObject(*t.tables, "COIN", ""));
  }
}

// An exact match has the same adjective as asked for, and an empty one equals an empty one. KEY
// therefore passes over the rusty 302 and stops at 304 without reaching 306. ROBIN passes over the
// toy 310 and ends at creature 503. ANY and the empty word give 0, even with a noun called ANY.
TEST(ResolveObject, ScansCreaturesAfterNounsAndStopsAtTheFirstExactMatch) {
  ParserTestWorld t;
  t.noun(300, "PEBBLE");
  t.noun(302, "KEY", "RUSTY");
  t.noun(304, "KEY");
  t.noun(306, "KEY");
  t.creature(500, "CAT", "", 0, "KITTY PUSS");
  t.creature(503, "ROBIN", "");
  t.noun(310, "ROBIN", "TOY");
  t.noun(311, "ANY");
  const auto& w = *t.tables;

  EXPECT_EQ(304, resolveObject(w, "KEY", ""));
  EXPECT_EQ(500, resolveObject(w, "PUSS", ""));
  EXPECT_EQ(500, resolveObject(w, "CAT", ""));
  EXPECT_EQ(503, resolveObject(w, "ROBIN", ""));
  EXPECT_EQ(310, resolveObject(w, "ROBIN", "TOY"));
  EXPECT_EQ(0, resolveObject(w, "ANY", ""));
  EXPECT_EQ(0, resolveObject(w, "", ""));
}

TEST(IsPresent, FollowsOpenContainersOnly) {
  ParserTestWorld t;
  t.tables->settings.startingRoom = kStart;
  t.noun(300, "CHEST", "", kStart).isOpen = false;
  t.noun(301, "BOX", "", kStart).isOpen = true;
  t.noun(302, "BAG", "", 1).isOpen = true;
  t.noun(303, "COIN", "", 300);
  t.noun(304, "RING", "", 301);
  t.noun(305, "BEAD", "", 302);
  t.noun(306, "SHELL", "", 1000);
  t.noun(307, "STONE", "", 9);
  t.creature(500, "MOUSE", "", 301);
  const auto& w = *t.tables;

  EXPECT_FALSE(isPresent(w, 303));  // in a closed chest in the room
  // The walk stops at a closed container and gives that container's number, which is no place
  // where things are present.
  EXPECT_EQ(300, ultimateLocation(w, 303));
  EXPECT_TRUE(isPresent(w, 304));
  EXPECT_TRUE(isPresent(w, 305));
  EXPECT_TRUE(isPresent(w, 306));
  EXPECT_FALSE(isPresent(w, 307));
  EXPECT_TRUE(isPresent(w, 500));
  EXPECT_EQ(kStart, ultimateLocation(w, 500));
}

// The number of hops has to be limited, as two containers inside each other would otherwise keep
// the walk going for ever. The result is then a container and not a room, so the pea is not
// present.
TEST(UltimateLocation, ALoopOfOpenContainersEndsOnOneOfThem) {
  ParserTestWorld t;
  t.noun(300, "JAR", "", 301).isOpen = true;
  t.noun(301, "POT", "", 300).isOpen = true;
  t.noun(302, "PEA", "", 300);
  // 200 links from 300: an even number of hops lands on 300 again.
  EXPECT_EQ(300, ultimateLocation(*t.tables, 302));
  EXPECT_FALSE(isPresent(*t.tables, 302));
}

TEST(WordClasses, NounCreatureAndPrepositionWords) {
  ParserTestWorld t;
  t.noun(300, "LANTERN", "", 0, "LAMP LIGHT").relatedName = "OIL";
  t.noun(301, "ROPE");
  world::NounRecord& wire = t.noun(302, "WIRE");
  wire.hasSynonyms = true;
  wire.synonyms = " CABLE ";
  t.creature(500, "GUARD", "", 0, "SENTRY");
  t.tables->globalNounNames[1] = "SKY";
  t.tables->globalNounNames[2] = "GRASS";
  // Only the first global noun is in use, so GRASS in slot 2 must not be found although its text
  // is there.
  t.tables->globalNounCount = 1;
  t.tables->flagNounNames[15] = "BELL";
  t.tables->flagNounNames[16] = "CURTAIN";  // never filled by a game: not a noun name
  t.tables->flagNounNames[31] = "MIST";     // flag noun 30
  t.lists.pixWords[30] = "PAINTING";
  t.lists.pixWords[31] = "STATUE";
  const ParserWorld in = t.in();

  struct Case {
    std::string_view word;
    bool noun, creature;
  };
  for (auto c :
       {Case{"42", true, false},   {"ALL", true, false},      {"DOOR", true, false},
        {"IT", true, false},       {"LAMP", true, false},     {"LANTERN", true, false},
        {"CABLE", true, false},    {"WIRE", false, false},  // its synonyms line no longer holds its name
        {"rope", true, false},     {" ROPE ", true, false},   {"OIL", true, false},
        {"SKY", true, false},      {"GRASS", false, false},  // past globalNounCount
        {"BELL", true, false},     {"CURTAIN", false, false}, {"MIST", true, false},
        {"PAINTING", true, false}, {"STATUE", false, false},  {"NONE", true, false},
        {"XYZZY", false, false},   {"SENTRY", false, true},   {"GUARD", false, true},
        {"", false, false}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.noun, isNounWord(in, c.word));
    EXPECT_EQ(c.creature, isCreatureWord(*t.tables, c.word));
    // An object word is a noun word or a creature word, so this result must agree with the two
    // checks above.
    EXPECT_EQ(c.noun || c.creature, isObjectWord(in, c.word));
  }
  EXPECT_TRUE(wordMatchesObject(*t.tables, 300, "LIGHT"));
  EXPECT_TRUE(wordMatchesObject(*t.tables, 301, "ROPE"));
  // Names are compared whole: the beginning of a name is not enough.
  EXPECT_FALSE(wordMatchesObject(*t.tables, 301, "ROP"));

  for (std::string_view p : {"IN", "THRU", "TOWARDS", "ANY", "TO"}) EXPECT_TRUE(isPreposition(p)) << p;
  // Prepositions are compared as they stand, in capitals, unlike nouns, where "rope" finds ROPE.
  for (std::string_view p : {"NEXT", "in", "", "ONTO"}) EXPECT_FALSE(isPreposition(p)) << p;
}

}  // namespace
}  // namespace parser

/*
 * Checks the index that maps a word to the nouns and creatures answering to it. Each test fills a
 * ParserTestWorld by hand and then builds the index from its tables, since the build reads the
 * objects as they stand at that moment. The first test compares the object numbers found for a
 * word with a written list. The second puts the same questions to one world with the index and one
 * without, so the scan serves as the expected answer.
 */
#include "parser/object_word_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parser/parser_test_world.h"
#include "parser/word_lookup.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

// Keeps the order of the entries, so the comparisons below also check that nouns come before
// creatures and lower numbers before higher ones.
std::vector<int> named(const ObjectWordIndex& index, std::string_view word) {
  std::vector<int> objects;
  for (const ObjectWordEntry& e : objectsNamedBy(index, word)) objects.push_back(e.object);
  return objects;
}

TEST(ObjectWordIndex, AWordNamesEveryObjectWhoseLineHoldsItBetweenBlanks) {
  ParserTestWorld t;
  t.noun(300, "LAMP", "", 0, "LANTERN, LIGHT LAMP");  // LAMP twice in its line
  t.noun(301, "KEY");                                 // no synonyms: its name alone
  t.noun(302, "BRASS KEY");
  // The assignment replaces the line noun() made, which would end in a blank. CORD therefore ends
  // the line without one and must not be found, while ROPE still is.
  t.noun(304, "ROPE").synonyms = " ROPE CORD";  // the last word has no blank after it
  // noun() sets this flag only when it is given synonyms, so it is set by hand here.
  t.tables->noun(304).hasSynonyms = true;
  t.creature(500, "CAT", "", 0, "KITTY LIGHT");
  t.creature(502, "KEY");
  auto index = std::make_unique<ObjectWordIndex>();
  buildObjectWordIndex(*index, *t.tables);

  struct Case {
    std::string_view word;
    std::vector<int> objects;
  };
  // Without synonyms the whole name counts: 302 is "BRASS KEY", so neither KEY nor BRASS finds it.
  // Punctuation belongs to the word, hence "LANTERN," but not "LANTERN". The undefined slots are
  // 303, below noun 304, and 501, below creature 502.
  for (const Case& c : {Case{"LAMP", {300}},
                        {"LIGHT", {300, 500}},
                        {"LANTERN", {}},
                        {"LANTERN,", {300}},
                        {"KEY", {301, 502}},
                        {"BRASS", {}},
                        {"ROPE", {304}},
                        {"CORD", {}},
                        {"CAT", {500}},
                        {"none", {303, 501}},  // undefined slots below the highest keep their default name
                        {"KITT", {}}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.objects, named(*index, c.word));
  }
}

// The parser asks the same questions with and without the index; the answers must not differ.
TEST(ObjectWordIndex, IndexedLookupsAnswerAsTheScanOfEveryObject) {
  ParserTestWorld t;
  t.tables->settings.startingRoom = 7;
  // LAMP, COIN, ROBIN and GUARD each name several objects with different adjectives or places, so
  // a lookup has to choose between candidates.
  t.noun(300, "LAMP", "BRASS", 20, "LANTERN LIGHT");
  t.noun(301, "LAMP", "OLD", 7);
  t.noun(302, "COIN", "GOLD", 1);
  t.noun(303, "COIN", "SILVER", 20);
  t.noun(304, "COIN", "", 1000);
  t.noun(305, "BOX", "RED", 7).isOpen = true;
  t.noun(306, "BALL", "RED", 305, "SPHERE LIGHT");
  t.noun(309, "ROBIN", "TOY", 305);
  t.creature(500, "ROBIN", "", 7);
  t.creature(501, "GUARD", "ANGRY", 20, "SENTRY WARDEN");
  t.creature(503, "GUARD", "SLEEPY", 7, "SENTRY");
  auto index = std::make_unique<ObjectWordIndex>();
  buildObjectWordIndex(*index, *t.tables);
  const ParserWorld scanned = t.in();
  const ParserWorld indexed{*t.tables, t.lists, index.get()};

  for (std::string_view word : {"LAMP", "LANTERN", "LIGHT", "COIN", "BOX", "BALL", "SPHERE", "ROBIN", "GUARD",
                                "SENTRY", "WARDEN", "lamp ", "ANY", "", "IN", "42", "XYZZY", "none", "RED"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(isObjectWord(scanned, word), isObjectWord(indexed, word));
    EXPECT_EQ(isNounWord(scanned, word), isNounWord(indexed, word));
    for (std::string_view adjective : {"", "BRASS", "OLD", "GOLD", "RED", "TOY", "ANGRY", "SLEEPY", "BLUE"}) {
      SCOPED_TRACE(adjective);
      EXPECT_EQ(resolveObject(*t.tables, word, adjective), resolveObject(indexed, word, adjective));
      EXPECT_EQ(objectWithAdjective(scanned, word, adjective), objectWithAdjective(indexed, word, adjective));
    }
  }
}

}  // namespace
}  // namespace parser

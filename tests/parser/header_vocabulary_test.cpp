#include "parser/header_vocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parser/parser_test_world.h"
#include "parser/word_lookup.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;
using text::ShortWord;

std::unique_ptr<HeaderVocabulary> vocabularyOf(const ParserTestWorld& t) {
  auto vocabulary = std::make_unique<HeaderVocabulary>();
  buildHeaderVocabulary(*vocabulary, *t.tables, t.lists);
  return vocabulary;
}

std::vector<int> named(const HeaderVocabulary& vocabulary, std::string_view word) {
  std::vector<int> objects;
  for (std::int16_t object : vocabulary.objectsNamed(vocabulary.facts(ShortWord(word))))
    objects.push_back(object);
  return objects;
}

TEST(HeaderVocabulary, AWordNamesEveryObjectWhoseLineHoldsItBetweenBlanks) {
  ParserTestWorld t;
  t.noun(300, "LAMP", "", 0, "LANTERN, LIGHT LAMP");  // LAMP twice in its line
  t.noun(301, "KEY");                                 // no synonyms: its name alone
  t.noun(302, "BRASS KEY");
  t.noun(304, "ROPE").synonyms = " ROPE CORD";  // the last word has no blank after it
  t.tables->noun(304).hasSynonyms = true;
  t.creature(500, "CAT", "", 0, "KITTY LIGHT");
  t.creature(502, "KEY");
  const auto vocabulary = vocabularyOf(t);

  struct Case {
    std::string_view word;
    std::vector<int> objects;
  };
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
    EXPECT_EQ(c.objects, named(*vocabulary, c.word));
  }
}

// The parser asks its questions of the vocabulary; the answers must be those of the scans of every object,
// for every word a sentence can give (upper case, no blank, the empty word too).
TEST(HeaderVocabulary, AnswersAsTheScanOfEveryObject) {
  ParserTestWorld t;
  t.tables->settings.startingRoom = 7;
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
  t.noun(310, "ORB", "A VERY LONG ADJECTIVE");  // no word equals an adjective longer than a word
  const auto vocabulary = vocabularyOf(t);
  const ParserWorld scanned = t.in();

  for (std::string_view word : {"LAMP", "LANTERN", "LIGHT", "COIN", "BOX", "BALL", "SPHERE", "ROBIN", "GUARD",
                                "SENTRY", "WARDEN", "ORB", "ANY", "", "IN", "42", "XYZZY", "NONE", "RED"}) {
    SCOPED_TRACE(word);
    const KnownWord known = vocabulary->known(ShortWord(word));
    EXPECT_EQ(isObjectWord(scanned, word), isObjectWord(*vocabulary, known));
    for (std::string_view adjective :
         {"", "BRASS", "OLD", "GOLD", "RED", "TOY", "ANGRY", "SLEEPY", "BLUE", "A VERY LONG ADJE"}) {
      SCOPED_TRACE(adjective);
      EXPECT_EQ(resolveObject(*t.tables, word, adjective),
                resolveObject(*vocabulary, known, ShortWord(adjective)));
      if (!word.empty()) {  // the parser never asks which object the empty word names
        EXPECT_EQ(objectWithAdjective(scanned, word, adjective),
                  objectWithAdjective(*vocabulary, known, ShortWord(adjective)));
      }
    }
  }
}

// The related and declared names as isNounWord scans them: slot 16 of the flag nouns and the global names
// past the count are no names, and the empty word is a name only while some name is empty.
TEST(HeaderVocabulary, HoldsTheRelatedAndDeclaredNamesTheScanFinds) {
  ParserTestWorld t;
  t.noun(300, "LANTERN", "", 0, "LAMP").relatedName = "OIL";
  t.noun(301, "ROPE").relatedName = "KNOT";
  t.noun(302, "WIRE").relatedName = "OIL";  // a name given twice
  t.creature(500, "GUARD", "", 0, "SENTRY");
  t.tables->globalNounNames[1] = "SKY";
  t.tables->globalNounNames[2] = "GRASS";
  t.tables->globalNounCount = 1;
  t.tables->flagNounNames[15] = "BELL";
  t.tables->flagNounNames[16] = "CURTAIN";
  t.tables->flagNounNames[31] = "MIST";
  t.lists.pixWords[1] = "";
  t.lists.pixWords[30] = "PAINTING";
  t.lists.pixWords[31] = "STATUE";
  auto vocabulary = vocabularyOf(t);
  const ParserWorld scanned = t.in();

  struct Case {
    std::string_view word;
    bool held;
  };
  for (auto c :
       {Case{"OIL", true},  {"KNOT", true},   {"SKY", true},      {"GRASS", false},  {"BELL", true},
        {"CURTAIN", false}, {"MIST", true},   {"PAINTING", true}, {"STATUE", false}, {"NONE", true},
        {"oil", false},     {"OI", false},    {"LAMP", false},    {"GUARD", false},  {"42", false},
        {"ALL", false},     {" OIL ", false}, {"lamp", false},    {"SENTRY", false}, {"guard", false},
        {"XYZZY", false}}) {
    SCOPED_TRACE(c.word);
    const KnownWord known = vocabulary->known(ShortWord(c.word));
    EXPECT_EQ(c.held, known.facts->is(kNounName));
    if (c.word.find(' ') == std::string_view::npos && c.word == text::trimmedUpper(c.word)) {
      EXPECT_EQ(isObjectWord(scanned, c.word), isObjectWord(*vocabulary, known));
    }
  }
  EXPECT_TRUE(vocabulary->anyEmptyNounName());
  EXPECT_TRUE(isObjectWord(*vocabulary, vocabulary->known(ShortWord())));
  t.lists.pixWords[1] = "NONE";  // no name is empty now
  vocabulary = vocabularyOf(t);
  EXPECT_FALSE(vocabulary->anyEmptyNounName());
  EXPECT_FALSE(isNounWord(scanned, ""));
  EXPECT_FALSE(isObjectWord(*vocabulary, vocabulary->known(ShortWord())));
}

TEST(HeaderVocabulary, ADeclaredVerbIsTheHighestWhoseLineHoldsTheWordBetweenBlanks) {
  ParserTestWorld t;
  t.tables->verbSynonyms[33] = " GRAB  SNATCH  * ";
  t.tables->verbSynonyms[40] = "HOLD GRIP ";   // no leading blank: HOLD is not between blanks
  t.tables->verbSynonyms[41] = " SEIZE GRAB";  // no trailing blank: GRAB is not between blanks here
  t.tables->verbSynonyms[59] = " SNATCH  * ";  // declared twice: the higher verb wins
  const auto vocabulary = vocabularyOf(t);
  struct Case {
    std::string_view word;
    std::int16_t verb;
  };
  for (auto [word, verb] : {Case{"GRAB", 33},
                            {"SNATCH", 59},
                            {"GRIP", 40},
                            {"HOLD", 0},
                            {"SEIZE", 41},
                            {"*", 59},
                            {"none", 0},
                            {"GRA", 0},
                            {"GRABS", 0}}) {
    EXPECT_EQ(verb, vocabulary->facts(ShortWord(word)).declaredVerb) << word;
  }
}

TEST(HeaderVocabulary, FixedWordsKnowWhatTheyAre) {
  ParserTestWorld t;
  const auto vocabulary = vocabularyOf(t);
  const auto facts = [&](std::string_view word) { return vocabulary->facts(ShortWord(word)); };
  EXPECT_EQ(33, facts("GET").verbNumber);
  EXPECT_EQ(0, facts("ANY").verbNumber);
  EXPECT_EQ(21, facts("CHANGE_LOCATION").verbNumber);  // as the table cuts it
  EXPECT_EQ(-1, facts("VERB").verbNumber);
  EXPECT_TRUE(facts("VERB").is(kTheWordVerb));
  EXPECT_EQ(-1, facts("XYZZY").verbNumber);
  EXPECT_TRUE(facts("THE").is(kNoiseWord));
  EXPECT_TRUE(facts("THRU").is(kPreposition));
  EXPECT_TRUE(facts("ANY").is(kPreposition) && facts("ANY").is(kSpecialNoun) && facts("ANY").is(kTheWordAny));
  EXPECT_TRUE(facts("HER").is(kPronoun) && facts("HER").is(kSpecialNoun));
  EXPECT_EQ(kAddresseeAnyone, facts("ANYBODY").addressee);
  EXPECT_EQ(kAddresseeEveryone, facts("EVERYONE").addressee);
  EXPECT_EQ("EXAMINE", vocabulary->abbreviated(facts("EX").abbreviation - 1).word);
  EXPECT_EQ(0, facts("X").abbreviation);
  // PUT begins four forms: DOWN, ON and OUT after it, and PUT alone.
  EXPECT_EQ(0xFu << 13, facts("PUT").formFirsts);
  EXPECT_EQ(std::uint32_t{1} << 14, facts("ON").formSeconds);
  EXPECT_EQ("WEAR", vocabulary->formVerb(14).word);
}

}  // namespace
}  // namespace parser

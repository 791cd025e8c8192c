/*
 * Checks how a header sentence is broken into verb, noun, preposition and object, and what the
 * analysis leaves in the parser state. The fixture owns the world, a scripted console that records
 * messages, and the ParserState that carries the last noun from one sentence to the next. A test
 * calls analyse(), compares the returned parts, then reads adjectives, object numbers and messages
 * from the fixture. The tests of understood and of faulty sentences run each sentence twice,
 * scanning the tables and using the indexes, and expect the same result.
 */
#include "parser/sentence_analysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "parser/noun_name_index.h"
#include "parser/object_word_index.h"
#include "parser/parser_test_world.h"
#include "parser/verb_synonym_index.h"
#include "platform/scripted_console.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

// Nouns and creatures that the sentences below talk about.
class SentenceAnalysis : public ::testing::Test {
 protected:
  // Two balls differ only in their adjective, so a sentence must say GREEN to reach 306; TORCH and
  // SENTRY are synonyms, which lets a test see whether the object's own name is returned.
  SentenceAnalysis() {
    t.noun(301, "LAMP");
    t.noun(302, "BALL", "RED");
    t.noun(303, "BOX", "BLUE");
    t.noun(304, "TREE");
    t.noun(305, "LANTERN", "", 0, "TORCH");
    t.noun(306, "BALL", "GREEN");
    t.creature(512, "GUARD", "ANGRY", 0, "SENTRY");
    t.verbSynonyms(59, "CLIMB");  // DUMMY_VERB2
  }

  // Builds the world anew for each call, so a switch made by useIndexes() takes effect at the next
  // sentence. The parser state and the failure flag are changed in place.
  SentenceParts analyse(std::string_view sentence) {
    return analyseSentence(console, sentence, in(), parser, failed);
  }

  // With the indexes the compiler builds for the .CMD file, or with none, so that the tables are scanned:
  // the answers must be the same.
  void useIndexes(bool on) {
    // The three indexes are built together once per test, and a set `objects` stands for all of
    // them. Nouns, creatures or verb synonyms changed after the first useIndexes(true) would not
    // be picked up, so change the tables before it.
    if (on && objects == nullptr) {
      objects = std::make_unique<ObjectWordIndex>();
      buildObjectWordIndex(*objects, *t.tables);
      verbs = buildVerbSynonymIndex(t.tables->verbSynonyms);
      buildNounNameIndex(nounNames, *t.tables, t.lists);
    }
    indexed = on;
  }
  ParserWorld in() const {
    return indexed ? ParserWorld{*t.tables, t.lists, objects.get(), &verbs, &nounNames} : t.in();
  }

  ParserTestWorld t;
  platform::ScriptedConsole console;
  ParserState parser;
  // Starting as true makes a later EXPECT_FALSE prove that the analysis cleared it.
  bool failed = true;  // every analysis clears it first
  bool indexed = false;
  std::unique_ptr<ObjectWordIndex> objects;
  VerbSynonymIndex verbs;
  NounNameIndex nounNames;
};

// The defaults describe a sentence that names no object: " GET ALL " is understood, yet both
// numbers stay 0 and both adjectives empty.
struct Case {
  std::string_view sentence;
  SentenceParts want;
  std::string_view nounAdjective = "";
  std::string_view objectAdjective = "";
  std::int16_t nounNumber = 0;
  std::int16_t objectNumber = 0;
};

void expectParts(const SentenceParts& want, const SentenceParts& got) {
  EXPECT_EQ(want.verb, got.verb);
  EXPECT_EQ(want.noun, got.noun);
  EXPECT_EQ(want.preposition, got.preposition);
  EXPECT_EQ(want.object, got.object);
}

// The returned words may differ from the typed ones. LOOK AT becomes EXAMINE, TORCH becomes
// LANTERN, and THE is dropped. A preposition right after the verb makes the one object fill both
// places: " LOOK UNDER BLUE BOX " gives BOX and 303 twice. Words after the object are ignored, as
// NOW PLEASE shows, and NORTH accepts unknown words after it without a message.
TEST_F(SentenceAnalysis, UnderstoodSentences) {
  for (const Case& c :
       {Case{" GET LAMP ", {"GET", "LAMP", "", ""}, "", "", 301},
        {" LOOK ", {"LOOK", "", "", ""}},
        {" PUT RED BALL IN BLUE BOX ", {"PUT", "BALL", "IN", "BOX"}, "RED", "BLUE", 302, 303},
        {" PUT THE GREEN BALL INTO BOX ", {"PUT", "BALL", "INTO", "BOX"}, "GREEN", "", 306, 303},
        {" LOOK AT LAMP ", {"EXAMINE", "LAMP", "", ""}, "", "", 301},
        {" CLIMB UP TREE ", {"DUMMY_VERB2", "TREE", "UP", "TREE"}, "", "", 304, 304},
        {" LOOK UNDER BLUE BOX ", {"LOOK", "BOX", "UNDER", "BOX"}, "BLUE", "BLUE", 303, 303},
        {" NORTH FOO BAR ", {"NORTH", "FOO", "BAR", ""}},
        {" GET TORCH ", {"GET", "LANTERN", "", ""}, "", "", 305},
        {" ATTACK ANGRY SENTRY ", {"ATTACK", "GUARD", "", ""}, "ANGRY", "", 512},
        {" GET ALL ", {"GET", "ALL", "", ""}},
        {" DROP 12 ", {"DROP", "12", "", ""}},
        {" GET LAMP FROM BOX NOW PLEASE ", {"GET", "LAMP", "FROM", "BOX"}, "", "", 301, 303},
        {" GET LAMP WITH ", {"GET", "LAMP", "WITH", ""}, "", "", 301},
        {" ANY ", {"ANY", "", "", ""}}}) {
    SCOPED_TRACE(c.sentence);
    for (bool indexes : {false, true}) {
      SCOPED_TRACE(indexes ? "with the indexes" : "scanning the tables");
      useIndexes(indexes);
      // A fresh state keeps the noun remembered from one case out of the next.
      ParserState fresh;
      parser = fresh;
      SentenceParts got = analyse(c.sentence);
      expectParts(c.want, got);
      EXPECT_FALSE(failed);
      EXPECT_EQ("", console.output);
      EXPECT_EQ(c.nounAdjective, parser.nounAdjective);
      EXPECT_EQ(c.objectAdjective, parser.objectAdjective);
      EXPECT_EQ(c.nounNumber, parser.nounNumber);
      EXPECT_EQ(c.objectNumber, parser.objectNumber);
      // The number belongs to the verb returned, so " LOOK AT LAMP " must give that of EXAMINE,
      // not of LOOK.
      EXPECT_EQ(text::lookUpVerb(c.want.verb), parser.verbNumber);
    }
  }
}

TEST_F(SentenceAnalysis, MessagesFailTheSentenceAndKeepTheWords) {
  struct Fault {
    std::string_view sentence;
    SentenceParts want;
    std::string_view output;
    // Console lines the analysis takes while reporting; of these cases only the unknown
    // preposition takes one.
    int linesRead = 0;
  };
  for (const Fault& c : {
           // A message does not end the analysis: the sentences of thirteen words still get their
           // first four sorted into parts, and XYZZY is reported after the word count. The last
           // case fails for its length alone, although its four parts are understood.
           Fault{" XYZZY ", {"XYZZY", "", "", ""}, "I don't understand XYZZY as a verb.\n"},
           {" THE ", {"", "", "", ""}, "I don't understand  as a verb.\n"},
           {" XYZZY LAMP ", {"XYZZY", "LAMP", "", ""}, "I don't understand XYZZY as a verb.\n"},
           {" GET ON ", {"GET", "ON", "", ""}, "I don't understand  as the object of a preposition.\n"},
           {" GET FOO ", {"GET", "FOO", "", ""}, "I don't understand FOO as a noun.\n"},
           {" PUT LAMP IN FOO ",
            {"PUT", "LAMP", "IN", "FOO"},
            "I don't understand FOO as the object of a preposition.\n"},
           {" GET LAMP QUICKLY ",
            {"GET", "LAMP", "QUICKLY", ""},
            "I don't understand QUICKLY as a preposition.\n",
            1},
           {" XYZZY 2 3 4 5 6 7 8 9 10 11 12 13 ",
            {"XYZZY", "2", "3", "4"},
            "Too many words in sentence\nI don't understand XYZZY as a verb.\n"},
           {" GET LAMP IN BOX 5 6 7 8 9 10 11 12 13 ",
            {"GET", "LAMP", "IN", "BOX"},
            "Too many words in sentence\n"},
       }) {
    SCOPED_TRACE(c.sentence);
    for (bool indexes : {false, true}) {
      SCOPED_TRACE(indexes ? "with the indexes" : "scanning the tables");
      useIndexes(indexes);
      platform::ScriptedConsole fresh;
      // Messages add up in the console, so a new one is needed for the exact comparison of output
      // and lines read.
      console = fresh;
      console.lines = {"ignored"};
      // A marker that a failed sentence must leave as it was.
      parser.currentAdjective = "KEPT";
      SentenceParts got = analyse(c.sentence);
      expectParts(c.want, got);
      EXPECT_TRUE(failed);
      EXPECT_EQ(c.output, console.output);
      EXPECT_EQ(c.linesRead, console.linesRead);
      // Even a noun that exists gets no number once the sentence fails: " PUT LAMP IN FOO "
      // returns LAMP but not 301.
      EXPECT_EQ(0, parser.nounNumber);
      EXPECT_EQ(0, parser.objectNumber);
      EXPECT_EQ("KEPT", parser.currentAdjective);
    }
  }
}

// The steps depend on their order, as the state is never reset between them. LOOK, understood
// without a noun, empties the memory, so THEM then stands for nothing. The failed XYZZY BOX and
// GET FOO leave it alone, so IT is still the green ball, 306 and not the red 302. In the last step
// HER and IT both mean the LAMP of the step before.
TEST_F(SentenceAnalysis, PronounsStandForTheNounOfTheLastHeaderUnderstood) {
  struct Step {
    std::string_view sentence;
    SentenceParts want;
    std::int16_t nounNumber = 0;
    std::int16_t objectNumber = 0;
  };
  // One parser state through a whole file of headers.
  for (const Step& s : {Step{" GET IT ", {"GET", "", "", ""}},  // nothing remembered yet
                        {" GET LAMP ", {"GET", "LAMP", "", ""}, 301},
                        {" DROP IT ", {"DROP", "LAMP", "", ""}, 301},
                        {" EXAMINE HIM ", {"EXAMINE", "LAMP", "", ""}, 301},
                        {" LOOK ", {"LOOK", "", "", ""}},
                        {" GET THEM ", {"GET", "", "", ""}},
                        {" GET GREEN BALL ", {"GET", "BALL", "", ""}, 306},
                        {" XYZZY BOX ", {"XYZZY", "BOX", "", ""}},
                        {" GET FOO ", {"GET", "FOO", "", ""}},
                        {" THROW IT ", {"THROW", "BALL", "", ""}, 306},
                        {" PUT LAMP IN IT ", {"PUT", "LAMP", "IN", "BALL"}, 301, 306},  // the green one
                        {" PUT HER IN IT ", {"PUT", "LAMP", "IN", "LAMP"}, 301, 301}}) {
    SCOPED_TRACE(s.sentence);
    SentenceParts got = analyse(s.sentence);
    expectParts(s.want, got);
    EXPECT_EQ(s.nounNumber, parser.nounNumber);
    EXPECT_EQ(s.objectNumber, parser.objectNumber);
  }
  // What is remembered is the noun the pronoun stood for, not HER, and the GREEN of the ball is
  // gone with it.
  EXPECT_EQ("LAMP", parser.lastNounWord);
  EXPECT_EQ("", parser.lastNounAdjective);
}

// Positions count from 1. In " GET RED BALL " word 2 is RED; once it is deleted BALL moves to
// position 2 and the count drops from 3 to 2. " GET BLUE BALL " stays whole because no ball is
// blue, and " GET RED " because no noun follows.
TEST_F(SentenceAnalysis, FindAdjectiveDeletesTheAdjectiveOfANamedObject) {
  struct AdjectiveCase {
    std::string_view sentence;
    int k;
    std::string_view adjective;
    std::string_view wordK;
  };
  for (auto c : {AdjectiveCase{" GET RED BALL ", 2, "RED", "BALL"},
                 {" GET BLUE BALL ", 2, "", "BLUE"},
                 {" HIT ANGRY SENTRY ", 2, "ANGRY", "SENTRY"},
                 {" GET RED ", 2, "", "RED"},
                 {" PUT BOX IN GREEN BALL ", 4, "GREEN", "BALL"}}) {
    SCOPED_TRACE(c.sentence);
    SentenceWords words = splitSentence(console, c.sentence, failed);
    // Taken before findAdjective, which shortens `words` in place.
    const int count = words.count;
    EXPECT_EQ(c.adjective, findAdjective(t.in(), words, c.k));
    EXPECT_EQ(c.wordK, words.word(c.k));
    EXPECT_EQ(c.adjective.empty() ? count : count - 1, words.count);
  }
}

}  // namespace
}  // namespace parser

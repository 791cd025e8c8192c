/*
 * Checks the steps from a sentence to its canonical verb, each on its own: punctuation and
 * two-word forms are rewritten in the line, the line is split into numbered slots, words are
 * deleted from the slots, and the first words become a verb. The verb cases also run the
 * compiler's analyseSentence on the same sentence, so the two ways must agree. Most tests compare
 * slots through wordsOf, which also checks the unused ones.
 */
#include "parser/sentence_normaliser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parser/header_analysis.h"
#include "parser/parser_test_world.h"
#include "platform/scripted_console.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

// Slots are numbered from 1. Those past the count must be empty, so a word left behind by a split,
// a deletion or a verb rewrite fails the test even when the count is right.
std::vector<std::string> wordsOf(const SentenceWords& words) {
  std::vector<std::string> result;
  for (int k = 1; k <= words.count; ++k) result.push_back(std::string(words.word(k)));
  for (int k = words.count + 1; k <= kSentenceWordSlots; ++k) EXPECT_EQ("", words.word(k)) << "slot " << k;
  return result;
}

TEST(NormaliseSentence, RewritesPunctuationAndTwoWordForms) {
  struct Case {
    std::string line, want;
  };
  // The pair is taken by value because normaliseSentence edits the line in place. IN TOWN and BY
  // BAND stay as they are: a form matches whole words, not the start of a longer one.
  for (auto [line, want] : {Case{" GET LAMP, BOX ", " GET LAMP AND BOX "},
                            {" GET LAMP;BOX ", " GET LAMP AND BOX "},
                            {" GO IN TO CAVE ", " GO INTO CAVE "},
                            {" SIT NEXT TO FIRE ", " SIT NEAR FIRE "},
                            {" SIT NEAR BY FIRE ", " SIT BY FIRE "},
                            {" A AND AND AND B ", " A AND B "},
                            {" EAT,  THEN DRINK ", " EAT AND DRINK "},
                            {" A AND THEN AND THEN B ", " A AND AND B "},  // AND AND is rewritten before
                            {" LOOK  AROUND ", " LOOK AROUND "},
                            {" EAT AND THEN DRINK ", " EAT AND DRINK "},
                            {" GO IN TOWN AND BY BAND ", " GO IN TOWN AND BY BAND "},
                            {" LOOK ", " LOOK "}}) {
    SCOPED_TRACE(line);
    normaliseSentence(line);
    EXPECT_EQ(want, line);
  }
}

TEST(ReplaceAll, SearchesFromTheStartAgainAndKeepsEightyCharacters) {
  // Each comma becomes five characters, so the 32 characters soon pass the limit. Two characters
  // and fifteen whole replacements make 77, which leaves room for three characters of the
  // sixteenth.
  std::string line = " X" + std::string(30, ',');
  replaceAll(",", " AND ", line);
  std::string want = " X";
  while (want.size() < 80) want += " AND ";
  want.resize(80);  // the last commas were pushed past the end
  EXPECT_EQ(want, line);

  // Four blanks shrink to three, two and then one because the search starts again after each
  // replacement. One pass over separate pairs would leave two.
  std::string doubled = "A    B";
  replaceAll("  ", " ", doubled);
  EXPECT_EQ("A B", doubled);
}

TEST(SplitSentence, WordCharactersNoiseWordsAndTheTwelveWordLimit) {
  struct Case {
    std::string_view line;
    std::vector<std::string> words;
    bool tooMany;
  };
  // Hyphens and apostrophes count inside a word but not at its start, and a word is cut to 15
  // characters. The last case shows that noise words use up the limit: THE is one of the first
  // twelve, so 13 is dropped, and removing THE then leaves eleven words.
  for (const auto& c : {Case{" DON'T LOOK-OUT ", {"DON'T", "LOOK-OUT"}, false},
                        {" -HYPHEN 'QUOTE A:B ", {"HYPHEN", "QUOTE", "A:B"}, false},
                        {" GET.LAMP,NOW!", {"GET", "LAMP"}, false},
                        {" PICK UP THE LAMP ", {"PICK", "UP", "LAMP"}, false},
                        {" THE A AN MY ITS PLEASE NOW ", {}, false},
                        {" THE THE X THE ", {"X"}, false},
                        {" ABCDEFGHIJKLMNOPQRST-UV END", {"ABCDEFGHIJKLMNO", "END"}, false},
                        {"", {}, false},
                        {" 1 2 3 4 5 6 7 8 9 10 11 12 ",
                         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
                         false},
                        {" 1 2 3 4 5 6 7 8 9 10 11 12 13 ",
                         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
                         true},
                        {" THE 2 3 4 5 6 7 8 9 10 11 12 13 ",
                         {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
                         true}}) {
    SCOPED_TRACE(c.line);
    platform::ScriptedConsole console;
    bool failed = false;
    SentenceWords words = splitSentence(console, c.line, failed);
    EXPECT_EQ(c.words, wordsOf(words));
    EXPECT_EQ(c.tooMany, failed);
    // The message must appear exactly when the sentence fails, and nothing may be printed
    // otherwise.
    EXPECT_EQ(c.tooMany ? "Too many words in sentence\n" : "", console.output);
  }
}

TEST(DeleteWord, MovesLaterWordsDownAndEmptiesTheLastSlot) {
  SentenceWords words;
  words.slots = {"A", "B", "C"};
  words.count = 3;
  deleteWord(words, 2);
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), wordsOf(words));
  // Deletes the last word, where nothing is left to move down, and then the only one, which must
  // bring the count to 0.
  deleteWord(words, 2);
  deleteWord(words, 1);
  EXPECT_EQ(0, words.count);
  EXPECT_EQ("", words.word(1));
}

TEST(CanonicaliseVerb, AbbreviationsTwoWordVerbsAndSynonyms) {
  ParserTestWorld t;
  t.verbSynonyms(33, "GRAB SNATCH");    // GET
  t.verbSynonyms(59, "ATTACK SNATCH");  // DUMMY_VERB2: a built-in result, and a word declared twice
  t.verbSynonyms(19, "CHECK");          // LOOK: CHECK has become EXAMINE before synonyms are looked at
  // Built after the synonyms are declared, because the vocabulary is made from the tables as they
  // stand at this call.
  auto vocabulary = std::make_unique<HeaderVocabulary>();
  buildHeaderVocabulary(*vocabulary, *t.tables, t.lists);
  struct Case {
    std::string_view sentence;
    std::vector<std::string> words;
    bool verb;
  };
  // KILL is not declared above but gives DUMMY_VERB2: the built-in rewriting makes it ATTACK,
  // which is then found as a declared synonym. SNATCH belongs to verbs 33 and 59, and the higher
  // one wins. GO NORTH stays two words and is no verb, while GO INTO is a form of ENTER.
  for (const auto& c : {Case{" PICK UP THE LAMP ", {"GET", "LAMP"}, true},
                        {" PICK LAMP ", {"PICK", "LAMP"}, false},
                        {" TAKE OFF COAT ", {"REMOVE", "COAT"}, true},
                        {" TAKE COAT ", {"GET", "COAT"}, true},
                        {" LOOK IN BOX ", {"EXAMINE", "BOX"}, true},
                        {" LOOK AT BOX ", {"EXAMINE", "BOX"}, true},
                        {" LOOK UNDER BOX ", {"LOOK", "UNDER", "BOX"}, true},
                        {" LOOK ", {"LOOK"}, true},
                        {" X ", {"X"}, false},
                        {" N ", {"NORTH"}, true},
                        {" I ", {"INVENTORY"}, true},
                        {" EX ROCK ", {"EXAMINE", "ROCK"}, true},
                        {" SW ", {"SOUTHWEST"}, true},
                        {" EXT FIRE ", {"EXTINGUISH", "FIRE"}, true},
                        {" LEAVE ", {"EXIT"}, true},
                        {" GO INTO HUT ", {"ENTER", "HUT"}, true},
                        {" GO NORTH ", {"GO", "NORTH"}, false},
                        {" TALK WITH ELF ", {"TELL", "ELF"}, true},
                        {" PUT DOWN CUP ", {"DROP", "CUP"}, true},
                        {" PUT ON HAT ", {"WEAR", "HAT"}, true},
                        {" PUT OUT FIRE ", {"EXTINGUISH", "FIRE"}, true},
                        {" PLACE CUP ", {"PUT", "CUP"}, true},
                        {" SHUT DOOR ", {"CLOSE", "DOOR"}, true},
                        {" TOUCH WALL ", {"PUSH", "WALL"}, true},
                        {" DUMP SACK ", {"THROW", "SACK"}, true},
                        {" SHOUT ", {"YELL"}, true},
                        {" SHOOT ", {"FIRE"}, true},
                        {" INSPECT ", {"EXAMINE"}, true},
                        {" GRAB LAMP ", {"GET", "LAMP"}, true},
                        {" KILL TROLL ", {"DUMMY_VERB2", "TROLL"}, true},
                        {" SNATCH ", {"DUMMY_VERB2"}, true},
                        {" CHECK ", {"EXAMINE"}, true},
                        {" VERB ", {"VERB"}, true},
                        {" THE ", {}, false}}) {
    SCOPED_TRACE(c.sentence);
    platform::ScriptedConsole console;
    bool failed = false;
    SentenceWords words = splitSentence(console, c.sentence, failed);
    // The verb is rewritten in the slots themselves, so the words are compared after this call.
    EXPECT_EQ(c.verb, canonicaliseVerb(words, t.tables->verbSynonyms));
    EXPECT_EQ(c.words, wordsOf(words));
    // The compiler's parser makes the same verb, with its number: 0 for a word of no verb, VERB too.
    SentenceText text;
    text.assign(c.sentence);
    // A new state for each sentence keeps an addressee or a last noun from reaching the next case.
    // The test declares no nouns, and of the analysis only the verb, its recognition and its
    // number are compared.
    ParserState parser;
    const HeaderMeaning meaning = analyseSentence(console, text, *vocabulary, parser, failed);
    EXPECT_EQ(c.words.empty() ? "" : c.words[0], meaning.verb);
    EXPECT_EQ(c.verb, parser.verbRecognised);
    EXPECT_EQ(c.words.empty() ? 0 : text::lookUpVerb(c.words[0]), parser.verbNumber);
  }
}

TEST(CanonicaliseVerb, AnEmptyFirstWordIsNeverADeclaredSynonym) {
  ParserTestWorld t;
  // A declared word is found between blanks, so an empty word would look like two blanks in a row,
  // which this declaration contains. The empty slot must still give no verb.
  t.verbSynonyms(33, "GRAB  SNATCH");  // double blanks inside the declaration
  SentenceWords words;
  EXPECT_FALSE(canonicaliseVerb(words, t.tables->verbSynonyms));
  EXPECT_EQ("", words.word(1));
}

}  // namespace
}  // namespace parser

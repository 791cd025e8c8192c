/*
 * Checks the steps that turn a typed command into canonical words: rewriting punctuation and
 * phrases, taking off the creature spoken to, splitting the rest into words and reducing the first
 * of them to one verb. The early steps work on the whole line as a string; after the split the
 * words sit in numbered slots that begin at 1. Where a step can use an index or a scan, or give
 * owned words or views, the same case goes through both ways and must come out alike. Several
 * steps change their argument in place, so each pass starts from a fresh copy.
 */
#include "parser/sentence_normaliser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parser/object_word_index.h"
#include "parser/parser_test_world.h"
#include "parser/verb_synonym_index.h"
#include "platform/scripted_console.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

// Gives words 1 to count as strings, so that owned words and views can be compared with the same
// expected list.
template <typename Word>
std::vector<std::string> wordsOf(const BasicSentenceWords<Word>& words) {
  std::vector<std::string> result;
  for (int k = 1; k <= words.count; ++k) result.push_back(std::string(words.word(k)));
  // The slots past count must read as empty: a step that lowers count but leaves an old word
  // behind fails here, in whichever test called.
  for (int k = words.count + 1; k <= kSentenceWordSlots; ++k) EXPECT_EQ("", words.word(k)) << "slot " << k;
  return result;
}

TEST(NormaliseSentence, RewritesPunctuationAndTwoWordForms) {
  struct Case {
    std::string line, want;
  };
  // The pairs are taken by value because normaliseSentence needs a line it may change. The phrases
  // match whole words only: IN TO becomes INTO, but IN TOWN stays as it is.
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
    // Traced before the call, so that a failure shows the line as typed and not as rewritten.
    SCOPED_TRACE(line);
    normaliseSentence(line);
    EXPECT_EQ(want, line);
  }
}

TEST(ReplaceAll, SearchesFromTheStartAgainAndKeepsEightyCharacters) {
  // This makes 32 characters, and each replacement adds four. The 80 characters that remain hold "
  // X", fifteen whole " AND " (77 characters so far) and the " AN" of a sixteenth.
  std::string line = " X" + std::string(30, ',');
  replaceAll(",", " AND ", line);
  std::string want = " X";
  while (want.size() < 80) want += " AND ";
  want.resize(80);  // the last commas were pushed past the end
  EXPECT_EQ(want, line);

  // Four blanks shrink to three, two and then one, because the blank just put in is looked at
  // again. A single pass that went on behind each replacement would leave two.
  std::string doubled = "A    B";
  replaceAll("  ", " ", doubled);
  EXPECT_EQ("A B", doubled);
}

// The first word is cut off only if it names a creature or is one of the everyone words; an AND
// right after it goes too. With " GUARD AND HELLO " both GUARD and AND are cut, so two blanks join
// the one already at the end.
TEST(FindAddressee, CreaturesAndTheEveryoneWords) {
  ParserTestWorld t;
  t.creature(512, "GUARD", "", 0, "SENTRY");
  t.creature(513, "CAT", "BLACK");
  t.noun(300, "LAMP");
  t.noun(301, "CAT", "WOODEN");  // a noun comes before a creature of the same name
  struct Case {
    std::string line;
    std::int16_t addressee;
    std::string rest;
  };
  // Every cut after a word appends a blank.
  for (auto c : {Case{" GUARD AND HELLO ", 512, " HELLO   "},
                 {" SENTRY GET LAMP ", 512, " GET LAMP  "},
                 {" EVERYBODY SING ", 124, " SING  "},
                 {" EVERYONE AND SING ", 124, " SING   "},
                 {" ANYONE HELP ", 123, " HELP  "},
                 {" ANYBODY ", 123, "  "},
                 {" LAMP ON ", 0, " LAMP ON "},
                 {" GET LAMP ", 0, " GET LAMP "},
                 {" guard hello ", 512, " hello  "},
                 {" CAT SIT ", 0, " CAT SIT "},
                 {" ", 0, " "}}) {
    SCOPED_TRACE(c.line);
    // The objects a word names are found by the index or by a scan of the tables, with one answer.
    auto index = std::make_unique_for_overwrite<ObjectWordIndex>();
    // Built once the nouns and creatures are declared, and before any lookup:
    // make_unique_for_overwrite does not zero the memory, so the index has no usable content until
    // this call.
    buildObjectWordIndex(*index, *t.tables);
    const ObjectWordIndex* built = index.get();
    for (const ObjectWordIndex* used : {static_cast<const ObjectWordIndex*>(nullptr), built}) {
      ParserWorld in = t.in();
      in.index = used;
      ParserState parser;
      // A value that no case expects, so the cases that want 0 also prove that findAddressee sets
      // the field when it finds nobody.
      parser.addressee = 99;
      // Copied for each pass, since findAddressee cuts the line in place and the second lookup
      // must start from the same text.
      std::string line = c.line;
      findAddressee(line, in, parser);
      EXPECT_EQ(c.addressee, parser.addressee);
      EXPECT_EQ(c.rest, line);
    }
  }
}

// A hyphen, apostrophe or colon belongs to a word but the first two cannot begin one, so -HYPHEN
// gives HYPHEN. Other punctuation parts words as a blank does, and a word is cut to its first
// fifteen characters.
TEST(SplitSentence, WordCharactersNoiseWordsAndTheTwelveWordLimit) {
  struct Case {
    std::string_view line;
    std::vector<std::string> words;
    bool tooMany;
  };
  // Noise words are dropped only after the limit of twelve has been applied. THE followed by 2 to
  // 13 makes thirteen words: the 13 is refused with the message, then THE goes, and eleven words
  // are left although the call reports failure.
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
    EXPECT_EQ(c.tooMany ? "Too many words in sentence\n" : "", console.output);
    // The same words as views of the line, with the same message.
    platform::ScriptedConsole viewConsole;
    bool viewFailed = false;
    const SentenceWordViews views = splitSentenceViews(viewConsole, c.line, viewFailed);
    EXPECT_EQ(c.words, wordsOf(views));
    EXPECT_EQ(c.tooMany, viewFailed);
    EXPECT_EQ(console.output, viewConsole.output);
  }
}

// Word numbers begin at 1 while slots is indexed from 0, so deleting word 2 of A, B, C moves C
// from slots[2] to slots[1]. The wordsOf check then shows that the third slot no longer holds C.
TEST(DeleteWord, MovesLaterWordsDownAndEmptiesTheLastSlot) {
  SentenceWords words;
  words.slots = {"A", "B", "C"};
  words.count = 3;
  deleteWord(words, 2);
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), wordsOf(words));
  // C is now the last word, so nothing is moved down and its slot only has to be emptied.
  deleteWord(words, 2);
  deleteWord(words, 1);
  EXPECT_EQ(0, words.count);
  EXPECT_EQ("", words.word(1));
}

// The built-in rewriting comes first and the declared synonyms are looked up with its result. KILL
// is declared nowhere, yet it ends as DUMMY_VERB2 because it first becomes ATTACK, which verb 59
// declares. SNATCH is declared for 33 and 59, and the higher number wins.
TEST(CanonicaliseVerb, AbbreviationsTwoWordVerbsAndSynonyms) {
  ParserTestWorld t;
  t.verbSynonyms(33, "GRAB SNATCH");    // GET
  t.verbSynonyms(59, "ATTACK SNATCH");  // DUMMY_VERB2: a built-in result, and a word declared twice
  t.verbSynonyms(19, "CHECK");          // LOOK: CHECK has become EXAMINE before synonyms are looked at
  struct Case {
    std::string_view sentence;
    std::vector<std::string> words;
    bool verb;
  };
  // A two-word verb takes one slot afterwards: PICK UP THE LAMP loses THE in the split, then PICK
  // UP becomes GET and LAMP moves down to word 2. PICK without UP is left alone and is no verb.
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
    // The synonym index must give what the scan of the synonym lines gives.
    const VerbSynonymIndex index = buildVerbSynonymIndex(t.tables->verbSynonyms);
    for (const VerbSynonymIndex* used : {static_cast<const VerbSynonymIndex*>(nullptr), &index}) {
      platform::ScriptedConsole console;
      bool failed = false;
      // Split again for each pass, because canonicaliseVerb overwrites the first word and may
      // delete the second.
      SentenceWords words = splitSentence(console, c.sentence, failed);
      EXPECT_EQ(c.verb, canonicaliseVerb(words, t.tables->verbSynonyms, used));
      EXPECT_EQ(c.words, wordsOf(words));
      // As views of the sentence, the verb's number given as well: -1 for a word of no verb, VERB too.
      SentenceWordViews views = splitSentenceViews(console, c.sentence, failed);
      const int number = canonicalVerbNumber(views, t.tables->verbSynonyms, used);
      EXPECT_EQ(c.words, wordsOf(views));
      // The empty list is tested first, so that words[0] is not read for the sentence that holds
      // nothing but THE.
      EXPECT_EQ(c.words.empty() || !c.verb || c.words[0] == "VERB" ? -1 : text::lookUpVerb(c.words[0]),
                number);
    }
  }
}

TEST(VerbSynonymIndex, AWordCountsOnlyBetweenTwoBlanks) {
  text::VerbSynonyms lines;
  text::buildVerbTable(lines);
  lines[33] = " GRAB  SNATCH  * ";
  lines[40] = "HOLD GRIP ";   // no leading blank: HOLD is not between blanks
  lines[41] = " SEIZE GRAB";  // no trailing blank: GRAB is not between blanks here
  lines[59] = " SNATCH  * ";  // declared twice: the higher verb wins
  const VerbSynonymIndex index = buildVerbSynonymIndex(lines);
  struct Case {
    std::string_view word;
    std::int16_t verb;
  };
  // GRAB gives 33 although the higher verb 41 mentions it too, since that mention lacks its
  // closing blank. The result 0 means that no verb declares the word, and a part of a word or a
  // longer word does not count.
  for (auto [word, verb] : {Case{"GRAB", 33},
                            {"SNATCH", 59},
                            {"GRIP", 40},
                            {"HOLD", 0},
                            {"SEIZE", 41},
                            {"*", 59},
                            {"none", 0},
                            {"GRA", 0},
                            {"GRABS", 0}}) {
    EXPECT_EQ(verb, declaredVerbOf(index, word)) << word;
  }
}

// Looking for a word with a blank on either side turns an empty word into two blanks, which the
// double blank in this declaration would match. The empty first word therefore has to be ruled out
// before the search.
TEST(CanonicaliseVerb, AnEmptyFirstWordIsNeverADeclaredSynonym) {
  ParserTestWorld t;
  t.verbSynonyms(33, "GRAB  SNATCH");  // double blanks inside the declaration
  SentenceWords words;
  EXPECT_FALSE(canonicaliseVerb(words, t.tables->verbSynonyms));
  EXPECT_EQ("", words.word(1));
}

}  // namespace
}  // namespace parser

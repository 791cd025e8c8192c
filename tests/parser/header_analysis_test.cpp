/*
 * Feeds single sentences to the header parser and checks the words, object numbers, messages and
 * carried state that come out. The fixture fills a small world, builds the vocabulary from it
 * once, and gives the compiler's parser and the reference model a console and a state each, so
 * that neither can influence the other's result. One test clears that state before each sentence,
 * another runs all its steps on the same one. The last two tests do without the fixture and take
 * the addressee search and the text rewrites by themselves.
 */
#include "parser/header_analysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "parser/parser_test_world.h"
#include "parser/reference_parser.h"
#include "parser/sentence_normaliser.h"
#include "platform/scripted_console.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;
using testing_support::ReferenceMeaning;
using testing_support::ReferenceParserState;

struct Words {
  std::string_view verb, noun, preposition, object;
};

// Nouns and creatures that the sentences below talk about. Each sentence is analysed by the compiler's
// parser and by the reference model, which must both give what the case expects.
class SentenceAnalysis : public ::testing::Test {
 protected:
  // The names go in before the vocabulary is built from them, so a new word belongs above the last
  // call. The two BALLs differ only in adjective: RED BALL has to give 302 and GREEN BALL 306.
  SentenceAnalysis() {
    t.noun(301, "LAMP");
    t.noun(302, "BALL", "RED");
    t.noun(303, "BOX", "BLUE");
    t.noun(304, "TREE");
    t.noun(305, "LANTERN", "", 0, "TORCH");
    t.noun(306, "BALL", "GREEN");
    t.creature(512, "GUARD", "ANGRY", 0, "SENTRY");
    t.verbSynonyms(59, "CLIMB");  // DUMMY_VERB2
    buildHeaderVocabulary(*vocabulary, *t.tables, t.lists);
  }

  // Runs the analysis alone, without the addressee search or the rewrites, so the sentences are
  // written upper case with a blank at each end. The text is gone on return, so the words of the
  // result must not point into it.
  HeaderMeaning analyse(std::string_view sentence) {
    SentenceText text;
    text.assign(sentence);
    return analyseSentence(console, text, *vocabulary, parser, failed);
  }
  ReferenceMeaning analyseByReference(std::string_view sentence) {
    return testing_support::referenceAnalyseSentence(referenceConsole, sentence, t.in(), reference,
                                                     referenceFailed);
  }

  ParserTestWorld t;
  std::unique_ptr<HeaderVocabulary> vocabulary = std::make_unique<HeaderVocabulary>();
  platform::ScriptedConsole console;
  ParserState parser;
  bool failed = true;  // every analysis clears it first
  platform::ScriptedConsole referenceConsole;
  ReferenceParserState reference;
  bool referenceFailed = true;
};

// What a case leaves out is still checked: GET ALL names no number, so both numbers have to be 0
// and both adjectives empty.
struct Case {
  std::string_view sentence;
  Words want;
  std::string_view nounAdjective = "";
  std::string_view objectAdjective = "";
  std::int16_t nounNumber = 0;
  std::int16_t objectNumber = 0;
};

template <typename Meaning>
void expectWords(const Words& want, const Meaning& got) {
  EXPECT_EQ(want.verb, got.verb);
  EXPECT_EQ(want.noun, got.noun);
  EXPECT_EQ(want.preposition, got.preposition);
  EXPECT_EQ(want.object, got.object);
}

TEST_F(SentenceAnalysis, UnderstoodSentences) {
  // With a preposition but a single noun, the noun fills both places: CLIMB UP TREE gives TREE as
  // noun and as object, 304 twice. Synonyms come back as the main name, TORCH as LANTERN 305, and
  // LOOK AT turns into EXAMINE. NORTH takes FOO and BAR without complaint and leaves both numbers
  // 0.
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
        {" ANY ", {"ANY", "", "", ""}},
        // An adjective is taken off only before a word that names an object with it.
        {" GET RED BALL ", {"GET", "BALL", "", ""}, "RED", "", 302},
        {" PUT BOX IN GREEN BALL ", {"PUT", "BOX", "IN", "BALL"}, "", "GREEN", 303, 306},
        {" HIT ANGRY SENTRY ", {"ATTACK", "GUARD", "", ""}, "ANGRY", "", 512}}) {
    SCOPED_TRACE(c.sentence);
    parser = ParserState{};
    const HeaderMeaning got = analyse(c.sentence);
    expectWords(c.want, got);
    EXPECT_FALSE(failed);
    // The console is not renewed between sentences, so one unexpected message also fails the cases
    // after it.
    EXPECT_EQ("", console.output);
    EXPECT_EQ(c.nounAdjective, parser.nounAdjective);
    EXPECT_EQ(c.objectAdjective, parser.objectAdjective);
    EXPECT_EQ(c.nounNumber, parser.nounNumber);
    EXPECT_EQ(c.objectNumber, parser.objectNumber);
    EXPECT_EQ(text::lookUpVerb(c.want.verb), parser.verbNumber);
    EXPECT_EQ(text::lookUpVerb(c.want.verb), got.verbNumber);

    reference = ReferenceParserState{};
    expectWords(c.want, analyseByReference(c.sentence));
    EXPECT_FALSE(referenceFailed);
    EXPECT_EQ(c.nounNumber, reference.nounNumber);
    EXPECT_EQ(c.objectNumber, reference.objectNumber);
  }
}

TEST_F(SentenceAnalysis, MessagesFailTheSentenceAndKeepTheWords) {
  struct Fault {
    std::string_view sentence;
    Words want;
    std::string_view output;
    int linesRead = 0;
  };
  // BLUE belongs to no BALL, so in GET BLUE BALL it is not taken off: it becomes the noun and BALL
  // lands in the preposition's place. Thirteen words are too many, yet the first four are kept and
  // analysed, so XYZZY adds its own message after the first one, while GET LAMP IN BOX fails by
  // its length alone. THE is dropped and leaves an empty verb, hence the two blanks in that
  // message.
  for (const Fault& c : {
           Fault{" XYZZY ", {"XYZZY", "", "", ""}, "I don't understand XYZZY as a verb.\n"},
           {" THE ", {"", "", "", ""}, "I don't understand  as a verb.\n"},
           {" XYZZY LAMP ", {"XYZZY", "LAMP", "", ""}, "I don't understand XYZZY as a verb.\n"},
           {" GET ON ", {"GET", "ON", "", ""}, "I don't understand  as the object of a preposition.\n"},
           {" GET FOO ", {"GET", "FOO", "", ""}, "I don't understand FOO as a noun.\n"},
           {" GET BLUE BALL ", {"GET", "BLUE", "BALL", ""}, "I don't understand BLUE as a noun.\n"},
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
    console = platform::ScriptedConsole{};
    // Has to follow the renewal of the console, which would wipe the line. The QUICKLY case reads
    // it.
    console.lines = {"ignored"};
    parser.currentAdjective = text::ShortWord("KEPT");
    const HeaderMeaning got = analyse(c.sentence);
    expectWords(c.want, got);
    EXPECT_TRUE(failed);
    EXPECT_EQ(c.output, console.output);
    EXPECT_EQ(c.linesRead, console.linesRead);
    // Both are 0 even where the words are known, as for LAMP and BOX in the overlong sentence.
    EXPECT_EQ(0, parser.nounNumber);
    EXPECT_EQ(0, parser.objectNumber);
    EXPECT_EQ("KEPT", parser.currentAdjective);

    referenceConsole = platform::ScriptedConsole{};
    referenceConsole.lines = {"ignored"};
    expectWords(c.want, analyseByReference(c.sentence));
    EXPECT_TRUE(referenceFailed);
    EXPECT_EQ(c.output, referenceConsole.output);
  }
}

TEST_F(SentenceAnalysis, PronounsStandForTheNounOfTheLastHeaderUnderstood) {
  // A pronoun stands for the noun of an earlier header, not of its own: in PUT LAMP IN IT the
  // remembered noun is still BALL 306, and only afterwards is it LAMP, which makes HER and IT both
  // 301 in the next step. LOOK has no noun and empties the memory, so GET THEM finds nothing.
  // XYZZY BOX and GET FOO fail and leave BALL in place for THROW IT.
  struct Step {
    std::string_view sentence;
    Words want;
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
    expectWords(s.want, analyse(s.sentence));
    EXPECT_EQ(s.nounNumber, parser.nounNumber);
    EXPECT_EQ(s.objectNumber, parser.objectNumber);
    expectWords(s.want, analyseByReference(s.sentence));
    EXPECT_EQ(s.nounNumber, reference.nounNumber);
    EXPECT_EQ(s.objectNumber, reference.objectNumber);
  }
  // LAMP has no adjective, so nothing of the GREEN BALL remembered before it may remain.
  EXPECT_EQ("LAMP", parser.lastNounWord);
  EXPECT_EQ("", parser.lastNounAdjective);
  EXPECT_EQ("LAMP", reference.lastNounWord);
}

TEST(FindAddressee, CreaturesAndTheEveryoneWords) {
  ParserTestWorld t;
  t.creature(512, "GUARD", "", 0, "SENTRY");
  t.creature(513, "CAT", "BLACK");
  t.noun(300, "LAMP");
  t.noun(301, "CAT", "WOODEN");  // a noun comes before a creature of the same name
  HeaderVocabulary vocabulary;
  buildHeaderVocabulary(vocabulary, *t.tables, t.lists);
  struct Case {
    std::string_view text;
    std::int16_t addressee;
    std::string_view rest;
  };
  // The text as it follows the keyword; every cut after a word appends a blank. The compiler's parser
  // takes the text upper case.
  for (auto c : {Case{" GUARD AND HELLO", 512, " HELLO   "},
                 {" SENTRY GET LAMP", 512, " GET LAMP  "},
                 {" EVERYBODY SING", 124, " SING  "},
                 {" EVERYONE AND SING", 124, " SING   "},
                 {" ANYONE HELP", 123, " HELP  "},
                 {" ANYBODY", 123, "  "},
                 {" LAMP ON", 0, " LAMP ON "},
                 {" GET LAMP", 0, " GET LAMP "},
                 {" guard hello", 512, " HELLO  "},
                 {" CAT SIT", 0, " CAT SIT "},
                 {"", 0, " "}}) {
    SCOPED_TRACE(c.text);
    ParserState parser;
    // No case expects 99, so those that expect 0 also prove that the field is written when nobody
    // is addressed.
    parser.addressee = 99;
    SentenceText text;
    // assign adds one blank and each word cut adds another: GUARD AND HELLO loses two words and
    // ends in three blanks, ANYBODY loses one and leaves two blanks.
    text.assign(c.text);
    findAddressee(text, vocabulary, parser);
    EXPECT_EQ(c.addressee, parser.addressee);
    EXPECT_EQ(c.rest, text.view());

    testing_support::ReferenceParserState reference;
    std::string line = std::string(c.text) + " ";
    testing_support::referenceFindAddressee(line, t.in(), reference);
    EXPECT_EQ(c.addressee, reference.addressee);
  }
}

TEST(SentenceText, NormalisesAsTheStringRewritesDo) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  // The rewrites go by whole words, so IN TOWN stays although it begins like IN TO. They are not
  // repeated until nothing changes: where AND THEN becomes AND twice, the resulting AND AND stays,
  // while an AND AND AND that was there from the start shrinks to one.
  for (auto [text, want] : {Case{" GET LAMP, BOX", " GET LAMP AND BOX "},
                            {" GET LAMP;BOX", " GET LAMP AND BOX "},
                            {" GO IN TO CAVE", " GO INTO CAVE "},
                            {" SIT NEXT TO FIRE", " SIT NEAR FIRE "},
                            {" SIT NEAR BY FIRE", " SIT BY FIRE "},
                            {" A AND AND AND B", " A AND B "},
                            {" EAT,  THEN DRINK", " EAT AND DRINK "},
                            {" A AND THEN AND THEN B", " A AND AND B "},
                            {" LOOK  AROUND", " LOOK AROUND "},
                            {" GO IN TOWN AND BY BAND", " GO IN TOWN AND BY BAND "},
                            {" X,", " X AND "},
                            {" LOOK", " LOOK "}}) {
    SCOPED_TRACE(text);
    SentenceText sentence;
    sentence.assign(text);
    sentence.normalise();
    EXPECT_EQ(want, sentence.view());
  }
  // Rewrites that lengthen the text keep 80 characters, as replaceAll does.
  std::string commas = " X";
  // The text is 42 characters long and each of the 20 commas grows to AND between blanks, four
  // characters more, so it would reach 122 without the limit.
  for (int i = 0; i < 20; ++i) commas += ",Y";
  SentenceText sentence;
  sentence.assign(commas);
  sentence.normalise();
  std::string want = commas + " ";
  normaliseSentence(want);
  EXPECT_EQ(want, sentence.view());
  EXPECT_EQ(80u, sentence.view().size());
}

}  // namespace
}  // namespace parser

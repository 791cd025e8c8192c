// The compiler's header parser against the reference model (the parser as it was before its vocabulary),
// header by header with one parser state each through a whole file: every header of the conformance games
// in the worlds their .DAT files make, and a generated table of odd sentences in two small worlds. Words,
// verb numbers, failures, messages, lines read, the text as "in COMMAND" shows it and the state carried to
// the next header must all agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver/compile_steps.h"
#include "parser/header_analysis.h"
#include "parser/parser_test_world.h"
#include "parser/reference_parser.h"
#include "platform/disk_space.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "support/temp_dir.h"
#include "text/text_utils.h"

namespace parser {
namespace {

using testing_support::ReferenceMeaning;
using testing_support::ReferenceParserState;

// Both parsers through the same headers, each with its own console and state.
class TwoParsers {
 public:
  // The world and lists must be complete by now: the vocabulary is built from them once, here,
  // while the reference model is handed them with each header.
  TwoParsers(const world::WorldTables& world, const world::SourceLists& lists) : in_{world, lists} {
    buildHeaderVocabulary(*vocabulary_, world, lists);
  }

  // `text` is a header's text after its keyword, as the .CMD reader hands it on. Returns how many headers
  // have been compared so far.
  void compare(std::string_view text) {
    SCOPED_TRACE("header text [" + std::string(text) + "]");
    ++compared;
    // The consoles are new for each header so that output and lines read belong to it alone.
    // parser_ and reference_ are kept, since a pronoun depends on the headers before it; the same
    // headers in another order could give other words.
    console_ = platform::ScriptedConsole{};
    referenceConsole_ = platform::ScriptedConsole{};
    console_.lines = {"one"};
    referenceConsole_.lines = {"one"};
    SentenceText sentence;
    sentence.assign(text);
    bool failed = false;
    // The analysis may change the text it is given, so what is left in sentence is compared below
    // with the line that the reference fills in.
    const HeaderMeaning got = analyseHeader(console_, sentence, *vocabulary_, parser_, failed);
    std::string line;
    bool referenceFailed = false;
    const ReferenceMeaning want = testing_support::referenceAnalyseHeader(referenceConsole_, text, line, in_,
                                                                          reference_, referenceFailed);

    EXPECT_EQ(want.verb, got.verb);
    EXPECT_EQ(want.noun, got.noun);
    EXPECT_EQ(want.preposition, got.preposition);
    EXPECT_EQ(want.object, got.object);
    EXPECT_EQ(want.verbNumber, got.verbNumber);
    EXPECT_EQ(referenceFailed, failed);
    EXPECT_EQ(referenceConsole_.output, console_.output);
    EXPECT_EQ(referenceConsole_.linesRead, console_.linesRead);
    EXPECT_EQ(line, sentence.view());

    // The state is compared after failed headers too. A difference in it might otherwise show only
    // at some later header with a pronoun, far from its cause.
    EXPECT_EQ(reference_.currentAdjective, parser_.currentAdjective);
    EXPECT_EQ(reference_.nounAdjective, parser_.nounAdjective);
    EXPECT_EQ(reference_.objectAdjective, parser_.objectAdjective);
    EXPECT_EQ(reference_.nounNumber, parser_.nounNumber);
    EXPECT_EQ(reference_.objectNumber, parser_.objectNumber);
    EXPECT_EQ(reference_.lastNounWord, parser_.lastNounWord);
    EXPECT_EQ(reference_.lastNounAdjective, parser_.lastNounAdjective);
    EXPECT_EQ(reference_.addressee, parser_.addressee);
    EXPECT_EQ(reference_.verbRecognised, parser_.verbRecognised);
    EXPECT_EQ(reference_.verbNumber, parser_.verbNumber);
    if (!failed) ++understood;
  }

  // Read by the tests, which set lower bounds on them: comparisons that never ran would otherwise
  // count as a pass.
  int compared = 0;
  int understood = 0;

 private:
  ParserWorld in_;
  std::unique_ptr<HeaderVocabulary> vocabulary_ = std::make_unique<HeaderVocabulary>();
  platform::ScriptedConsole console_;
  platform::ScriptedConsole referenceConsole_;
  ParserState parser_;
  ReferenceParserState reference_;
};

// The header texts of a .CMD file in file order, as its reader takes them: the text after COMMAND or C_
// of a header line that holds a word, the text after REDIRECTTO (right-trimmed) of a target line.
std::vector<std::string> headerTexts(std::istream& in) {
  std::vector<std::string> texts;
  std::string raw;
  while (std::getline(in, raw)) {
    // The caller opens the file in binary, so a line ended by CR LF still has its CR here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (text::isCommentLine(raw)) continue;
    // Cut first and trimmed after, so blanks that the trim takes off have counted towards the
    // length.
    std::string line = raw.substr(0, text::kLineLength);
    text::trimUpper(line);
    text::WordSplit split = text::splitFirstWord(line);
    if (split.word == "COMMAND" || split.word == "C_") {
      // A header with nothing after its keyword is left out. The text is copied into the list,
      // since line is gone at the next turn.
      if (!text::firstWordView(split.rest).empty()) texts.emplace_back(split.rest);
      continue;
    }
    // One NOT before the keyword is passed over: NOT REDIRECTTO GET LAMP gives the same text as
    // REDIRECTTO GET LAMP.
    if (split.word == "NOT") split = text::splitFirstWord(split.rest);
    if (split.word == "REDIRECTTO") {
      const std::string_view target = split.rest;
      // For a target of nothing but blanks find_last_not_of returns npos, and npos + 1 wraps to 0,
      // so an empty text is added. Unlike an empty COMMAND, an empty target is therefore compared.
      texts.emplace_back(target.substr(0, target.find_last_not_of(' ') + 1));
    }
  }
  return texts;
}

std::filesystem::path conformanceCases() {
  return std::filesystem::path(ZYN_SOURCE_DIR) / ".." / "shared" / "conformance" / "cases";
}

TEST(HeaderDifferential, EveryHeaderOfTheConformanceGames) {
  const std::filesystem::path cases = conformanceCases();
  if (!std::filesystem::is_directory(cases)) GTEST_SKIP() << "no conformance set at " << cases;
  std::vector<std::filesystem::path> dirs;
  for (const auto& entry : std::filesystem::directory_iterator(cases)) dirs.push_back(entry.path());
  // directory_iterator gives no fixed order; sorting makes every run take the games in the same
  // one.
  std::sort(dirs.begin(), dirs.end());
  int games = 0;
  int headers = 0;
  for (const std::filesystem::path& dir : dirs) {
    SCOPED_TRACE(dir.filename().string());
    std::ifstream nameFile(dir / "game-name.txt");
    std::string game;
    std::getline(nameFile, game);
    testing_support::TempDir temp;
    // The steps run on a copy, so that files written in the working directory stay out of the
    // shared set.
    std::filesystem::copy(dir / "in", temp.path(), std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
      // The copies take over the permissions of their originals. From a read-only set they would
      // be read-only too, and a step could not write to them; add leaves the other bits as they
      // are.
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    }
    // Declared after temp and so destroyed before it: the stay in the folder ends before the
    // folder itself goes.
    testing_support::CurrentDir inside(temp.path());
    platform::ScriptedConsole console;
    platform::RecordingSound sound;
    platform::FixedDiskSpace disk{1e9};
    auto c = std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{game});
    try {
      driver::runSteps(*c, 0, driver::stepIndex("commands"));
    } catch (const platform::ProgramExit&) {
      continue;  // a game that stops before its commands (no standard messages, a fatal error)
    }
    std::ifstream cmd(c->names.cmdFileName, std::ios::binary);
    if (!cmd) continue;
    // New parsers for each game: a pronoun in its first header must not find a noun of the game
    // before.
    TwoParsers parsers(*c->world, c->lists);
    for (const std::string& text : headerTexts(cmd)) parsers.compare(text);
    ++games;
    headers += parsers.compared;
  }
  // The set compiles all but its first-stage games to their commands, the full-capacity one with 900
  // records.
  EXPECT_GE(games, 25);
  // Lower bounds are needed because a game that stops early is passed over above without a
  // failure; if all did, nothing would be compared and the test would still pass.
  EXPECT_GE(headers, 1500);
}

// Words that stand for every kind the parser tells apart, and some it must not confuse.
constexpr std::string_view kPool[] = {"GET",
                                      "TAKE",
                                      "PICK",
                                      "UP",
                                      "LOOK",
                                      "AT",
                                      "IN",
                                      "GO",
                                      "INTO",
                                      "TALK",
                                      "TO",
                                      "WITH",
                                      "PUT",
                                      "DOWN",
                                      "ON",
                                      "OUT",
                                      "PLACE",
                                      "N",
                                      "E",
                                      "EX",
                                      "EXT",
                                      "LEAVE",
                                      "X",
                                      "NORTH",
                                      "CLIMB",
                                      "GRAB",
                                      "SNATCH",
                                      "VERB",
                                      "ANY",
                                      "THROW",
                                      "HIT",
                                      "SHUT",
                                      "EXAMINE",
                                      "LAMP",
                                      "BRASS",
                                      "OLD",
                                      "KEY",
                                      "RUSTY",
                                      "LATCHKEY",
                                      "BOX",
                                      "BLUE",
                                      "COIN",
                                      "GOLD",
                                      "LANTERN",
                                      "TORCH",
                                      "OIL",
                                      "SKY",
                                      "BELL",
                                      "PAINTING",
                                      "NONE",
                                      "ALL",
                                      "DOOR",
                                      "12",
                                      "42",
                                      "GUARD",
                                      "ANGRY",
                                      "SENTRY",
                                      "CAT",
                                      "BLACK",
                                      "TROLL",
                                      "ANYONE",
                                      "ANYBODY",
                                      "EVERYONE",
                                      "EVERYBODY",
                                      "IT",
                                      "THEM",
                                      "HIM",
                                      "HER",
                                      "THE",
                                      "A",
                                      "AN",
                                      "MY",
                                      "ITS",
                                      "PLEASE",
                                      "NOW",
                                      "AND",
                                      "THEN",
                                      "NEXT",
                                      "NEAR",
                                      "BY",
                                      "FROM",
                                      "UNDER",
                                      "BEHIND",
                                      "DON'T",
                                      "LOOK-OUT",
                                      "A:B",
                                      "?",
                                      "-LAMP",
                                      "'IT",
                                      "lamp",
                                      "guard",
                                      "Get",
                                      "VERY",
                                      "ABCDEFGHIJKLMNO",
                                      "ABCDEFGHIJKLMNOP",
                                      "ABCDEFGHIJKLMNOPQRS",
                                      "SUBROUTINE3",
                                      "DUMMY_VERB2",
                                      "CHANGE_LOCATIONS",
                                      "MAGIC_WORD",
                                      "X_Y",
                                      "ORB",
                                      "ROBIN",
                                      "TOY"};

// Repeats set the odds: six of the fifteen entries are a single blank. The others are punctuation,
// a longer gap and the empty string, which runs two words together, GET and LAMP into GETLAMP.
constexpr std::string_view kSeparators[] = {" ",  " ", " ", " ", " ",   " ",  ",", ", ",
                                            "  ", ";", ".", "!", " , ", " ,", ""};

// The same sentences must come out of every run, on every machine.
std::vector<std::string> oddSentences(unsigned seed, int count) {
  // These come first in each run, whatever the seed. Many sit at an edge: words of 15 and 16
  // letters, sentences of 12 and 13 words, a THE among thirteen, pronouns with and without a noun
  // before them, and a single word that fills 79 characters with its blank.
  std::vector<std::string> sentences = {
      "",
      " ",
      ",",
      " GUARD, GET LAMP",
      " GUARD,,GET LAMP",
      " GUARD AND AND GET LAMP",
      " ABCDEFGHIJKLMNOP,GET LAMP",
      " ABCDEFGHIJKLMNO GET LAMP",
      " ANYONE AND, N",
      " ANYONE",
      " EVERYBODY , SING",
      " GET IN TO BOX",
      " SIT NEXT TO NEAR BY LAMP",
      " A AND THEN AND THEN B",
      " GET IT",
      " PUT IT IN IT",
      " PUT HER ON HIM",
      " GET ON",
      " LOOK AT",
      " GO IN",
      " PICK UP",
      " TALK TO GUARD",
      " 1 2 3 4 5 6 7 8 9 10 11 12",
      " 1 2 3 4 5 6 7 8 9 10 11 12 13",
      " THE 2 3 4 5 6 7 8 9 10 11 12 13",
      " GET LAMP IN BOX 5 6 7 8 9 10 11 12 13",
      " GET ABCDEFGHIJKLMNOPQRS",
      " GET GOLD COIN",
      " GET VERY OLD LAMP",
      " GET ANY",
      " ANY ANY ANY",
      " N LAMP",
      " GET 12 FROM 42",
      " EX ORB",
      std::string(" ") + std::string(78, 'A'),
  };
  // The standard fixes the numbers that mt19937 yields, but not how uniform_int_distribution maps
  // them, so the remainder is taken instead. The slight bias this brings does no harm here.
  std::mt19937 random(seed);
  const auto pick = [&random](auto& list) { return std::string(list[random() % std::size(list)]); };
  for (int i = 0; i < count; ++i) {
    std::string sentence = " ";
    // From 0 to 14 words, so some sentences have none and some have more than the parser accepts.
    const int words = static_cast<int>(random() % 15);
    for (int w = 0; w < words; ++w) {
      // Each pick draws a number. Joined with the next one in a single expression, the order of
      // the two draws would be up to the compiler and the sentences could differ between machines.
      if (w > 0) sentence += pick(kSeparators);
      sentence += pick(kPool);
    }
    // Leaves one place for the blank that assign appends. The cut can fall inside a word, which
    // makes another odd sentence.
    sentence.resize(std::min(sentence.size(), text::kLineLength - 1));
    sentences.push_back(sentence);
  }
  return sentences;
}

// A world with the traps of object names: names given to several objects and to objects of both kinds, a
// name with a blank, names that are also fixed words, adjectives of every kind, a closed and an open box.
void makeOddWorld(testing_support::ParserTestWorld& t, bool someNameEmpty) {
  t.tables->settings.startingRoom = 7;
  // LAMP is the name of four nouns and a creature and also a synonym of the LANTERN. Adjectives do
  // not always settle it: BRASS belongs to noun 300 and to creature 502, and VERY OLD stands
  // beside OLD as an adjective of two words. The fourth argument varies as well: 7, the starting
  // room set above, for one LAMP, 1 and 20 for others.
  t.noun(300, "LAMP", "BRASS", 7);
  t.noun(301, "LAMP", "OLD", 1);
  t.noun(302, "LAMP", "", 20);
  t.noun(303, "KEY", "RUSTY", 304, "LATCHKEY IN");
  t.noun(304, "BOX", "BLUE", 7).isOpen = true;
  t.noun(305, "COIN", "", 304);
  t.noun(306, "GOLD COIN", "GOLD", 1000);
  t.noun(307, "ANY", "");
  // ANY, 12 and, further down, IT mean something to the parser by themselves; as noun names they
  // test which meaning comes first.
  t.noun(308, "ABCDEFGHIJKLMNO", "", 1);
  t.noun(309, "12", "OLD");
  t.noun(310, "LANTERN", "", 20, "LAMP, TORCH LAMP");
  t.noun(311, "LAMP", "VERY OLD", 1);
  t.noun(312, "IT", "BLACK", 9);
  t.noun(313, "ORB", "ANY", 7);
  t.noun(314, "ROBIN", "TOY", 304);
  t.tables->noun(300).relatedName = "OIL";
  // A word missing from a sentence is empty as well, so an empty name could be taken for a match.
  // Both parsers must treat that case alike.
  if (someNameEmpty) t.tables->noun(301).relatedName = "";
  t.creature(500, "GUARD", "ANGRY", 7, "SENTRY WARDEN");
  t.creature(501, "CAT", "BLACK", 20);
  t.creature(502, "LAMP", "BRASS", 1);
  t.creature(503, "TROLL", "IN", 7);
  t.creature(504, "ANYONE", "");
  t.creature(505, "NORTH", "OLD", 7);
  t.creature(506, "ROBIN", "", 7, "BIRD THE");
  t.creature(507, "ABCDEFGHIJKLMNO", "");
  // GRAB is given to two verbs, 59 and 33, so both parsers must settle on the same one. EXAMINE
  // and NORTH are verbs without any synonym list, and here they appear in one too.
  t.verbSynonyms(59, "CLIMB GRAB");
  t.verbSynonyms(33, "GRAB SNATCH");
  t.verbSynonyms(60, "EXAMINE");
  t.verbSynonyms(62, "N X");
  t.verbSynonyms(63, "NORTH");
  // The name goes into slot 1 with a count of 1, so the slots are counted from 1 and the count has
  // to rise with each name added.
  t.tables->globalNounNames[1] = "SKY";
  t.tables->globalNounCount = 1;
  t.tables->flagNounNames[1] = "BELL";
  t.lists.pixWords[3] = "PAINTING";
}

TEST(HeaderDifferential, OddSentencesInWorldsFullOfTraps) {
  // Each world gets its own parsers, state and seed, so the second run brings new random sentences
  // as well as the empty name.
  for (bool someNameEmpty : {false, true}) {
    SCOPED_TRACE(someNameEmpty ? "a noun name is empty" : "no noun name is empty");
    testing_support::ParserTestWorld t;
    makeOddWorld(t, someNameEmpty);
    TwoParsers parsers(*t.tables, t.lists);
    // A pronoun here stands for whatever noun an earlier sentence left behind, so a mismatch may
    // need the whole sequence to appear again, not just the sentence in the trace.
    for (const std::string& sentence : oddSentences(someNameEmpty ? 2 : 1, 20000)) parsers.compare(sentence);
    // The table holds understood headers as well as faulty ones.
    EXPECT_GT(parsers.understood, 1000);
    // The difference is the number of failed headers. A change to the pool or the world that made
    // nearly all sentences fail, or nearly none, would leave much of the parser untried and is
    // caught here.
    EXPECT_GT(parsers.compared - parsers.understood, 1000);
  }
}

}  // namespace
}  // namespace parser

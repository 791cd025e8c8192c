/*
 * Turns a header's text into verb, noun, preposition and object by rewriting strings and scanning
 * the world tables. The line is normalised and its addressee cut off; the rest is split into word
 * slots, where the verb is made canonical and the noun phrase is put in the order noun,
 * preposition, object, and the names are then looked up. ReferenceParserState carries the last
 * noun, for pronouns, and the last adjective from one header to the next, so headers must be
 * analysed in their order with the same state.
 */
#include "parser/reference_parser.h"

#include <algorithm>
#include <utility>

#include "parser/header_analysis.h"
#include "parser/language_words.h"
#include "parser/sentence_normaliser.h"
#include "platform/reports.h"
#include "text/text_utils.h"
#include "text/verb_table.h"

namespace testing_support {
namespace {

using parser::ParserWorld;
using parser::reportNotUnderstood;
using parser::SentenceWords;

bool isPronoun(std::string_view word) { return text::isOneOf(parser::kPronouns, word); }

// The number's range picks the table; a number in neither range in use leaves the word as given.
std::string properName(const world::WorldTables& world, std::int16_t number, std::string word) {
  if (number >= world::kFirstNoun && number <= world.maxNoun) return world.noun(number).name;
  if (number >= world::kFirstCreature && number <= world.maxCreature) return world.creature(number).name;
  return word;
}

// Word k counts as an adjective only if the word after it names an object that has it. It is then
// deleted, which brings the noun down to slot k; otherwise the words stay as they are and the
// result is empty.
std::string findAdjective(const ParserWorld& in, SentenceWords& words, int k) {
  const std::string adjective = std::as_const(words).word(k);
  const std::string noun = std::as_const(words).word(k + 1);
  if (noun.empty() || parser::objectWithAdjective(in, noun, adjective) == 0) return {};
  parser::deleteWord(words, k);
  return adjective;
}

// Leaves the noun in slot 2, the preposition in 3 and the object in 4. Each adjective is taken out
// before the slot after it is tested, because its removal moves the later words down.
void analyseNounPhrase(platform::Console& console, SentenceWords& words, const ParserWorld& in,
                       ReferenceParserState& parser, bool& commandFailed) {
  parser.nounAdjective = findAdjective(in, words, 2);
  if (parser::isObjectWord(in, words.word(2))) {
    if (words.count <= 2) return;
    if (!parser::isPreposition(words.word(3))) {
      reportNotUnderstood(console, words.word(3), " as a preposition.", commandFailed);
      console.readLine();
      return;
    }
    parser.objectAdjective = findAdjective(in, words, 4);
    // An empty slot 4 passes, so a sentence may end with its preposition.
    if (!words.word(4).empty() && !parser::isObjectWord(in, words.word(4))) {
      reportNotUnderstood(console, words.word(4), " as the object of a preposition.", commandFailed);
    }
  } else if (parser::isPreposition(words.word(2))) {
    const std::string adjective = findAdjective(in, words, 3);
    if (!parser::isObjectWord(in, words.word(3))) {
      reportNotUnderstood(console, words.word(3), " as the object of a preposition.", commandFailed);
      return;
    }
    // With the preposition first, the one noun serves as noun and object: LOOK UNDER BOX becomes
    // LOOK BOX UNDER BOX, and the count goes from 3 to 4. The copy to slot 4 must come before the
    // swap, or slot 4 would receive the preposition.
    words.word(4) = words.word(3);
    std::swap(words.word(2), words.word(3));
    words.count = std::max(words.count, 4);
    parser.nounAdjective = adjective;
    parser.objectAdjective = adjective;
  } else {
    reportNotUnderstood(console, words.word(2), " as a noun.", commandFailed);
  }
}

}  // namespace

void referenceFindAddressee(std::string& line, const ParserWorld& in, ReferenceParserState& parser) {
  const std::string w = text::firstWord(line);
  // The adjective is the one the previous analysis left behind, since nothing in this line has
  // been analysed yet.
  std::int16_t n = parser::resolveObject(in.world, w, parser.currentAdjective);
  // A word that names a noun, not a creature, is no addressee and stays in the line.
  if (n < world::kFirstCreature || n > world::kLastCreature) n = 0;
  if (w == "ANYONE" || w == "ANYBODY") n = parser::kAddresseeAnyone;
  if (w == "EVERYONE" || w == "EVERYBODY") n = parser::kAddresseeEveryone;
  parser.addressee = n;
  if (n == 0) return;
  text::dropFirstWord(line);
  if (text::firstWord(line) == "AND") text::dropFirstWord(line);
}

ReferenceMeaning referenceAnalyseSentence(platform::Console& console, std::string_view sentence,
                                          const ParserWorld& in, ReferenceParserState& parser,
                                          bool& commandFailed) {
  // The addressee, set before this call, and the last noun, needed for pronouns, are deliberately
  // not cleared here.
  parser.nounAdjective.clear();
  parser.objectAdjective.clear();
  parser.nounNumber = 0;
  parser.objectNumber = 0;
  commandFailed = false;

  SentenceWords words = parser::splitSentence(console, sentence, commandFailed);
  // The number is looked up after the rewriting, so it belongs to the canonical verb and not to
  // the word that was typed.
  parser.verbRecognised = parser::canonicaliseVerb(words, in.world.verbSynonyms);
  parser.verbNumber = text::lookUpVerb(words.word(1));
  if (!parser.verbRecognised) {
    reportNotUnderstood(console, words.word(1), " as a verb.", commandFailed);
  } else if (words.count > 1 && !text::isDirectionVerb(words.word(1))) {
    analyseNounPhrase(console, words, in, parser, commandFailed);
  }

  ReferenceMeaning parts{words.word(1), words.word(2), words.word(3), words.word(4),
                         parser.addressee != 0 ? parser.addressee : parser.verbNumber};
  // A failed sentence returns its words unresolved and does not replace the last noun.
  if (commandFailed) return parts;

  // The object goes first because the noun's branch below overwrites the last noun. In a sentence
  // with the noun LAMP and the object HER, HER must mean the noun of an earlier sentence, not
  // LAMP.
  if (isPronoun(parts.object)) {
    parts.object = parser.lastNounWord;
    parser.objectAdjective = parser.lastNounAdjective;
  }
  if (isPronoun(parts.noun)) {
    parts.noun = parser.lastNounWord;
    parser.nounAdjective = parser.lastNounAdjective;
  } else {
    parser.lastNounWord = parts.noun;
    parser.lastNounAdjective = parser.nounAdjective;
  }

  parser.currentAdjective = parser.nounAdjective;
  if (!parts.noun.empty())
    parser.nounNumber = parser::resolveObject(in.world, parts.noun, parser.currentAdjective);
  // This value outlasts the call: the next header's addressee is looked up with it, even when it
  // is empty.
  parser.currentAdjective = parser.objectAdjective;
  if (!parts.object.empty()) {
    parser.objectNumber = parser::resolveObject(in.world, parts.object, parser.currentAdjective);
  }

  // The names replace the words only after both lookups; lastNounWord keeps the word as the
  // sentence gave it.
  if (!parts.noun.empty()) parts.noun = properName(in.world, parser.nounNumber, std::move(parts.noun));
  if (!parts.object.empty()) {
    parts.object = properName(in.world, parser.objectNumber, std::move(parts.object));
  }
  return parts;
}

ReferenceMeaning referenceAnalyseHeader(platform::Console& console, std::string_view text, std::string& line,
                                        const ParserWorld& in, ReferenceParserState& parser,
                                        bool& commandFailed) {
  line.assign(text);
  text::upperCase(line);
  line.push_back(' ');
  parser::normaliseSentence(line);
  referenceFindAddressee(line, in, parser);
  return referenceAnalyseSentence(console, line, in, parser, commandFailed);
}

}  // namespace testing_support

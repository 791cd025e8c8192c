/*
 * Turns one header sentence into verb, noun, preposition and object. The sentence is split into
 * views, the verb is made canonical, and the words after it are checked and rearranged in place
 * before being copied into strings. Any failure returns those words at once, without resolving
 * objects or touching the pronoun memory. Otherwise pronouns are replaced from ParserState, both
 * objects are resolved with their adjectives, and their words give way to proper names.
 */
#include "parser/sentence_analysis.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/reports.h"
#include "text/text_utils.h"
#include "text/verb_table.h"
#include "text/word_filter.h"

namespace parser {
namespace {

constexpr text::WordList kPronouns{std::to_array<std::string_view>({"IT", "THEM", "HIM", "HER"})};

bool isPronoun(std::string_view word) { return kPronouns.contains(word); }

void reportNotUnderstood(platform::Console& console, std::string_view word, std::string_view as,
                         bool& commandFailed) {
  platform::logAtInput(console, platform::Severity::Warning, "unknown-word",
                       "I don't understand " + std::string(word) + std::string(as), 0, word);
  console.write("I don't understand ");
  console.write(word);
  console.write(as);
  console.write("\n");
  commandFailed = true;
}

// The name of the defined noun or creature, or the word itself when the number denotes neither (numbers,
// ALL, flag and global noun names resolve to 0).
std::string properName(const world::WorldTables& world, std::int16_t number, std::string word) {
  if (number >= world::kFirstNoun && number <= world.maxNoun) return world.noun(number).name;
  if (number >= world::kFirstCreature && number <= world.maxCreature) return world.creature(number).name;
  return word;
}

// Checks the words after the verb and rearranges VERB PREPOSITION OBJECT into VERB OBJECT PREPOSITION
// OBJECT, so that the object word is the noun as well.
void analyseNounPhrase(platform::Console& console, SentenceWordViews& words, const ParserWorld& in,
                       ParserState& parser, bool& commandFailed) {
  // Must come first: for GET RED BALL WITH HOOK it removes RED, so BALL becomes word 2, WITH word
  // 3 and HOOK word 4, the places tested below.
  parser.nounAdjective = findAdjective(in, words, 2);
  if (isObjectWord(in, words.word(2))) {
    if (words.count <= 2) return;
    if (!isPreposition(words.word(3))) {
      reportNotUnderstood(console, words.word(3), " as a preposition.", commandFailed);
      console.readLine();  // the author reads the message before compiling goes on
      return;
    }
    parser.objectAdjective = findAdjective(in, words, 4);
    // An empty word 4 passes, so a sentence may end with its preposition and then has no object.
    if (!words.word(4).empty() && !isObjectWord(in, words.word(4))) {
      reportNotUnderstood(console, words.word(4), " as the object of a preposition.", commandFailed);
    }
  } else if (isPreposition(words.word(2))) {
    const std::string_view adjective = findAdjective(in, words, 3);
    if (!isObjectWord(in, words.word(3))) {
      reportNotUnderstood(console, words.word(3), " as the object of a preposition.", commandFailed);
      return;
    }
    // LOOK UNDER TABLE first gets TABLE as word 4 too; the swap then gives LOOK TABLE UNDER TABLE.
    // The copy has to precede the swap, which moves the preposition into place 3.
    words.word(4) = words.word(3);
    std::swap(words.word(2), words.word(3));
    // The sentence had three words or so, and the copy in place 4 must lie within the count.
    words.count = std::max(words.count, 4);
    parser.nounAdjective = adjective;
    parser.objectAdjective = adjective;
  } else {
    reportNotUnderstood(console, words.word(2), " as a noun.", commandFailed);
  }
}

}  // namespace

template <typename Word>
Word findAdjective(const ParserWorld& in, BasicSentenceWords<Word>& words, int k) {
  const Word& adjective = std::as_const(words).word(k);
  const Word& noun = std::as_const(words).word(k + 1);
  if (noun.empty() || objectWithAdjective(in, noun, adjective) == 0) return {};
  // Copied before the deletion, because adjective refers to slot k, which deleteWord fills with
  // the noun.
  Word result = adjective;
  deleteWord(words, k);
  return result;
}

// The template's body stands in this file, so other files can link only to the two forms
// instantiated here.
template std::string findAdjective(const ParserWorld&, SentenceWords&, int);
template std::string_view findAdjective(const ParserWorld&, SentenceWordViews&, int);

SentenceParts analyseSentence(platform::Console& console, std::string_view sentence, const ParserWorld& in,
                              ParserState& parser, bool& commandFailed) {
  parser.nounAdjective.clear();
  parser.objectAdjective.clear();
  parser.nounNumber = 0;
  parser.objectNumber = 0;
  commandFailed = false;

  // The words are views of the sentence, which stays as it is while they are looked at.
  SentenceWordViews words = splitSentenceViews(console, sentence, commandFailed);
  // Rewrites word 1 and may delete word 2, as when PICK UP becomes GET, so it must run before any
  // word is tested by its position.
  const int verb = canonicalVerbNumber(words, in.world.verbSynonyms, in.verbIndex);
  parser.verbRecognised = text::isVerb(words.word(1), verb);
  // A negative number means no verb was found and is stored as 0; verbRecognised tells that case
  // from ANY.
  parser.verbNumber = static_cast<std::int16_t>(verb < 0 ? 0 : verb);
  if (!parser.verbRecognised) {
    reportNotUnderstood(console, words.word(1), " as a verb.", commandFailed);
  } else if (words.count > 1 && !(verb >= 1 && verb <= text::kLastDirectionVerb)) {
    analyseNounPhrase(console, words, in, parser, commandFailed);
  }

  SentenceParts parts{std::string(words.word(1)), std::string(words.word(2)), std::string(words.word(3)),
                      std::string(words.word(4))};
  // Both object numbers are still 0 here, and the remembered noun stays that of an earlier header.
  if (commandFailed) return parts;

  // The object goes first, while the memory still holds the earlier noun: after a header about
  // BOX, PUT LAMP IN IT means BOX. In the other order IT would become LAMP.
  if (isPronoun(parts.object)) {
    parts.object = parser.lastNounWord;
    parser.objectAdjective = parser.lastNounAdjective;
  }
  if (isPronoun(parts.noun)) {
    parts.noun = parser.lastNounWord;
    parser.nounAdjective = parser.lastNounAdjective;
  } else {
    // The word is remembered as the header gave it, with its adjective, before the proper name
    // replaces it. A header without a noun stores an empty word.
    parser.lastNounWord = parts.noun;
    parser.lastNounAdjective = parser.nounAdjective;
  }

  parser.currentAdjective = parser.nounAdjective;
  if (!parts.noun.empty()) parser.nounNumber = resolveObject(in, parts.noun, parser.currentAdjective);
  // The object's adjective stays in currentAdjective afterwards, and findAddressee resolves its
  // first word with whatever stands there.
  parser.currentAdjective = parser.objectAdjective;
  if (!parts.object.empty()) {
    parser.objectNumber = resolveObject(in, parts.object, parser.currentAdjective);
  }

  if (!parts.noun.empty()) parts.noun = properName(in.world, parser.nounNumber, std::move(parts.noun));
  if (!parts.object.empty())
    parts.object = properName(in.world, parser.objectNumber, std::move(parts.object));
  return parts;
}

}  // namespace parser

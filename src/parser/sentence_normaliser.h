// The first steps of reading a command header sentence: textual rewriting of punctuation and a few two-word
// forms, the creature (or ANYONE, EVERYONE) spoken to, the split into at most twelve words without noise
// words, and the reduction of the first word to a built-in verb.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parser/parser_state.h"
#include "parser/word_lookup.h"
#include "platform/console.h"
#include "text/verb_table.h"

namespace parser {

inline constexpr int kSentenceWordSlots = 12;
inline constexpr std::int16_t kAddresseeAnyone = 123;
inline constexpr std::int16_t kAddresseeEveryone = 124;

// Words 1 to count of a sentence, at most 15 characters each; the slots above count are empty.
template <typename Word>
struct BasicSentenceWords {
  std::array<Word, kSentenceWordSlots> slots;
  int count = 0;

  // Word k (1-based); the empty word for any k outside 1 to 12.
  const Word& word(int k) const {
    static const Word kNoWord{};
    return k >= 1 && k <= kSentenceWordSlots ? slots[static_cast<std::size_t>(k - 1)] : kNoWord;
  }
  Word& word(int k) { return slots.at(static_cast<std::size_t>(k - 1)); }
};
// Each word a string of its own.
using SentenceWords = BasicSentenceWords<std::string>;
// Each word a view of the sentence it was split from, which must outlive it (and stay unchanged): the
// compiler analyses every header this way, without making a string of any word. A word set by the parser
// views a text of its own that lives as long as the program.
using SentenceWordViews = BasicSentenceWords<std::string_view>;

// Replaces every occurrence of `find`, searching again from the start after each replacement; the line
// keeps at most 80 characters.
void replaceAll(std::string_view find, std::string_view replacement, std::string& line);

// Commas and semicolons become AND, double blanks one, and AND AND, AND THEN, IN TO, NEAR BY, NEXT TO their
// short forms.
void normaliseSentence(std::string& line);

// When the first word denotes a creature, or is ANYONE, ANYBODY, EVERYONE or EVERYBODY, removes it (and an
// AND after it) from the line and leaves its number in parser.addressee; otherwise addressee is 0.
void findAddressee(std::string& line, const ParserWorld& in, ParserState& parser);

// The words of the sentence, noise words removed. A thirteenth word writes "Too many words in sentence" and
// sets commandFailed; the first twelve are kept.
SentenceWords splitSentence(platform::Console& console, std::string_view line, bool& commandFailed);
SentenceWordViews splitSentenceViews(platform::Console& console, std::string_view line, bool& commandFailed);

bool isNoiseWord(std::string_view word);
// Removes word k, moving the later words down.
template <typename Word>
void deleteWord(BasicSentenceWords<Word>& words, int k);

// Expands abbreviations, two-word verbs and built-in and declared synonyms of word 1; true when word 1 is
// then a verb. The index, when given, must have been built from these synonym lines.
template <typename Word>
bool canonicaliseVerb(BasicSentenceWords<Word>& words, const text::VerbSynonyms& verbSynonyms,
                      const VerbSynonymIndex* index = nullptr);
// The same, giving the number of the verb word 1 then is: -1 when it is no verb of the table (it may still
// be the word VERB), 0 for ANY.
template <typename Word>
int canonicalVerbNumber(BasicSentenceWords<Word>& words, const text::VerbSynonyms& verbSynonyms,
                        const VerbSynonymIndex* index = nullptr);

}  // namespace parser

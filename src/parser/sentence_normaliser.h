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
struct SentenceWords {
  std::array<std::string, kSentenceWordSlots> slots;
  int count = 0;

  // Word k (1-based); the empty word for any k outside 1 to 12.
  const std::string& word(int k) const;
  std::string& word(int k);
};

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

bool isNoiseWord(std::string_view word);
// Removes word k, moving the later words down.
void deleteWord(SentenceWords& words, int k);

// Expands abbreviations, two-word verbs and built-in and declared synonyms of word 1; true when word 1 is
// then a verb. The index, when given, must have been built from these synonym lines.
bool canonicaliseVerb(SentenceWords& words, const text::VerbSynonyms& verbSynonyms,
                      const VerbSynonymIndex* index = nullptr);

}  // namespace parser

// The first steps of reading a command header sentence, on strings: textual rewriting of punctuation and a
// few two-word forms, the split into at most twelve words without noise words, and the reduction of the
// first word to a built-in verb. The compiler's parser (header_analysis.h) takes the same steps on its own
// buffer and the header vocabulary; the language server reads a header's verb with these.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parser/language_words.h"
#include "platform/console.h"
#include "text/verb_table.h"

namespace parser {

inline constexpr int kSentenceWordSlots = 12;

// Words 1 to count of a sentence, at most 15 characters each; the slots above count are empty.
struct SentenceWords {
  std::array<std::string, kSentenceWordSlots> slots;
  int count = 0;

  // Word k (1-based); the empty word for any k outside 1 to 12.
  const std::string& word(int k) const {
    static const std::string kNoWord;
    return k >= 1 && k <= kSentenceWordSlots ? slots[static_cast<std::size_t>(k - 1)] : kNoWord;
  }
  std::string& word(int k) { return slots.at(static_cast<std::size_t>(k - 1)); }
};

// Replaces every occurrence of `find`, searching again from the start after each replacement; the line
// keeps at most 80 characters.
void replaceAll(std::string_view find, std::string_view replacement, std::string& line);

// Commas and semicolons become AND, double blanks one, and AND AND, AND THEN, IN TO, NEAR BY, NEXT TO their
// short forms.
void normaliseSentence(std::string& line);

// The words of the sentence, noise words removed. A thirteenth word writes "Too many words in sentence" and
// sets commandFailed; the first twelve are kept.
SentenceWords splitSentence(platform::Console& console, std::string_view line, bool& commandFailed);

bool isNoiseWord(std::string_view word);
// Removes word k, moving the later words down.
void deleteWord(SentenceWords& words, int k);

// Expands abbreviations, two-word verbs and built-in and declared synonyms of word 1; true when word 1 is
// then a verb.
bool canonicaliseVerb(SentenceWords& words, const text::VerbSynonyms& verbSynonyms);

}  // namespace parser

// The built-in verbs. A verb's number is shared with the game run-time through the compiled commands, so
// the numbering is part of the game format. Fifty dummy verbs and fifteen subroutine verbs are reserved slots
// that a game gives meaning to with synonyms and commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_utils.h"

namespace text {

inline constexpr int kVerbCount = 123;
inline constexpr int kHighestVerbNumber = 122;
inline constexpr int kLastDirectionVerb = 13;  // verbs 1 to 13 are the directions

// The verb words by number, as stored and compared (CHANGE_LOCATIONS cut to 15 characters).
const std::array<std::string, kVerbCount>& verbTable();

// One line per verb: " " + the synonyms after the verb word + " * " once declared, "none" before.
using VerbSynonyms = std::array<std::string, kVerbCount>;

// Sets every synonym line to "none".
void buildVerbTable(VerbSynonyms& synonyms);
// The number of the verb (word cut to 15 characters), 0 for an unknown word and for ANY.
std::int16_t lookUpVerb(std::string_view word);
// The number of the verb (word cut to 15 characters), 0 for ANY and -1 for an unknown word.
int findVerbNumber(std::string_view word);
// True for a word of the table and for the word VERB.
bool isVerb(std::string_view word);
// isVerb for a word whose findVerbNumber is known.
inline bool isVerb(std::string_view word, int number) {
  return number >= 0 || word.substr(0, kWordLength) == "VERB";
}
// True for NORTH to SPECIAL (numbers 1 to 13).
bool isDirectionVerb(std::string_view word);

}  // namespace text

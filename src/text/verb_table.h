// The built-in verbs. A verb's number is shared with the game run-time through the compiled commands, so
// the numbering is part of the game format. Fifty dummy verbs and fifteen subroutine verbs are reserved slots
// that a game gives meaning to with synonyms and commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/short_word.h"
#include "text/text_utils.h"

namespace text {

inline constexpr int kVerbCount = 123;
inline constexpr int kHighestVerbNumber = 122;
inline constexpr int kLastDirectionVerb = 13;  // verbs 1 to 13 are the directions

// Verbs 0 to 57 by number, as they are written; the reserved slots follow them.
inline constexpr std::array<std::string_view, 58> kNamedVerbs = {"ANY",        "NORTH",
                                                                 "SOUTH",      "EAST",
                                                                 "WEST",       "SOUTHEAST",
                                                                 "SOUTHWEST",  "NORTHEAST",
                                                                 "NORTHWEST",  "UP",
                                                                 "DOWN",       "ENTER",
                                                                 "EXIT",       "SPECIAL",
                                                                 "AFTER",      "OPEN",
                                                                 "CLOSE",      "LOCK",
                                                                 "UNLOCK",     "LOOK",
                                                                 "EXAMINE",    "CHANGE_LOCATIONS",
                                                                 "READ",       "EAT",
                                                                 "DRINK",      "SCORE",
                                                                 "ATTACK",     "WAIT",
                                                                 "YELL",       "PUT",
                                                                 "QUIT",       "TELL",
                                                                 "INVENTORY",  "GET",
                                                                 "ASK",        "TURN",
                                                                 "PUSH",       "PULL",
                                                                 "PLAY",       "LIST",
                                                                 "SHOW",       "DROP",
                                                                 "LIST_EXITS", "BRIEF",
                                                                 "VERBOSE",    "SAVE",
                                                                 "RESTORE",    "LIGHT",
                                                                 "EXTINGUISH", "FIRE",
                                                                 "HELP",       "WEAR",
                                                                 "REMOVE",     "SCRIPT",
                                                                 "UNSCRIPT",   "MAGIC_WORD",
                                                                 "VIEW",       "THROW"};

// The word of the verb of that number (0 to 122), as stored and compared: a written one cut to 15
// characters (CHANGE_LOCATIONS), DUMMY_VERB26 to DUMMY_VERB50 at 58, 60, ... 106, DUMMY_VERB2 to
// DUMMY_VERB25 at 59, 61, ... 105, DUMMY_VERB1 at 107, SUBROUTINE1 to SUBROUTINE15 at 108 to 122.
constexpr ShortWord verbWord(int number) {
  if (number < static_cast<int>(kNamedVerbs.size()))
    return ShortWord(kNamedVerbs[static_cast<std::size_t>(number)]);
  std::string_view prefix = "DUMMY_VERB";
  int n = 1;
  if (number >= 108) {
    prefix = "SUBROUTINE";
    n = number - 107;
  } else if (number < 107) {
    n = number % 2 == 0 ? 26 + (number - 58) / 2 : 2 + (number - 59) / 2;
  }
  char text[ShortWord::kCapacity] = {};
  std::size_t length = 0;
  for (char c : prefix) text[length++] = c;
  if (n >= 10) text[length++] = static_cast<char>('0' + n / 10);
  text[length++] = static_cast<char>('0' + n % 10);
  return ShortWord(std::string_view(text, length));
}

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

// What the sentence parser of command headers remembers from one header to the next.
#pragma once

#include <cstdint>

#include "text/short_word.h"

namespace parser {

struct ParserState {
  text::ShortWord currentAdjective;  // set before each resolveObject; never cleared between sentences
  text::ShortWord nounAdjective;
  text::ShortWord objectAdjective;
  std::int16_t nounNumber = 0;
  std::int16_t objectNumber = 0;
  text::ShortWord lastNounWord;  // the noun of the last header analysed without error
  text::ShortWord lastNounAdjective;
  std::int16_t addressee = 0;  // 0, 123 (ANYONE), 124 (EVERYONE) or a creature 500 to 699
  bool verbRecognised = false;
  std::int16_t verbNumber = 0;  // of the last sentence's verb word: 0 for ANY and for a word of no verb
};

}  // namespace parser

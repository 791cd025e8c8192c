// What the sentence parser of command headers remembers from one header to the next.
#pragma once

#include <cstdint>
#include <string>

namespace parser {

struct ParserState {
  std::string currentAdjective;  // set before each resolveObject; never cleared between sentences
  std::string nounAdjective;
  std::string objectAdjective;
  std::int16_t nounNumber = 0;
  std::int16_t objectNumber = 0;
  std::string lastNounWord;  // the noun of the last header analysed without error
  std::string lastNounAdjective;
  std::int16_t addressee = 0;  // 0, 123 (ANYONE), 124 (EVERYONE) or a creature 500 to 699
  bool verbRecognised = false;
  std::int16_t verbNumber = 0;  // of the last sentence's verb word: 0 for ANY and for a word of no verb
};

}  // namespace parser

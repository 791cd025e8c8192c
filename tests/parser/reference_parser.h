// The header parser as the compiler had it before its vocabulary: every word a string, every question a
// scan of the world tables (word_lookup.h), the sentence rewritten as a string. Kept here, and only here,
// as the model the compiler's parser is compared with, header by header.
#pragma once

#include <cstdint>
#include <string>

#include "parser/word_lookup.h"
#include "platform/console.h"

namespace testing_support {

struct ReferenceParserState {
  std::string currentAdjective;
  std::string nounAdjective;
  std::string objectAdjective;
  std::int16_t nounNumber = 0;
  std::int16_t objectNumber = 0;
  std::string lastNounWord;
  std::string lastNounAdjective;
  std::int16_t addressee = 0;
  bool verbRecognised = false;
  std::int16_t verbNumber = 0;
};

struct ReferenceMeaning {
  std::string verb;
  std::string noun;
  std::string preposition;
  std::string object;
  std::int16_t verbNumber = 0;  // the addressee's when there is one, else the verb's
};

// When the first word denotes a creature, or is ANYONE, ANYBODY, EVERYONE or EVERYBODY, removes it (and an
// AND after it) from the line and leaves its number in parser.addressee; otherwise addressee is 0.
void referenceFindAddressee(std::string& line, const parser::ParserWorld& in, ReferenceParserState& parser);

// Analyses a normalised sentence, as analyseSentence did.
ReferenceMeaning referenceAnalyseSentence(platform::Console& console, std::string_view sentence,
                                          const parser::ParserWorld& in, ReferenceParserState& parser,
                                          bool& commandFailed);

// A header's text after its keyword (upper case, without the blank a cut after the keyword leaves):
// normalised, its addressee taken off, analysed. `line` is left as the "in COMMAND" message shows it.
ReferenceMeaning referenceAnalyseHeader(platform::Console& console, std::string_view text, std::string& line,
                                        const parser::ParserWorld& in, ReferenceParserState& parser,
                                        bool& commandFailed);

}  // namespace testing_support

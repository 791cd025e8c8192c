// The analysis of a command header sentence into the four words a compiled command is matched on: verb,
// noun, preposition and object. Noun and object words become the proper name of the object they denote, so
// synonyms and adjectives in headers compile to the object's own name.
//
// The parser remembers the noun of the last header it understood: a pronoun (IT, THEM, HIM, HER) in a
// header stands for it, because authors write the commands about one thing one after another.
#pragma once

#include <string>

#include "parser/parser_state.h"
#include "parser/sentence_normaliser.h"
#include "parser/word_lookup.h"
#include "platform/console.h"

namespace parser {

// Each word empty when the sentence gives none.
struct SentenceParts {
  std::string verb;
  std::string noun;
  std::string preposition;
  std::string object;
};

// The adjective at position k when word k + 1 names an object that has it; the adjective is then deleted,
// so the noun moves to position k. Empty when there is none.
template <typename Word>
Word findAdjective(const ParserWorld& in, BasicSentenceWords<Word>& words, int k);

// Analyses a normalised sentence. commandFailed is cleared first and set with every message ("I don't
// understand ..." and "Too many words in sentence"); after the preposition message one input line is read
// and discarded. Only a sentence understood updates the pronoun memory and resolves the objects.
SentenceParts analyseSentence(platform::Console& console, std::string_view sentence, const ParserWorld& in,
                              ParserState& parser, bool& commandFailed);

}  // namespace parser

// The analysis of a command header (or of a REDIRECTTO target) into the four words a compiled command is
// matched on: verb, noun, preposition and object. The sentence is normalised (punctuation and a few
// two-word forms rewritten), the creature or ANYONE spoken to is taken off, the rest split into at most
// twelve words without noise words, the first word reduced to a built-in verb, and the rest checked as
// noun, preposition and object. Noun and object words become the proper name of the object they denote, so
// synonyms and adjectives in headers compile to the object's own name.
//
// The parser remembers the noun of the last header it understood: a pronoun (IT, THEM, HIM, HER) in a
// header stands for it, because authors write the commands about one thing one after another.
//
// Every word is looked up once in the header vocabulary and carries what is known of it from then on, so
// no question about a word reads the world tables and no word becomes a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parser/header_vocabulary.h"
#include "parser/parser_state.h"
#include "platform/console.h"
#include "text/short_word.h"

namespace parser {

// "I don't understand WORD" and what it was taken as, on the console and in the log; the command fails.
void reportNotUnderstood(platform::Console& console, std::string_view word, std::string_view as,
                         bool& commandFailed);

// The text of a header as the parser rewrites it, at most 80 characters, with room after them so that each
// of its words can be read sixteen bytes at a time.
class SentenceText {
 public:
  // The text upper-cased, with the blank after it that a cut after the keyword leaves (at most 80
  // characters in all).
  void assign(std::string_view text);
  std::string_view view() const { return {bytes_ + start_, end_ - start_}; }

  // The rewrites of normaliseSentence (sentence_normaliser.h), in place.
  void normalise();
  // text::dropFirstWord, in place.
  void dropFirstWord();
  // A view of the first word as text::firstWordView gives it, and where its run of characters ends.
  struct FirstWord {
    std::string_view word;
    std::size_t runEnd = 0;  // in view()
  };
  FirstWord firstWord() const;
  // The word of `length` characters (at most 15) at that place of view(), as a ShortWord.
  text::ShortWord wordAt(std::size_t at, std::size_t length) const {
    return text::ShortWord::fromPadded(bytes_ + start_ + at, length);
  }

 private:
  static constexpr std::size_t kCapacity = 128;  // 80, a rewrite's growth before the cut, and the reads
  char bytes_[kCapacity] = {};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

// What a header means: its words (each empty where the sentence gives none) and the verb number its command
// record gets.
struct HeaderMeaning {
  text::ShortWord verb;
  text::ShortWord noun;
  text::ShortWord preposition;
  text::ShortWord object;
  std::int16_t verbNumber = 0;  // the addressee's number when the header has one, else its verb's (or 0)
};

// When the first word denotes a creature, or is ANYONE, ANYBODY, EVERYONE or EVERYBODY, removes it (and an
// AND after it) from the sentence and leaves its number in parser.addressee; otherwise addressee is 0.
void findAddressee(SentenceText& sentence, const HeaderVocabulary& vocabulary, ParserState& parser);

// Analyses a normalised sentence. commandFailed is cleared first and set with every message ("I don't
// understand ..." and "Too many words in sentence"); after the preposition message one input line is read
// and discarded. Only a sentence understood updates the pronoun memory and resolves the objects.
HeaderMeaning analyseSentence(platform::Console& console, const SentenceText& sentence,
                              const HeaderVocabulary& vocabulary, ParserState& parser, bool& commandFailed);

// All of a header's text: normalised, its addressee taken off, analysed. The sentence is left as the
// "in COMMAND" message shows it.
HeaderMeaning analyseHeader(platform::Console& console, SentenceText& sentence,
                            const HeaderVocabulary& vocabulary, ParserState& parser, bool& commandFailed);

}  // namespace parser

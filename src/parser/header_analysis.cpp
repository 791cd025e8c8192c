#include "parser/header_analysis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/reports.h"
#include "text/text_utils.h"

namespace parser {
namespace {

constexpr int kWordSlots = 12;
// The analysis looks at words 1 to 5 at most (an adjective at 4 with its noun at 5); the slots up to here
// are kept empty above the count, the others are read only below it.
constexpr int kSlotsLookedAt = 6;

// The splitter's own character classes, wider than the word characters of the line utilities: anything
// from '0' to 'z' starts a word (so ':' and '?' are inside words), and a hyphen or apostrophe inside a word
// does not end it.
bool startsWord(char c) { return c >= '0' && c <= 'z'; }
bool continuesWord(char c) { return startsWord(c) || c == '-' || c == '\''; }

// Whether the text holds the start of any form kSentenceRewrites looks for. Most headers hold none; a text
// without any is left as it is, since no rewrite can then make one.
bool mayBeRewritten(std::string_view line) {
  const auto formAfterBlank = [&line](std::size_t i) {
    const std::string_view after = line.substr(i + 1);
    switch (after[0]) {  // the forms after a blank, told apart by their first character
      case ' ':
        return true;
      case 'A':
        return after.starts_with("AND ");
      case 'I':
        return after.starts_with("IN TO ");
      case 'N':
        return after.starts_with("NEAR BY ") || after.starts_with("NEXT TO ");
      default:
        return false;
    }
  };
#if defined(__SSE2__)
  // Sixteen places at a time: a comma or semicolon anywhere, or a blank before one of the four characters
  // a form goes on with, which is then looked at.
  const std::size_t n = line.size();
  for (std::size_t at = 0; at < n; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at + 1));
    const __m128i marks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')));
    const __m128i goesOn = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(next, _mm_set1_epi8('A'))),
        _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('I')), _mm_cmpeq_epi8(next, _mm_set1_epi8('N'))));
    const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), goesOn);
    const unsigned inText = n - at >= 16 ? 0xFFFFu : (1u << (n - at)) - 1;
    // A form needs a character after its blank.
    const unsigned beforeLast = n - at > 16 ? 0xFFFFu : (1u << (n - at - 1)) - 1;
    if ((static_cast<unsigned>(_mm_movemask_epi8(marks)) & inText) != 0) return true;
    for (unsigned b = static_cast<unsigned>(_mm_movemask_epi8(blanks)) & beforeLast; b != 0; b &= b - 1) {
      if (formAfterBlank(at + static_cast<std::size_t>(__builtin_ctz(b)))) return true;
    }
  }
  return false;
#else
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == ',' || line[i] == ';') return true;
    if (line[i] == ' ' && formAfterBlank(i)) return true;
  }
  return !line.empty() && (line.back() == ',' || line.back() == ';');
#endif
}

// Replaces every occurrence of `find` in the `length` bytes at `text`, searching again from the start after
// each replacement, and keeps at most 80 of them, as replaceAll does with a string.
void replaceAllIn(char* text, std::size_t& length, const Rewrite& rule) {
  const std::size_t f = rule.find.size();
  const std::size_t r = rule.replacement.size();
  for (std::size_t pos = std::string_view(text, length).find(rule.find); pos != std::string_view::npos;
       pos = std::string_view(text, length).find(rule.find)) {
    std::memmove(text + pos + r, text + pos + f, length - pos - f);
    std::memcpy(text + pos, rule.replacement.data(), r);
    length = std::min(length - f + r, text::kLineLength);
  }
}

// The words of a sentence, each with what the vocabulary knows of it.
struct Words {
  std::array<KnownWord, kWordSlots> slots;
  int count = 0;

  // Word k (1-based); the empty word above the count.
  const KnownWord& word(int k) const { return slots[static_cast<std::size_t>(k - 1)]; }
  KnownWord& at(int k) { return slots[static_cast<std::size_t>(k - 1)]; }

  // Removes word k, moving the later words down.
  void remove(int k, const KnownWord& empty) {
    if (k < 1 || k > count) return;
    for (int i = k; i < count; ++i) at(i) = word(i + 1);
    at(count) = empty;
    --count;
  }
};

void reportNotUnderstood(platform::Console& console, std::string_view word, std::string_view as,
                         bool& commandFailed) {
  platform::logAtInput(console, platform::Severity::Warning, "unknown-word",
                       "I don't understand " + std::string(word) + std::string(as), 0, word);
  console.write("I don't understand ");
  console.write(word);
  console.write(as);
  console.write("\n");
  commandFailed = true;
}

// Twelve words are taken, noise words among them, and the noise words are then left out: they are never
// stored, rather than deleted later, so no word moves.
Words splitSentence(platform::Console& console, const SentenceText& sentence,
                    const HeaderVocabulary& vocabulary, bool& commandFailed) {
  Words words;
  const KnownWord empty{{}, &vocabulary.noWord()};
  const std::string_view line = sentence.view();
  int taken = 0;
  std::size_t pos = 0;
  while (pos < line.size() && !startsWord(line[pos])) ++pos;
  while (pos < line.size() && taken < kWordSlots) {
    std::size_t end = pos + 1;
    while (end < line.size() && continuesWord(line[end])) ++end;
    const KnownWord word = vocabulary.known(sentence.wordAt(pos, std::min(end - pos, text::kWordLength)));
    pos = end;
    while (pos < line.size() && !startsWord(line[pos])) ++pos;
    ++taken;
    if (word.facts->is(kNoiseWord)) continue;
    words.slots[static_cast<std::size_t>(words.count)] = word;
    ++words.count;
  }
  for (int k = words.count; k < kSlotsLookedAt; ++k) words.slots[static_cast<std::size_t>(k)] = empty;
  if (taken == kWordSlots && pos < line.size()) {
    platform::logAtInput(console, platform::Severity::Warning, "too-many-words", "Too many words in sentence",
                         1);
    console.write("Too many words in sentence\n");
    commandFailed = true;
  }
  return words;
}

// Expands abbreviations, two-word verbs and built-in and declared synonyms of word 1; gives the number of the
// verb word 1 then is: -1 when it is no verb of the table (it may still be the word VERB), 0 for ANY.
int canonicalVerbNumber(Words& words, const HeaderVocabulary& vocabulary) {
  KnownWord& w1 = words.at(1);
  if (w1.facts->abbreviation != 0) w1 = vocabulary.abbreviated(w1.facts->abbreviation - 1);
  for (std::uint32_t rows = w1.facts->formFirsts; rows != 0; rows &= rows - 1) {
    const int row = __builtin_ctz(rows);
    const bool takesSecond = kVerbForms[static_cast<std::size_t>(row)].takesSecond();
    if (takesSecond && (words.word(2).facts->formSeconds & (std::uint32_t{1} << row)) == 0) continue;
    w1 = vocabulary.formVerb(row);
    if (takesSecond) words.remove(2, {{}, &vocabulary.noWord()});
    break;
  }
  // An empty word would match the double blanks inside any declared synonym line; it has no facts.
  if (w1.facts->declaredVerb != 0) w1 = vocabulary.verb(w1.facts->declaredVerb);
  return w1.facts->verbNumber;
}

// The adjective at position k when word k + 1 names an object that has it; the adjective is then deleted,
// so the noun moves to position k. Empty when there is none.
text::ShortWord findAdjective(const HeaderVocabulary& vocabulary, Words& words, int k) {
  const text::ShortWord adjective = words.word(k).word;
  const KnownWord& noun = words.word(k + 1);
  if (noun.word.empty()) return {};
  if (objectWithAdjective(vocabulary, noun, adjective) == 0) return {};
  words.remove(k, {{}, &vocabulary.noWord()});
  return adjective;
}

// Checks the words after the verb and rearranges VERB PREPOSITION OBJECT into VERB OBJECT PREPOSITION
// OBJECT, so that the object word is the noun as well.
void analyseNounPhrase(platform::Console& console, Words& words, const HeaderVocabulary& vocabulary,
                       ParserState& parser, bool& commandFailed) {
  parser.nounAdjective = findAdjective(vocabulary, words, 2);
  if (isObjectWord(vocabulary, words.word(2))) {
    if (words.count <= 2) return;
    if (!words.word(3).facts->is(kPreposition)) {
      reportNotUnderstood(console, words.word(3).word, " as a preposition.", commandFailed);
      console.readLine();  // the author reads the message before compiling goes on
      return;
    }
    parser.objectAdjective = findAdjective(vocabulary, words, 4);
    if (!words.word(4).word.empty() && !isObjectWord(vocabulary, words.word(4))) {
      reportNotUnderstood(console, words.word(4).word, " as the object of a preposition.", commandFailed);
    }
  } else if (words.word(2).facts->is(kPreposition)) {
    const text::ShortWord adjective = findAdjective(vocabulary, words, 3);
    if (!isObjectWord(vocabulary, words.word(3))) {
      reportNotUnderstood(console, words.word(3).word, " as the object of a preposition.", commandFailed);
      return;
    }
    words.at(4) = words.word(3);
    std::swap(words.at(2), words.at(3));
    words.count = std::max(words.count, 4);
    parser.nounAdjective = adjective;
    parser.objectAdjective = adjective;
  } else {
    reportNotUnderstood(console, words.word(2).word, " as a noun.", commandFailed);
  }
}

// The name of the defined noun or creature, or the word itself when the number denotes neither (numbers,
// ALL, flag and global noun names resolve to 0).
text::ShortWord properName(const HeaderVocabulary& vocabulary, std::int16_t number,
                           const text::ShortWord& word) {
  return number == 0 ? word : text::ShortWord(vocabulary.object(number).name);
}

}  // namespace

void SentenceText::assign(std::string_view text) {
  const std::size_t n = std::min(text.size(), text::kLineLength - 1);
  std::memcpy(bytes_, text.data(), n);
  text::upperCase(bytes_, n);
  bytes_[n] = ' ';
  start_ = 0;
  end_ = n + 1;
}

void SentenceText::normalise() {
  if (!mayBeRewritten(view())) return;
  if (start_ != 0) {
    std::memmove(bytes_, bytes_ + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  for (const Rewrite& rule : kSentenceRewrites) replaceAllIn(bytes_, end_, rule);
}

SentenceText::FirstWord SentenceText::firstWord() const {
  const std::string_view line = view();
  std::size_t start = 0;
  while (start < line.size() && !text::isWordChar(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && text::isWordChar(line[end])) ++end;
  return {line.substr(start, std::min(end - start, text::kWordLength)), end};
}

void SentenceText::dropFirstWord() {
  const FirstWord first = firstWord();
  if (first.word.empty()) {
    bytes_[0] = ' ';
    start_ = 0;
    end_ = 1;
    return;
  }
  const std::string_view line = view();
  std::size_t from = first.runEnd;
  const std::size_t run = first.runEnd - static_cast<std::size_t>(first.word.data() - line.data());
  if (run >= text::kWordLength && from < line.size() && line[from] != ' ') ++from;
  start_ += from;
  bytes_[end_++] = ' ';
  if (end_ - start_ > text::kLineLength) end_ = start_ + text::kLineLength;
}

void findAddressee(SentenceText& sentence, const HeaderVocabulary& vocabulary, ParserState& parser) {
  const SentenceText::FirstWord first = sentence.firstWord();
  const std::size_t at = static_cast<std::size_t>(first.word.data() - sentence.view().data());
  const KnownWord w = vocabulary.known(sentence.wordAt(at, first.word.size()));
  std::int16_t n = resolveObject(vocabulary, w, parser.currentAdjective);
  if (n < world::kFirstCreature || n > world::kLastCreature) n = 0;
  if (w.facts->addressee != 0) n = w.facts->addressee;
  parser.addressee = n;
  if (n == 0) return;
  sentence.dropFirstWord();
  if (sentence.firstWord().word == "AND") sentence.dropFirstWord();
}

HeaderMeaning analyseSentence(platform::Console& console, const SentenceText& sentence,
                              const HeaderVocabulary& vocabulary, ParserState& parser, bool& commandFailed) {
  parser.nounAdjective = {};
  parser.objectAdjective = {};
  parser.nounNumber = 0;
  parser.objectNumber = 0;
  commandFailed = false;

  Words words = splitSentence(console, sentence, vocabulary, commandFailed);
  const int verb = canonicalVerbNumber(words, vocabulary);
  parser.verbRecognised = verb >= 0 || words.word(1).facts->is(kTheWordVerb);
  parser.verbNumber = static_cast<std::int16_t>(verb < 0 ? 0 : verb);
  if (!parser.verbRecognised) {
    reportNotUnderstood(console, words.word(1).word, " as a verb.", commandFailed);
  } else if (words.count > 1 && !(verb >= 1 && verb <= text::kLastDirectionVerb)) {
    analyseNounPhrase(console, words, vocabulary, parser, commandFailed);
  }

  HeaderMeaning meaning{words.word(1).word, words.word(2).word, words.word(3).word, words.word(4).word,
                        parser.addressee != 0 ? parser.addressee : parser.verbNumber};
  if (commandFailed) return meaning;

  KnownWord noun = words.word(2);
  KnownWord object = words.word(4);
  if (object.facts->is(kPronoun)) {
    object = vocabulary.known(parser.lastNounWord);
    parser.objectAdjective = parser.lastNounAdjective;
  }
  if (noun.facts->is(kPronoun)) {
    noun = vocabulary.known(parser.lastNounWord);
    parser.nounAdjective = parser.lastNounAdjective;
  } else {
    parser.lastNounWord = noun.word;
    parser.lastNounAdjective = parser.nounAdjective;
  }

  parser.currentAdjective = parser.nounAdjective;
  if (!noun.word.empty()) parser.nounNumber = resolveObject(vocabulary, noun, parser.currentAdjective);
  parser.currentAdjective = parser.objectAdjective;
  if (!object.word.empty()) parser.objectNumber = resolveObject(vocabulary, object, parser.currentAdjective);

  meaning.noun = properName(vocabulary, parser.nounNumber, noun.word);
  meaning.object = properName(vocabulary, parser.objectNumber, object.word);
  return meaning;
}

HeaderMeaning analyseHeader(platform::Console& console, SentenceText& sentence,
                            const HeaderVocabulary& vocabulary, ParserState& parser, bool& commandFailed) {
  sentence.normalise();
  findAddressee(sentence, vocabulary, parser);
  return analyseSentence(console, sentence, vocabulary, parser, commandFailed);
}

}  // namespace parser

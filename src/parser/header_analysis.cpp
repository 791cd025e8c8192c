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

// The first place of `form` (one or more characters) in the `length` bytes at `text`, which may be read
// 17 bytes past their end, or npos: the places of its first two characters sixteen at a time, each then
// compared whole.
std::size_t findForm(const char* text, std::size_t length, std::string_view form) {
  if (form.size() > length) return std::string_view::npos;
  const std::size_t lastStart = length - form.size();
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(form[0]);
  const __m128i second = _mm_set1_epi8(form.size() > 1 ? form[1] : 0);
  for (std::size_t at = 0; at <= lastStart; at += 16) {
    unsigned places = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), first)));
    if (form.size() > 1) {
      places &= static_cast<unsigned>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1)), second)));
    }
    if (lastStart - at < 15) places &= (2u << (lastStart - at)) - 1;
    for (; places != 0; places &= places - 1) {
      const std::size_t pos = at + static_cast<std::size_t>(__builtin_ctz(places));
      if (std::string_view(text + pos, form.size()) == form) return pos;
    }
  }
  return std::string_view::npos;
#else
  return std::string_view(text, length).find(form);
#endif
}

// Replaces every occurrence of the rule's form in the `length` bytes at `text`, searching again from the
// start after each replacement, and keeps at most 80 of them, as replaceAll does with a string.
void replaceAllIn(char* text, std::size_t& length, const Rewrite& rule) {
  const std::size_t f = rule.find.size();
  const std::size_t r = rule.replacement.size();
  for (std::size_t pos = findForm(text, length, rule.find); pos != std::string_view::npos;
       pos = findForm(text, length, rule.find)) {
    std::memmove(text + pos + r, text + pos + f, length - pos - f);
    std::memcpy(text + pos, rule.replacement.data(), r);
    length = std::min(length - f + r, text::kLineLength);
  }
}

// The words of a sentence, each with what the vocabulary knows of it.
struct Words {
  Words() {}  // the slots are written before they are read
  union {
    std::array<KnownWord, kWordSlots> slots;
  };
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

// The places of the sentence where a word can start ('0' to 'z') and go on (those, '-' and the apostrophe),
// one bit each, for a sentence of at most 64 characters (nearly every header), of which the buffer lets 16
// bytes past each be read.
struct WordMasks {
  std::uint64_t starts = 0;
  std::uint64_t continues = 0;
};

#if defined(__SSE2__)
WordMasks wordMasks(std::string_view line) {
  WordMasks masks;
  for (std::size_t at = 0; at < line.size(); at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i starts = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - '0'))),
                                          _mm_set1_epi8(static_cast<char>(-128 + ('z' - '0' + 1))));
    const __m128i continues = _mm_or_si128(starts, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')),
                                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\''))));
    masks.starts |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(starts))} << at;
    masks.continues |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(continues))} << at;
  }
  const std::uint64_t inLine = line.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << line.size()) - 1;
  masks.starts &= inLine;
  masks.continues &= inLine;
  return masks;
}
#endif

// The words of the line as the splitter takes them, one bit on the first character of each and one on its
// last: a word starts at the first character that may start one after a run of characters that may not,
// and goes on while characters may continue it. So in each run of characters that may continue a word, the
// hyphens and apostrophes before its first starting character belong to no word: they are found as the run
// of them that begins the run, by the carry of one added at its first place.
struct WordBounds {
  std::uint64_t firsts;
  std::uint64_t lasts;
};
WordBounds wordBounds(const WordMasks& m) {
  const std::uint64_t others = m.continues & ~m.starts;
  const std::uint64_t runFirsts = m.continues & ~(m.continues << 1);
  const std::uint64_t seeds = others & runFirsts;
  const std::uint64_t leading = ((others + seeds) ^ others) & others;
  const std::uint64_t words = m.continues & ~leading;
  return {words & ~(words << 1), words & ~(words >> 1)};
}

// Twelve words are taken, noise words among them, and the noise words are then left out: they are never
// stored, rather than deleted later, so no word moves.
Words splitSentence(platform::Console& console, const SentenceText& sentence,
                    const HeaderVocabulary& vocabulary, bool& commandFailed) {
  Words words;
  const KnownWord empty{{}, &vocabulary.noWord()};
  const std::string_view line = sentence.view();
  int taken = 0;
  bool more = false;  // a word follows the twelfth
  const auto take = [&](std::size_t first, std::size_t length) {
    const KnownWord word = vocabulary.known(sentence.wordAt(first, std::min(length, text::kWordLength)));
    ++taken;
    if (word.facts->is(kNoiseWord)) return;
    words.slots[static_cast<std::size_t>(words.count)] = word;
    ++words.count;
  };
#if defined(__SSE2__)
  if (line.size() <= 64) {
    const WordBounds bounds = wordBounds(wordMasks(line));
    std::uint64_t firsts = bounds.firsts;
    for (; firsts != 0 && taken < kWordSlots; firsts &= firsts - 1) {
      const auto first = static_cast<std::size_t>(__builtin_ctzll(firsts));
      const auto last = static_cast<std::size_t>(__builtin_ctzll(bounds.lasts >> first)) + first;
      take(first, last + 1 - first);
    }
    more = firsts != 0;
  } else
#endif
  {
    std::size_t pos = 0;
    while (pos < line.size() && !startsWord(line[pos])) ++pos;
    while (pos < line.size() && taken < kWordSlots) {
      std::size_t end = pos + 1;
      while (end < line.size() && continuesWord(line[end])) ++end;
      take(pos, end - pos);
      pos = end;
      while (pos < line.size() && !startsWord(line[pos])) ++pos;
    }
    more = pos < line.size();
  }
  for (int k = words.count; k < kSlotsLookedAt; ++k) words.slots[static_cast<std::size_t>(k)] = empty;
  if (taken == kWordSlots && more) {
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
  return number == 0 ? word : vocabulary.object(number).name;
}

}  // namespace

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

void SentenceText::assign(std::string_view text) {
  const std::size_t n = std::min(text.size(), text::kLineLength - 1);
  std::memcpy(bytes_, text.data(), n);
#if defined(__SSE2__)
  // Sixteen bytes at a time, past the text too: the bytes after it are never read as the text.
  for (std::size_t at = 0; at < n; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_ + at));
    const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - 'a'))),
                                         _mm_set1_epi8(static_cast<char>(-128 + 26)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes_ + at),
                     _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
  }
#else
  text::upperCase(bytes_, n);
#endif
  bytes_[n] = ' ';
  start_ = 0;
  end_ = n + 1;
}

void SentenceText::normalise() {
  if (!mayBeRewritten(view())) return;
  // The first three rewrites in two passes: each comma and semicolon made AND, which makes no comma or
  // semicolon, as far as 80 characters go, and then each run of blanks made one blank; the rest one by one.
  static_assert(kSentenceRewrites[0].find == "," && kSentenceRewrites[1].find == ";" &&
                kSentenceRewrites[2].find == "  ");
  char expanded[kCapacity];
  std::size_t n = 0;
  for (std::size_t i = start_; i < end_ && n < text::kLineLength; ++i) {
    const char c = bytes_[i];
    if (c == ',' || c == ';') {
      constexpr std::string_view kAnd = " AND ";
      const std::size_t room = std::min(kAnd.size(), text::kLineLength - n);
      std::memcpy(expanded + n, kAnd.data(), room);
      n += room;
    } else {
      expanded[n++] = c;
    }
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (expanded[i] == ' ' && length > 0 && bytes_[length - 1] == ' ') continue;
    bytes_[length++] = expanded[i];
  }
  start_ = 0;
  end_ = length;
  for (std::size_t rule = 3; rule < kSentenceRewrites.size(); ++rule) {
    replaceAllIn(bytes_, end_, kSentenceRewrites[rule]);
  }
}

SentenceText::FirstWord SentenceText::firstWord() const {
  const std::string_view line = view();
#if defined(__SSE2__)
  // Nearly always the word begins and ends within the first sixteen bytes: the first place of a word
  // character, then the first place after it of another character or of the line's end, when that lies
  // within them.
  const unsigned inLine = line.size() >= 16 ? 0xFFFFu : (1u << line.size()) - 1;
  const unsigned word = text::wordCharBits(line.data()) & inLine;
  if (word != 0) {
    const auto start = static_cast<std::size_t>(__builtin_ctz(word));
    const unsigned after = ~word & (0xFFFFu << start) & 0xFFFFu;
    if (after != 0) {
      const auto end = static_cast<std::size_t>(__builtin_ctz(after));
      return {line.substr(start, std::min(end - start, text::kWordLength)), end};
    }
  }
#endif
  std::size_t start = 0;
  while (start < line.size() && !text::isWordChar(line[start])) ++start;
  const std::size_t end = start + text::wordRunLength(line.substr(start));  // the buffer may be read past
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

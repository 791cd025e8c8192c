// The line and word operations of the second stage. The grammar of every intermediate file is defined in
// terms of them: what a word is, where a number is found, and what a bad number yields.
//
// A line holds at most 80 characters and a word at most 15; a blank is the space character only. The word
// characters are "-", "0" to "9", "A" to "Z", "_" and "a" to "z"; every other byte separates words.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/file_lookup.h"

namespace text {

inline constexpr std::size_t kLineLength = 80;
inline constexpr std::size_t kWordLength = 15;

// Every line of the second stage is taken apart word by word: one lookup per character, inline.
inline constexpr std::array<bool, 256> kWordChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return table;
}();
inline bool isWordChar(char c) { return kWordChars[static_cast<unsigned char>(c)]; }

// The line holds "END OF FILE" anywhere: the reading of every intermediate file stops at such a line, and
// nearly every line asked about is short or far from it. Each place is first told by its O.
inline bool holdsEndOfFile(std::string_view line) {
  constexpr std::string_view kMark = "END OF FILE";
  for (std::size_t i = 0; i + kMark.size() <= line.size(); ++i) {
    if (line[i + 4] == 'O' && line.substr(i, kMark.size()) == kMark) return true;
  }
  return false;
}

// A comment line of any of the game's files: ";" or "!" as its very first character.
inline bool isCommentLine(std::string_view line) {
  return !line.empty() && (line[0] == ';' || line[0] == '!');
}

// Removes leading and trailing blanks and turns a to z into A to Z (after cutting to 80 characters).
void trimUpper(std::string& line);
// What trimUpper leaves, as a view into the line, which is upper-cased in place but not moved.
std::string_view trimUpperInPlace(std::string& line);
std::string_view trimUpperInPlace(char* text, std::size_t length);
// The same into `out`, which holds kTrimmedCopySize bytes, from `text`, kWordScanReach bytes past whose
// end may be read (whatever they hold): a view of the copy, kWordScanReach bytes past whose end may again
// be read. For the lines read where they lie in the reader's buffer, copied and upper-cased sixteen bytes at
// a time.
inline constexpr std::size_t kTrimmedCopySize = 96;
std::string_view trimUpperCopy(const char* text, std::size_t length, char* out);
std::string trimmedUpper(std::string_view line);
// The same without a copy for a line that is already trimmed and upper-case, as the parser's words nearly
// always are: a view of the line itself, or else of `scratch`, which then holds the copy.
std::string_view trimmedUpper(std::string_view line, std::string& scratch);
// Turns A to Z into a to z.
void lowerCase(std::string& text);
// Turns a to z into A to Z, in place.
void upperCase(char* text, std::size_t length);
inline void upperCase(std::string& text) { upperCase(text.data(), text.size()); }
// The first run of decimal digits anywhere in the line (at most 10 of them), 0 when there is none; a value
// above 32767 gives 32767. Never negative. Inline: nearly every property and token line is given one.
inline std::int16_t firstNumber(std::string_view line) {
  const char* at = line.data();
  const char* const end = at + (line.size() < kLineLength ? line.size() : kLineLength);
  // A digit's value as an unsigned byte: above 9 for every other character, so one test tells a digit.
  const auto digitOf = [](char c) { return static_cast<unsigned char>(c - '0'); };
  // The first digit is looked for eight bytes at a time: a byte is a digit when its value with the bits of
  // '0' flipped is below 10, and the lowest byte below 10 of a word is the lowest whose high bit the
  // subtraction below sets (a borrow reaches a byte only from one below 10 under it).
  if constexpr (std::endian::native == std::endian::little) {  // the first bytes are the low ones
    for (; end - at >= 8; at += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, at, 8);
      const std::uint64_t flipped = bytes ^ 0x3030303030303030u;
      const std::uint64_t below10 = (flipped - 0x0A0A0A0A0A0A0A0Au) & ~flipped & 0x8080808080808080u;
      if (below10 != 0) {
        at += std::countr_zero(below10) / 8;
        break;
      }
    }
  }
  while (at != end && digitOf(*at) > 9) ++at;
  const char* const last = end - at > 10 ? at + 10 : end;  // at most ten digits are kept
  std::uint64_t value = 0;
  for (; at != last && digitOf(*at) <= 9; ++at) value = value * 10 + digitOf(*at);
  return static_cast<std::int16_t>(value > 32767 ? 32767 : value);
}
// The first run of word characters, cut to 15; empty when the line has none.
std::string firstWord(std::string_view line);
// The text after the first word (its whole run, however long) with one blank appended; " " when the line
// holds no word. When that word has 15 or more characters and is followed by something other than a blank,
// that character is dropped as well.
std::string restAfterFirstWord(std::string_view line);
// line = restAfterFirstWord(line), without a new string.
void dropFirstWord(std::string& line);
// firstWord and restAfterFirstWord (without the blank it appends) as views into the line.
std::string_view firstWordView(std::string_view line);
std::string_view afterFirstWord(std::string_view line);
// Both from one scan of the line.
struct WordSplit {
  std::string_view word;
  std::string_view rest;
};
WordSplit splitFirstWord(std::string_view line);
// How many bytes the scans below may read past the end of the text they are given.
inline constexpr std::size_t kWordScanReach = 16;
#if defined(__SSE2__)
// One bit for each of the sixteen bytes at `at` that is a word character. A byte is one when it is "-" or
// "_", a digit, or a letter once its 0x20 bit is set; each range is tested as one signed comparison after
// moving its start to -128.
inline unsigned wordCharBits(__m128i bytes) {
  const auto below = [](__m128i b, char first, int count) {
    return _mm_cmplt_epi8(_mm_add_epi8(b, _mm_set1_epi8(static_cast<char>(-128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  const __m128i word = _mm_or_si128(
      _mm_or_si128(below(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26), below(bytes, '0', 10)),
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
  return static_cast<unsigned>(_mm_movemask_epi8(word));
}
inline unsigned wordCharBits(const char* at) {
  return wordCharBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}
#endif
// The length of the run of word characters that the text begins with, read sixteen bytes at a time.
std::size_t wordRunLength(std::string_view text);
// firstWord of restAfterFirstWord.
std::string secondWord(std::string_view line);
// True when the file (name cut to 15 characters) exists in the current directory and can be read; looked
// up in the compile's listing of the folder.
bool cutFileNameExists(platform::FileLookup& files, std::string_view name);

// a == b, by length and initial before the characters: for the word lists the parser looks a word up in,
// where most comparisons fail.
inline bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}
// The word is one of `words` (any range of string views).
bool isOneOf(const auto& words, std::string_view word) {
  for (std::string_view listed : words) {
    if (sameWord(listed, word)) return true;
  }
  return false;
}

// The text cut to at most `length` characters.
inline std::string cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, length));
}

}  // namespace text

#include "text/text_utils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"

namespace text {
namespace {

// a to z into A to Z, eight bytes at a time: every line of the .CMD and .DAT files is upper-cased.
void upperAsciiInPlace(char* text, std::size_t length) {
  const auto upperEight = [](char* at) {
    std::uint64_t bytes;
    std::memcpy(&bytes, at, 8);
    bytes = platform::upperAsciiEight(bytes);
    std::memcpy(at, &bytes, 8);
  };
  if (length < 8) {
    for (std::size_t i = 0; i < length; ++i) text[i] = platform::upperAscii(text[i]);
    return;
  }
  for (std::size_t i = 0; i + 8 <= length; i += 8) upperEight(text + i);
  // The last eight bytes once more rather than the rest one by one: upper-casing twice changes nothing.
  if (length % 8 != 0) upperEight(text + length - 8);
}

// Start and end (one past) of the first run of word characters, or npos for both.
std::pair<std::size_t, std::size_t> firstWordRun(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && !isWordChar(line[start])) ++start;
  if (start == line.size()) return {std::string_view::npos, std::string_view::npos};
  std::size_t end = start;
  while (end < line.size() && isWordChar(line[end])) ++end;
  return {start, end};
}

std::string_view asLine(std::string_view text) { return text.substr(0, kLineLength); }

}  // namespace

void trimUpper(std::string& line) {
  std::size_t size = std::min(line.size(), kLineLength);
  while (size > 0 && line[size - 1] == ' ') --size;
  std::size_t first = 0;
  while (first < size && line[first] == ' ') ++first;
  if (first > 0) line.erase(0, first);
  line.resize(size - first);
  upperAsciiInPlace(line.data(), line.size());
}

std::string_view trimUpperInPlace(std::string& line) { return trimUpperInPlace(line.data(), line.size()); }

std::string_view trimUpperInPlace(char* text, std::size_t length) {
  std::size_t size = std::min(length, kLineLength);
  while (size > 0 && text[size - 1] == ' ') --size;
  std::size_t first = 0;
  while (first < size && text[first] == ' ') ++first;
  upperAsciiInPlace(text + first, size - first);
  return std::string_view(text + first, size - first);
}

std::string_view trimUpperCopy(const char* text, std::size_t length, char* out) {
  static_assert(kTrimmedCopySize >= kLineLength + kWordScanReach && kWordScanReach == 16);
  std::size_t size = std::min(length, kLineLength);
#if defined(__SSE2__)
  for (std::size_t at = 0; at < size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - 'a'))),
                                         _mm_set1_epi8(static_cast<char>(-128 + 26)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                     _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
  }
#else
  std::memcpy(out, text, size);
  upperAsciiInPlace(out, size);
#endif
  while (size > 0 && out[size - 1] == ' ') --size;
  std::size_t first = 0;
  while (first < size && out[first] == ' ') ++first;
  return std::string_view(out + first, size - first);
}

std::string_view trimmedUpper(std::string_view line, std::string& scratch) {
  line = asLine(line);
  const bool asItStands =
      line.empty() || (line.front() != ' ' && line.back() != ' ' &&
                       std::none_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
  if (asItStands) return line;
  scratch = trimmedUpper(line);
  return scratch;
}

std::string trimmedUpper(std::string_view line) {
  // Trimmed as a view, so the string is made once at its final size: the parser asks this of every word.
  line = asLine(line);
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
  const std::size_t last = line.find_last_not_of(' ');
  std::string result(last == std::string_view::npos ? std::string_view()
                                                    : line.substr(first, last + 1 - first));
  upperAsciiInPlace(result.data(), result.size());
  return result;
}

void upperCase(char* text, std::size_t length) { upperAsciiInPlace(text, length); }

void lowerCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

std::size_t wordRunLength(std::string_view text) {
#if defined(__SSE2__)
  // A byte is a word character when it is "-" or "_", a digit, or a letter once its 0x20 bit is set; each
  // range is tested as one signed comparison after moving its start to -128.
  const auto below = [](__m128i bytes, char first, int count) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  for (std::size_t at = 0;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i word = _mm_or_si128(
        _mm_or_si128(below(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26), below(bytes, '0', 10)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
    unsigned stops = ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFF;
    if (text.size() - at < 16) stops |= ~0u << (text.size() - at);  // the text's end stops the run too
    if (stops != 0) return at + static_cast<std::size_t>(__builtin_ctz(stops));
  }
#else
  std::size_t end = 0;
  while (end < text.size() && isWordChar(text[end])) ++end;
  return end;
#endif
}

WordSplit splitFirstWord(std::string_view line) {
  line = asLine(line);
  auto [start, end] = firstWordRun(line);
  if (start == std::string_view::npos) return {};
  std::size_t from = end;
  if (end - start >= kWordLength && end < line.size() && line[end] != ' ') ++from;
  return {line.substr(start, std::min(end - start, kWordLength)), line.substr(from)};
}

std::string_view firstWordView(std::string_view line) { return splitFirstWord(line).word; }

std::string firstWord(std::string_view line) { return std::string(firstWordView(line)); }

std::string_view afterFirstWord(std::string_view line) { return splitFirstWord(line).rest; }

std::string restAfterFirstWord(std::string_view line) {
  // At most 79 characters follow a word of an 80-character line, so the blank always fits.
  std::string rest(afterFirstWord(line));
  rest.push_back(' ');
  return rest;
}

void dropFirstWord(std::string& line) {
  if (line.size() > kLineLength) line.resize(kLineLength);
  auto [start, end] = firstWordRun(line);
  if (start == std::string_view::npos) {
    line.assign(1, ' ');
    return;
  }
  std::size_t from = end;
  if (end - start >= kWordLength && end < line.size() && line[end] != ' ') ++from;
  line.erase(0, from);
  line.push_back(' ');
  if (line.size() > kLineLength) line.resize(kLineLength);
}

std::string secondWord(std::string_view line) { return firstWord(restAfterFirstWord(line)); }

bool cutFileNameExists(platform::FileLookup& files, std::string_view name) {
  return files.fileExists(name.substr(0, kWordLength));
}

}  // namespace text

#include "commands/buffered_body.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commands/token_table.h"
#include "platform/ascii.h"
#include "text/text_utils.h"

namespace commands {

#if defined(__SSE2__)
namespace {

constexpr std::size_t kShortLine = 32;

// The token whose name is the word of `run` characters that `bytes` begin with, in any letter case: its key
// made in registers, as findLeadingToken makes it.
std::optional<std::int16_t> tokenOf(__m128i bytes, std::size_t run) {
  using namespace token_lookup;
  static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
  const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - 'a'))),
                                       _mm_set1_epi8(static_cast<char>(-128 + 26)));
  const std::size_t n = run < kSignificant ? run : kSignificant;
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(n)));
  const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
  const __m128i keyBytes =
      _mm_or_si128(_mm_and_si128(upper, kept), _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(n)), 15));
  return lookUp(Key{static_cast<std::uint64_t>(_mm_cvtsi128_si64(keyBytes)),
                    static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keyBytes, keyBytes)))});
}

std::uint32_t bitsOf(__m128i match) { return static_cast<std::uint32_t>(_mm_movemask_epi8(match)); }

std::uint32_t digitBits(__m128i bytes) {
  return bitsOf(_mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - '0'))),
                               _mm_set1_epi8(static_cast<char>(-128 + 10))));
}

// The value of the `length` digits at `at` (eight bytes of which may be read), at most ten of them; 32767
// for a larger value. Up to eight digits are taken from one read: put behind zeros as in a field of eight,
// their values are joined in pairs, fours and the eight by three multiplications.
std::int16_t valueOf(const char* at, std::size_t length) {
  if (length > 10) length = 10;
  std::uint64_t value = 0;
  if (length <= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, at, 8);
    if (length < 8) chunk = (chunk & ((std::uint64_t{1} << (8 * length)) - 1)) << (8 * (8 - length));
    chunk &= 0x0F0F0F0F0F0F0F0F;
    chunk = (chunk * 2561) >> 8;
    chunk = ((chunk & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    value = ((chunk & 0x0000FFFF0000FFFF) * 42949672960001) >> 32;
  } else {
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + static_cast<unsigned char>(at[i] - '0');
  }
  return static_cast<std::int16_t>(value > 32767 ? 32767 : value);
}

// text::firstNumber of the line from place `from` on: the first run of digits there.
std::int16_t numberFrom(const char* line, std::uint32_t digits, std::size_t from) {
  const std::uint32_t after = digits & (~std::uint32_t{0} << from);
  if (after == 0) return 0;
  const auto first = static_cast<std::size_t>(std::countr_zero(after));
  const auto end = static_cast<std::size_t>(std::countr_zero(~digits & (~std::uint32_t{0} << first)));
  return valueOf(line + first, end - first);
}

// secondArgument of the line from place `from` on, of a line of `length` characters: the first digit run
// after the first word there (and after one more character when that word has 15 or more and is followed
// by something other than a blank).
std::int16_t secondNumberFrom(const char* line, std::size_t length, std::uint32_t digits, std::uint32_t words,
                              std::size_t from) {
  words &= ~std::uint32_t{0} << from;
  if (words == 0) return 0;
  const auto start = static_cast<std::size_t>(std::countr_zero(words));
  const auto end = static_cast<std::size_t>(std::countr_zero(~words & (~std::uint32_t{0} << start)));
  std::size_t next = end;
  if (end - start >= text::kWordLength && end < length && line[end] != ' ') ++next;
  return numberFrom(line, digits, next);
}

bool isEndLine(const char* line, std::size_t length) {
  return length >= 4 && platform::upperAscii(line[0]) == 'E' && platform::upperAscii(line[1]) == 'N' &&
         platform::upperAscii(line[2]) == 'D' && line[3] == '_';
}

}  // namespace

BufferedBody compileBufferedBody(std::string_view bytes, CommandStore& store) {
  BufferedBody taken;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* line = begin;
  // Every line that lies whole in the bytes' first 32 from its start is looked at in two reads of sixteen
  // bytes, and a read of sixteen at its second word or eight at a number is still within those 32 and the
  // 16 that may be read past them.
  while (end - line >= static_cast<std::ptrdiff_t>(kShortLine)) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
    const __m128i feed = _mm_set1_epi8('\n');
    const std::uint32_t feeds = bitsOf(_mm_cmpeq_epi8(low, feed)) | bitsOf(_mm_cmpeq_epi8(high, feed)) << 16;
    if (feeds == 0) break;
    const auto lineFeed = static_cast<std::size_t>(std::countr_zero(feeds));
    // A line that ends the bytes may be the file's last, which the reader is to read.
    if (lineFeed + 1 >= static_cast<std::size_t>(end - line)) break;
    std::size_t length = lineFeed;
    if (length > 0 && line[length - 1] == '\r') --length;
    const char* const next = line + lineFeed + 1;
    if (length > 0 && (line[0] == ';' || line[0] == '!')) {  // a comment
      ++taken.lines;
      line = next;
      continue;
    }
    const std::uint32_t inLine = (std::uint32_t{1} << length) - 1;
    std::uint32_t words = text::wordCharBits(low) & inLine;
    if ((words & 1) == 0) break;  // empty, or a blank or sign first
    // The second sixteen bytes' word characters, when the first word or a second one may reach them.
    bool allWords = false;
    const auto wholeWords = [&] {
      if (!allWords) words |= (text::wordCharBits(high) << 16) & inLine;
      allWords = true;
    };
    if (words == (std::uint32_t{0xFFFF} & inLine) && length > 16) wholeWords();
    const auto run = static_cast<std::size_t>(std::countr_zero(~words));
    std::optional<std::int16_t> token = tokenOf(low, run);
    if (!token) {
      // No token begins with END_, so a word that does, in any letter case, ends the body.
      if (!isEndLine(line, length)) break;
      ++taken.lines;
      taken.ended = true;
      taken.endLine = std::string_view(line, length);
      line = next;
      break;
    }
    // As splitFirstWord: a word of 15 or more characters takes the character after it too, unless a blank.
    std::size_t from = run;
    if (run >= text::kWordLength && run < length && line[run] != ' ') ++from;
    bool afterNot = false;
    if (*token == kTokenNot) {
      wholeWords();
      std::size_t at = from;
      while (at < length && line[at] == ' ') ++at;
      if (at == length || ((words >> at) & 1) == 0) break;
      const auto secondRun = static_cast<std::size_t>(std::countr_zero(~(words >> at)));
      token = tokenOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)), secondRun);
      if (!token) break;
      from = at + secondRun;
      if (secondRun >= text::kWordLength && from < length && line[from] != ' ') ++from;
      afterNot = true;
    }
    if (*token == kTokenRedirectTo) break;
    if (!store.commandFailed) {
      const std::int16_t args = argCount(*token);
      const std::int32_t at = store.nextCell + (afterNot ? 1 : 0);
      if (at + args > kDataCells) break;  // refused, with its report
      const auto cell = static_cast<std::size_t>(at);
      if (args >= 1) {
        const std::uint32_t digits = (digitBits(low) | digitBits(high) << 16) & inLine;
        const std::int16_t first = numberFrom(line, digits, from);
        if (*token == kTokenPrintMessage && first == 0) break;  // refused, with its report
        store.data[cell + 1] = first;
        if (args == 2) {
          wholeWords();
          store.data[cell + 2] = secondNumberFrom(line, length, digits, words, from);
        }
      }
      if (afterNot) store.data[static_cast<std::size_t>(store.nextCell)] = kTokenNot;
      store.data[cell] = *token;
      store.nextCell = at + args + 1;
    }
    ++taken.lines;
    line = next;
  }
  taken.consumed = static_cast<std::size_t>(line - begin);
  return taken;
}

#else

BufferedBody compileBufferedBody(std::string_view, CommandStore&) { return {}; }

#endif

}  // namespace commands

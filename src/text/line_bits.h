// A short line of an intermediate file as bits: where it ends and which of its places hold digits and word
// characters, from two reads of sixteen bytes. The readers' passes over the lines that lie in their buffer
// find a line's end, its first word and its numbers from these bits, without looking at a byte twice.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/text_utils.h"

namespace text {

#if defined(__SSE2__)

// The 32 bytes at the start of a line (32 of them must be readable) as bits, one per place: the places of
// line feeds, and the places of word characters and of digits among the line's first `length` characters
// (set by setLength once the line feed tells the length).
class ShortLineBits {
 public:
  static constexpr std::size_t kReach = 32;

  explicit ShortLineBits(const char* line)
      : first_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line))),
        second_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16))) {}

  std::uint32_t lineFeeds() const {
    const __m128i feed = _mm_set1_epi8('\n');
    return bits(_mm_cmpeq_epi8(first_, feed)) | bits(_mm_cmpeq_epi8(second_, feed)) << 16;
  }
  // Where the line ends, when it lies whole in the 32 bytes and another line follows it before `end`: a line
  // that ends the bytes may be the file's last, which the reader is to read. Its length leaves out a
  // carriage return before the line feed.
  struct End {
    bool found;
    std::size_t lineFeed;
    std::size_t length;
  };
  End lineEnd(const char* line, const char* end) const {
    const std::uint32_t feeds = lineFeeds();
    if (feeds == 0) return {false, 0, 0};
    const auto lineFeed = static_cast<std::size_t>(std::countr_zero(feeds));
    if (lineFeed + 1 >= static_cast<std::size_t>(end - line)) return {false, 0, 0};
    return {true, lineFeed, lineFeed > 0 && line[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed};
  }
  void setLength(std::size_t length) { inLine_ = (std::uint32_t{1} << length) - 1; }
  // The word characters among the first sixteen places, or all 32.
  std::uint32_t firstWords() const { return wordCharBits(first_) & inLine_; }
  std::uint32_t words() const { return (wordCharBits(first_) | wordCharBits(second_) << 16) & inLine_; }
  std::uint32_t digits() const { return (digitBits(first_) | digitBits(second_) << 16) & inLine_; }
  // Whether every one of the line's characters is a blank (so also an empty line).
  bool allBlanks() const {
    const __m128i blank = _mm_set1_epi8(' ');
    const std::uint32_t blanks = bits(_mm_cmpeq_epi8(first_, blank)) | bits(_mm_cmpeq_epi8(second_, blank))
                                                                           << 16;
    return (blanks & inLine_) == inLine_;
  }
  // The length of the run of characters above the blank (as bytes below 128) that the line begins with,
  // within its first sixteen places: every word character is one of them.
  std::size_t firstPrintableRun() const {
    const std::uint32_t printable = bits(_mm_cmpgt_epi8(first_, _mm_set1_epi8(' '))) & inLine_ & 0xFFFFu;
    return static_cast<std::size_t>(std::countr_zero(~printable));
  }
  __m128i firstBytes() const { return first_; }

 private:
  static std::uint32_t bits(__m128i match) { return static_cast<std::uint32_t>(_mm_movemask_epi8(match)); }
  static std::uint32_t digitBits(__m128i bytes) {
    return bits(_mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - '0'))),
                               _mm_set1_epi8(static_cast<char>(-128 + 10))));
  }

  __m128i first_;
  __m128i second_;
  std::uint32_t inLine_ = 0;
};

// The key of a word of `run` characters that `bytes` begin with, in any letter case: its first 15 characters
// upper-cased, zeros after them and the (cut) length in the last byte, as the keyword and token tables key
// their names; the two halves in the order of memory.
struct FoldedKey {
  std::uint64_t low;
  std::uint64_t high;
};
[[gnu::always_inline]] inline FoldedKey foldedKey(__m128i bytes, std::size_t run) {
  static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
  const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(-128 - 'a'))),
                                       _mm_set1_epi8(static_cast<char>(-128 + 26)));
  const std::size_t n = run < kWordLength ? run : kWordLength;
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(n)));
  const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
  const __m128i keyBytes =
      _mm_or_si128(_mm_and_si128(upper, kept), _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(n)), 15));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(keyBytes)),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keyBytes, keyBytes)))};
}

#endif

// The value of the `length` digits at `at`, of which eight bytes may be read: at most ten digits are taken,
// and a value above 32767 gives 32767, as firstNumber gives it. Most numbers have three digits at most,
// taken one by one; up to eight come from one read: put behind zeros as in a field of eight, their values
// are joined in pairs, fours and the eight by three multiplications.
[[gnu::always_inline]] inline std::int16_t digitsValue(const char* at, std::size_t length) {
  const auto digit = [at](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(at[i] - '0'));
  };
  if (length <= 3) {
    unsigned small = digit(0);
    if (length >= 2) small = small * 10 + digit(1);
    if (length == 3) small = small * 10 + digit(2);
    return static_cast<std::int16_t>(small);
  }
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

// firstNumber of a short line from place `from` on, given the bits of its digits: the first run of digits
// there (eight bytes from it may be read).
[[gnu::always_inline]] inline std::int16_t numberFrom(const char* line, std::uint32_t digits,
                                                      std::size_t from) {
  const std::uint32_t after = digits & (~std::uint32_t{0} << from);
  if (after == 0) return 0;
  const auto first = static_cast<std::size_t>(std::countr_zero(after));
  const auto end = static_cast<std::size_t>(std::countr_zero(~digits & (~std::uint32_t{0} << first)));
  return digitsValue(line + first, end - first);
}

}  // namespace text

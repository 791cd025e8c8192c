// A fixed list of keywords of at most 15 characters, looked up by a perfect hash: the .DAT reader's blocks
// look the first word of every property line up among their keywords, and one slot and one key compared
// answer it, where a search of the lists would compare a word with many of them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/line_bits.h"
#include "text/text_utils.h"

namespace text {

// A word and its place in the list (-1: not in it).
struct FoundKeyword {
  int index = -1;
  std::string_view word;
};

template <std::size_t N>
class KeywordTable {
 public:
  static_assert(N < 255);

  // The words must be different, each of 1 to 15 characters; the compiler refuses a list it cannot hash.
  constexpr explicit KeywordTable(const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
      if (words[i].empty() || words[i].size() > kWordLength) throw "a keyword of 1 to 15 characters";
      keys_[i] = keyOf(words[i]);
    }
    // Multipliers from a fixed sequence until one pair sends every key to a slot of its own.
    std::uint64_t state = 0x9E3779B97F4A7C15;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 10000) throw "no perfect hash found for the keywords";
      low_ = next(state) | 1;
      high_ = next(state) | 1;
      slots_.fill(kEmpty);
      bool clash = false;
      for (std::size_t i = 0; i < N && !clash; ++i) {
        std::uint8_t& slot = slots_[slotOf(keys_[i])];
        if (slot != kEmpty) clash = true;
        slot = static_cast<std::uint8_t>(i);
      }
      if (!clash) return;
    }
  }

  // The index of the word (at most 15 characters, as a line's first word is cut), -1 when it is none of
  // the keywords.
  constexpr int find(std::string_view word) const {
    if (word.empty() || word.size() > kWordLength) return -1;
    return indexOf(keyOf(word));
  }

  // The first word of a line and its index, as find(firstWordView(line)); kWordScanReach bytes past the
  // line must be readable, whatever they hold. For a line that begins with a word character, nearly every
  // property line, the word is found and its key made from one read of sixteen bytes.
  FoundKeyword findLeading(std::string_view line) const {
#if defined(__SSE2__)
    static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
    if (line.empty() || !isWordChar(line[0])) {
      const std::string_view word = firstWordView(line);
      return {find(word), word};
    }
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
    const auto below = [](__m128i b, char first, int count) {
      return _mm_cmplt_epi8(_mm_add_epi8(b, _mm_set1_epi8(static_cast<char>(-128 - first))),
                            _mm_set1_epi8(static_cast<char>(-128 + count)));
    };
    // A byte is a word character when it is "-" or "_", a digit, or a letter once its 0x20 bit is set.
    const __m128i wordBytes = _mm_or_si128(
        _mm_or_si128(below(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26), below(bytes, '0', 10)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
    unsigned stops = ~static_cast<unsigned>(_mm_movemask_epi8(wordBytes)) & 0xFFFF;
    if (line.size() < 16) stops |= ~0u << line.size();
    const std::size_t run = stops != 0 ? static_cast<std::size_t>(__builtin_ctz(stops)) : 16;
    const std::size_t n = run < kWordLength ? run : kWordLength;
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i kept = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(n)));
    const __m128i keyBytes =
        _mm_or_si128(_mm_and_si128(bytes, kept), _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(n)), 15));
    const Key key{static_cast<std::uint64_t>(_mm_cvtsi128_si64(keyBytes)),
                  static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keyBytes, keyBytes)))};
    return {indexOf(key), line.substr(0, n)};
#else
    const std::string_view word = firstWordView(line);
    return {find(word), word};
#endif
  }

#if defined(__SSE2__)
  // The index of the word of `run` characters (cut to 15) that `bytes` begin with, in any letter case; -1
  // when it is none of the keywords.
  int findFolded(__m128i bytes, std::size_t run) const {
    const FoldedKey key = foldedKey(bytes, run);
    return indexOf(Key{key.low, key.high});
  }
#endif

 private:
  static constexpr int kSlotBits = 9;
  static constexpr std::uint8_t kEmpty = 0xFF;

  // The word's characters as two words of eight bytes in the order of memory, zero past its end, and its
  // length in the last byte, which no character reaches.
  struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend constexpr bool operator==(const Key&, const Key&) = default;
  };

  static constexpr Key keyOf(std::string_view word) {
    std::array<char, 16> bytes{};
    for (std::size_t i = 0; i < word.size() && i < kWordLength; ++i) bytes[i] = word[i];
    bytes[kWordLength] = static_cast<char>(word.size() < kWordLength ? word.size() : kWordLength);
    const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
    return {halves[0], halves[1]};
  }

  static constexpr std::uint64_t next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

  constexpr std::size_t slotOf(const Key& key) const {
    return static_cast<std::size_t>(((key.low ^ (key.high * high_)) * low_) >> (64 - kSlotBits));
  }

  constexpr int indexOf(const Key& key) const {
    const std::uint8_t i = slots_[slotOf(key)];
    return i != kEmpty && keys_[i] == key ? i : -1;
  }

  std::array<Key, N> keys_{};
  std::array<std::uint8_t, std::size_t{1} << kSlotBits> slots_{};
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
};

}  // namespace text

// A word of the second stage in sixteen bytes: its characters (at most 15, as words are cut), zeros after
// them and its length in the last byte. Two words are equal exactly when their sixteen bytes are, so the
// header parser compares, hashes and copies words as two integers and never makes a string of one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/text_utils.h"

namespace text {

class ShortWord {
 public:
  static constexpr std::size_t kCapacity = kWordLength;
  static_assert(kCapacity == 15);

  constexpr ShortWord() = default;
  // The word cut to 15 characters.
  constexpr explicit ShortWord(std::string_view word) {
    const std::size_t n = word.size() < kCapacity ? word.size() : kCapacity;
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < n; ++i) bytes_[i] = word[i];
    } else {
      copyShort(word.data(), n);
    }
    bytes_[kCapacity] = static_cast<char>(n);
  }
  // The `length` (at most 15) characters at `at`, of which sixteen bytes may be read whatever they hold.
  static ShortWord fromPadded(const char* at, std::size_t length) {
    ShortWord word;
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i kept =
        _mm_and_si128(bytes, _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(length))));
    const __m128i withLength =
        _mm_or_si128(kept, _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(length)), 15));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(word.bytes_), withLength);
#else
    std::memcpy(word.bytes_, at, length);
    word.bytes_[kCapacity] = static_cast<char>(length);
#endif
    return word;
  }

  std::size_t size() const { return static_cast<unsigned char>(bytes_[kCapacity]); }
  bool empty() const { return bytes_[kCapacity] == 0; }
  std::string_view view() const { return {bytes_, size()}; }
  operator std::string_view() const { return view(); }
  // The sixteen bytes, as they are compared and hashed, and as a record file's word field takes them.
  const char* bytes() const { return bytes_; }
  constexpr std::uint64_t low() const { return std::bit_cast<std::array<std::uint64_t, 2>>(bytes_)[0]; }
  constexpr std::uint64_t high() const { return std::bit_cast<std::array<std::uint64_t, 2>>(bytes_)[1]; }

  friend constexpr bool operator==(const ShortWord& a, const ShortWord& b) {
    return a.low() == b.low() && a.high() == b.high();
  }
  friend bool operator==(const ShortWord& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const ShortWord& word) { return out << word.view(); }

 private:
  // The n bytes (at most 15) at `from`, read and written in two words that may overlap, none past them.
  void copyShort(const char* from, std::size_t n) {
    if (n >= 8) {
      std::uint64_t head;
      std::uint64_t tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + n - 8, 8);
      std::memcpy(bytes_, &head, 8);
      std::memcpy(bytes_ + n - 8, &tail, 8);
    } else if (n >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + n - 4, 4);
      std::memcpy(bytes_, &head, 4);
      std::memcpy(bytes_ + n - 4, &tail, 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) bytes_[i] = from[i];
    }
  }

  char bytes_[kCapacity + 1] = {};
};
static_assert(sizeof(ShortWord) == 16);

}  // namespace text

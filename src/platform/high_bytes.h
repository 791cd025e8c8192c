// Bytes above 127: a DOS code page's letters, or UTF-8, in a source meant to be plain ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The position of the first byte above 127, or npos. Sources are nearly always plain ASCII: sixteen bytes
// are tested at a time where the machine can (the last sixteen of a text of sixteen or more overlapping
// those before them), else eight.
inline std::size_t firstHighByte(std::string_view line) {
  std::size_t i = 0;
#if defined(__SSE2__)
  if (line.size() >= 16) {
    auto highBits = [&line](std::size_t at) {
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at))));
    };
    for (; i + 16 <= line.size(); i += 16) {
      if (const unsigned found = highBits(i); found != 0)
        return i + static_cast<std::size_t>(__builtin_ctz(found));
    }
    if (i == line.size()) return std::string_view::npos;
    const std::size_t last = line.size() - 16;
    const unsigned found = highBits(last);
    return found == 0 ? std::string_view::npos : last + static_cast<std::size_t>(__builtin_ctz(found));
  }
#endif
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  if (line.size() >= 8) {
    std::uint64_t bytes;
    for (; i + 8 <= line.size(); i += 8) {
      std::memcpy(&bytes, line.data() + i, sizeof bytes);
      if ((bytes & kHighBits) != 0) break;
    }
    if (i + 8 > line.size()) {
      std::memcpy(&bytes, line.data() + line.size() - 8, sizeof bytes);
      if ((bytes & kHighBits) == 0) return std::string_view::npos;
    }
  }
  for (; i < line.size(); ++i) {
    if (static_cast<unsigned char>(line[i]) > 127) return i;
  }
  return std::string_view::npos;
}

// Whether any byte of the text is above 127: for a whole read buffer, sixty-four bytes tested at a time.
inline bool holdsHighByte(std::string_view text) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= text.size(); i += 64) {
    const auto* at = reinterpret_cast<const __m128i*>(text.data() + i);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                     _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
    if (_mm_movemask_epi8(any) != 0) return true;
  }
#endif
  return firstHighByte(text.substr(i)) != std::string_view::npos;
}

}  // namespace platform

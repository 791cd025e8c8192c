// The scans that pass 3 makes of a line for its labels: on a line that keeps sixteen readable bytes past its
// end, as a line of a SourceText does, sixteen bytes at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace preproc {

// The line keeps sixteen readable bytes past its end, so that these scans go sixteen bytes at a time and
// need no test for the end until they find something.
#if defined(__SSE2__)
inline unsigned matchesAt(const char* at, __m128i a, __m128i b) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, a), _mm_cmpeq_epi8(bytes, b))));
}
#endif

// The first place from `from` on that holds `a` or `b`, or the line's end.
inline std::size_t findEither(std::string_view line, std::size_t from, char a, char b) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  for (std::size_t i = from; i < line.size(); i += 16) {
    if (const unsigned found = matchesAt(line.data() + i, va, vb); found != 0)
      return std::min(line.size(), i + static_cast<std::size_t>(__builtin_ctz(found)));
  }
  return line.size();
#else
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == a || line[i] == b) return i;
  }
  return line.size();
#endif
}

// Where the label that opens before `from` stops: the first closing delimiter or control character from
// there on, or the line's end.
inline std::size_t findLabelStop(std::string_view line, std::size_t from, char close) {
#if defined(__SSE2__)
  const __m128i closes = _mm_set1_epi8(close);
  const __m128i controls = _mm_set1_epi8(31);
  for (std::size_t i = from; i < line.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    const __m128i stops =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, closes), _mm_cmpeq_epi8(_mm_min_epu8(bytes, controls), bytes));
    if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(stops)); found != 0)
      return std::min(line.size(), i + static_cast<std::size_t>(__builtin_ctz(found)));
  }
  return line.size();
#else
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == close || static_cast<unsigned char>(line[i]) < 32) return i;
  }
  return line.size();
#endif
}

// Copies the bytes sixteen at a time; as many readable past them, and writable past `out + size`.
inline char* copyAhead(char* out, const char* from, std::size_t size) {
  for (std::size_t i = 0; i < size; i += 16) std::memcpy(out + i, from + i, 16);
  return out + size;
}

}  // namespace preproc

// The line ends of a whole text, found sixteen bytes at a time: the index splits every file of the game
// into lines on every change, and lines are short, so one pass over the text beats a call of memchr for
// each line, which pays its set-up every time.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lsp {

// Calls `found` with the position of each LF of `text`, in order.
template <class Found>
void forEachLineFeed(std::string_view text, Found found) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  for (; text.size() - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
    for (; mask != 0; mask &= mask - 1) found(at + static_cast<std::size_t>(__builtin_ctz(mask)));
  }
#endif
  for (; at < text.size(); ++at) {
    if (text[at] == '\n') found(at);
  }
}

}  // namespace lsp

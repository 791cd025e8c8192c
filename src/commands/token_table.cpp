#include "commands/token_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"
#include "text/text_utils.h"

namespace commands {
namespace {

constexpr std::size_t kSignificant = 15;

// A key is a name cut to its significant characters, as two words of eight bytes in the order of memory,
// zero past its end, and its length in the last byte, which no character reaches.
struct Key {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

constexpr Key keyOf(std::string_view name) {
  std::array<char, 16> bytes{};
  for (std::size_t i = 0; i < name.size() && i < kSignificant; ++i) bytes[i] = name[i];
  bytes[kSignificant] = static_cast<char>(name.size() < kSignificant ? name.size() : kSignificant);
  const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
  return {halves[0], halves[1]};
}

// Every body line of every command looks its token up, so the table is perfect: these two multipliers,
// found by a search over random odd numbers, send the 220 keys to 220 different slots of 2048, and a look-up
// is one slot and one key compared.
constexpr std::uint64_t kLowFactor = 0x416167d58ea5fc4d;
constexpr std::uint64_t kHighFactor = 0x5282524abdffaa5d;
constexpr int kSlotBits = 11;
constexpr std::uint8_t kNoToken = 0xFF;
static_assert(kTokenCount < kNoToken);

constexpr std::size_t slotOf(const Key& key) {
  return static_cast<std::size_t>(((key.low ^ (key.high * kHighFactor)) * kLowFactor) >> (64 - kSlotBits));
}

constexpr std::array<Key, kTokenCount> kKeys = [] {
  std::array<Key, kTokenCount> keys{};
  for (std::size_t token = 0; token < keys.size(); ++token) keys[token] = keyOf(kTokens[token].name);
  return keys;
}();

// Made by the compiler, which refuses a table where two different keys would share a slot. Two tokens whose
// names agree in their significant characters are one key, and the lower number keeps it.
constexpr std::array<std::uint8_t, std::size_t{1} << kSlotBits> kTokenSlots = [] {
  std::array<std::uint8_t, std::size_t{1} << kSlotBits> slots{};
  slots.fill(kNoToken);
  for (std::size_t token = 0; token < kKeys.size(); ++token) {
    std::uint8_t& slot = slots[slotOf(kKeys[token])];
    if (slot == kNoToken) {
      slot = static_cast<std::uint8_t>(token);
    } else if (kKeys[slot] != kKeys[token]) {
      throw "two token keys share a slot: search for other factors";
    }
  }
  return slots;
}();

std::optional<std::int16_t> lookUp(const Key& key) {
  const std::uint8_t token = kTokenSlots[slotOf(key)];
  if (token == kNoToken || kKeys[token] != key) return std::nullopt;
  return token;
}

// The word's key, letters folded to upper case when kAnyCase.
template <bool kAnyCase>
Key keyOfWord(std::string_view word) {
  Key key = keyOf(word);
  if (kAnyCase) key = {platform::upperAsciiEight(key.low), platform::upperAsciiEight(key.high)};
  return key;
}

}  // namespace

std::optional<std::int16_t> findToken(std::string_view word) {
  if (word.empty()) return std::nullopt;  // no token is empty
  return lookUp(keyOfWord<false>(word));
}

std::optional<std::int16_t> findTokenAnyCase(std::string_view word) {
  if (word.empty()) return std::nullopt;
  return lookUp(keyOfWord<true>(word));
}

LeadingToken findLeadingToken(std::string_view line) {
  static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
#if defined(__SSE2__)
  // The word's first sixteen bytes are read once: its length, and its key (the bytes past its first 15
  // cleared, a to z made upper case, the length in the last byte), are made from them in registers. A byte
  // is a word character when it is "-" or "_", a digit, or a letter once its 0x20 bit is set; each range is
  // tested as one signed comparison after moving its start to -128.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
  const auto below = [](__m128i b, char first, int count) {
    return _mm_cmplt_epi8(_mm_add_epi8(b, _mm_set1_epi8(static_cast<char>(-128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  const __m128i lower = below(bytes, 'a', 26);
  const __m128i word = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(lower, below(bytes, 'A', 26)), below(bytes, '0', 10)),
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
  unsigned stops = ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFF;
  if (line.size() < 16) stops |= ~0u << line.size();  // the line's end stops the word too
  const std::size_t run = stops != 0 ? static_cast<std::size_t>(__builtin_ctz(stops))
                                     : 16 + text::wordRunLength(line.substr(16));
  const std::size_t n = run < kSignificant ? run : kSignificant;
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(n)));
  const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
  const __m128i keyBytes = _mm_or_si128(_mm_and_si128(upper, kept),
                                        _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(n)), 15));
  const Key key{static_cast<std::uint64_t>(_mm_cvtsi128_si64(keyBytes)),
                static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keyBytes, keyBytes)))};
#else
  const std::size_t run = text::wordRunLength(line);
  const std::size_t n = run < kSignificant ? run : kSignificant;
  // The sixteen bytes from the word on may be read; those past its key are cleared.
  std::uint64_t low;
  std::uint64_t high;
  std::memcpy(&low, line.data(), 8);
  std::memcpy(&high, line.data() + 8, 8);
  const auto keep = [](std::size_t bytes) {
    return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
  };
  low &= keep(n);
  high = (high & (n > 8 ? keep(n - 8) : 0)) | std::uint64_t{n} << 56;
  const Key key{platform::upperAsciiEight(low), platform::upperAsciiEight(high)};
#endif
  // As splitFirstWord: a word of 15 or more characters takes the character after it too, unless a blank.
  std::size_t from = run;
  if (run >= text::kWordLength && run < line.size() && line[run] != ' ') ++from;
  return {lookUp(key), line.substr(from)};
}

}  // namespace commands

#include "commands/token_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
  static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
  low &= keep(n);
  high = (high & (n > 8 ? keep(n - 8) : 0)) | std::uint64_t{n} << 56;
  const Key key{platform::upperAsciiEight(low), platform::upperAsciiEight(high)};
  // As splitFirstWord: a word of 15 or more characters takes the character after it too, unless a blank.
  std::size_t from = run;
  if (run >= text::kWordLength && run < line.size() && line[run] != ' ') ++from;
  return {lookUp(key), line.substr(from)};
}

}  // namespace commands

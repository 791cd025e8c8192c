#include "commands/token_table.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/ascii.h"

namespace commands {
namespace {

constexpr std::size_t kSignificant = 15;
// A power of two over twice the tokens, so that every probe ends on an empty slot.
constexpr std::size_t kSlots = 512;
static_assert(kSlots >= 2 * kTokenCount && (kSlots & (kSlots - 1)) == 0);

// Every body line of every command looks its token up, so the key is not hashed whole: its length and three
// of its characters tell the 220 names apart well enough (at most a few probes each).
constexpr std::size_t slotOf(std::size_t length, char first, char middle, char last) {
  const auto code = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
  return (length * 131 + code(first) * 7 + code(middle) * 37 + code(last) * 3) & (kSlots - 1);
}

constexpr std::string_view keyOf(int token) {
  return kTokens[static_cast<std::size_t>(token)].name.substr(0, kSignificant);
}

// A table made by the compiler, not at run time. Two tokens whose names agree in their significant
// characters are one key, and the lower number keeps it.
constexpr std::array<std::int16_t, kSlots> kTokenSlots = [] {
  std::array<std::int16_t, kSlots> slots{};
  slots.fill(-1);
  for (int token = 0; token < kTokenCount; ++token) {
    const std::string_view key = keyOf(token);
    std::size_t slot = slotOf(key.size(), key[0], key[key.size() / 2], key.back());
    while (slots[slot] >= 0 && keyOf(slots[slot]) != key) slot = (slot + 1) & (kSlots - 1);
    if (slots[slot] < 0) slots[slot] = static_cast<std::int16_t>(token);
  }
  return slots;
}();

std::uint64_t eightAt(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, 8);
  return bytes;
}

// A key of the name's length is the name, in any letter case when kAnyCase.
template <bool kAnyCase>
bool sameKey(const char* key, std::string_view name) {
  const std::size_t n = name.size();
  if (n >= 8) {  // two words that may overlap, compared whole
    const auto fold = [](std::uint64_t bytes) { return kAnyCase ? platform::upperAsciiEight(bytes) : bytes; };
    return fold(eightAt(key)) == eightAt(name.data()) &&
           fold(eightAt(key + n - 8)) == eightAt(name.data() + n - 8);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if ((kAnyCase ? platform::upperAscii(key[i]) : key[i]) != name[i]) return false;
  }
  return true;
}

// The token whose key is the word cut to its significant characters.
template <bool kAnyCase>
std::optional<std::int16_t> lookUp(std::string_view word) {
  const std::string_view key = word.substr(0, kSignificant);
  const std::size_t n = key.size();
  if (n == 0) return std::nullopt;  // no token is empty
  const auto fold = [](char c) { return kAnyCase ? platform::upperAscii(c) : c; };
  for (std::size_t slot = slotOf(n, fold(key[0]), fold(key[n / 2]), fold(key[n - 1]));;
       slot = (slot + 1) & (kSlots - 1)) {
    const std::int16_t token = kTokenSlots[slot];
    if (token < 0) return std::nullopt;
    const std::string_view name = keyOf(token);
    if (name.size() == n && sameKey<kAnyCase>(key.data(), name)) return token;
  }
}

}  // namespace

std::optional<std::int16_t> findToken(std::string_view word) { return lookUp<false>(word); }

std::optional<std::int16_t> findTokenAnyCase(std::string_view word) { return lookUp<true>(word); }

}  // namespace commands

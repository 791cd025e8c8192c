#include "commands/token_table.h"

#include <array>
#include <cstdint>

namespace commands {
namespace {

constexpr std::size_t kSignificant = 15;
// A power of two over twice the tokens, so that every probe ends on an empty slot.
constexpr std::size_t kSlots = 512;
static_assert(kSlots >= 2 * kTokenCount && (kSlots & (kSlots - 1)) == 0);

// Every body line of every command looks its token up, so the key is not hashed whole: its length and three
// of its characters tell the 220 names apart well enough (at most a few probes each).
constexpr std::size_t slotOf(std::string_view key) {
  const std::size_t n = key.size();
  if (n == 0) return 0;
  const auto at = [key](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(key[i]));
  };
  return (n * 131 + at(0) * 7 + at(n / 2) * 37 + at(n - 1) * 3) & (kSlots - 1);
}

constexpr std::string_view keyOf(int token) {
  return kTokens[static_cast<std::size_t>(token)].name.substr(0, kSignificant);
}

// A table made by the compiler, not at run time. Two
// tokens whose names agree in their significant characters are one key, and the lower number keeps it.
constexpr std::array<std::int16_t, kSlots> kTokenSlots = [] {
  std::array<std::int16_t, kSlots> slots{};
  slots.fill(-1);
  for (int token = 0; token < kTokenCount; ++token) {
    std::size_t slot = slotOf(keyOf(token));
    while (slots[slot] >= 0 && keyOf(slots[slot]) != keyOf(token)) slot = (slot + 1) & (kSlots - 1);
    if (slots[slot] < 0) slots[slot] = static_cast<std::int16_t>(token);
  }
  return slots;
}();

}  // namespace

std::optional<std::int16_t> findToken(std::string_view word) {
  const std::string_view key = word.substr(0, kSignificant);
  for (std::size_t slot = slotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
    const std::int16_t token = kTokenSlots[slot];
    if (token < 0) return std::nullopt;
    if (keyOf(token) == key) return token;
  }
}

}  // namespace commands

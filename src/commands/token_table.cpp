#include "commands/token_table.h"

#include <array>
#include <cstdint>

#include "platform/fnv_hash.h"

namespace commands {
namespace {

constexpr std::size_t kSignificant = 15;
// A power of two over twice the tokens, so that every probe ends on an empty slot.
constexpr std::size_t kSlots = 512;
static_assert(kSlots >= 2 * kTokenCount && (kSlots & (kSlots - 1)) == 0);

constexpr std::size_t slotOf(std::string_view key) { return platform::fnvHash(key) & (kSlots - 1); }

constexpr std::string_view keyOf(int token) {
  return kTokens[static_cast<std::size_t>(token)].name.substr(0, kSignificant);
}

// Every body line of every command looks its token up: a table made by the compiler, not at run time. Two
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

// A fixed-size hash index from names to the entries of a table, so that a lookup finds the first entry of a
// name without walking the table. Entries are numbered from 1; the table keeps the names.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// The hash of a name for every size of index, eight bytes at a time: pass 3 hashes every label of the game.
inline std::uint32_t nameHash(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  std::uint64_t hash = name.size();
  auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  };
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    mix(word);
  }
  if (const std::size_t rest = name.size() - i; rest > 0) {
    std::uint64_t word = 0;
    if (name.size() >= 8) {
      // The last eight bytes, of which the first were hashed already: their rest, as a load of it alone
      // would give it on a little-endian machine.
      std::memcpy(&word, name.data() + name.size() - 8, 8);
      word >>= 8 * (8 - rest);
    } else {
      for (std::size_t k = 0; k < rest; ++k)
        word |= std::uint64_t{static_cast<unsigned char>(name[i + k])} << 8 * k;
    }
    mix(word);
  }
  return static_cast<std::uint32_t>(hash);
}

// Slots is a power of two well above the table's capacity, so a probe always reaches an empty slot.
template <std::size_t Slots>
class NameIndex {
  static_assert((Slots & (Slots - 1)) == 0, "Slots must be a power of two");

 public:
  // The entry stored for the name, 0 when none. nameOf(entry) gives the name of an entry.
  template <typename NameOf>
  int find(std::string_view name, NameOf nameOf) const {
    return findHashed(name, nameHash(name), nameOf);
  }

  // The same with the name's nameHash() already computed, for a name looked up in several indexes.
  template <typename NameOf>
  int findHashed(std::string_view name, std::uint32_t hash, NameOf nameOf) const {
    for (std::size_t slot = hash & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
      int entry = slots_[slot];
      if (entry == 0) return 0;
      if (nameOf(entry) == name) return entry;
    }
  }

  // Remembers the entry for its name, unless the name already has an earlier entry.
  template <typename NameOf>
  void insertFirst(int entry, NameOf nameOf) {
    std::string_view name = nameOf(entry);
    for (std::size_t slot = nameHash(name) & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
      int stored = slots_[slot];
      if (stored == 0) {
        slots_[slot] = static_cast<std::int16_t>(entry);
        return;
      }
      if (nameOf(stored) == name) return;
    }
  }

  void clear() { slots_.fill(0); }

 private:
  std::array<std::int16_t, Slots> slots_{};
};

}  // namespace platform

// A fixed-size hash index from names to the entries of a table, so that a lookup finds the first entry of a
// name without walking the table. Entries are numbered from 1; the table keeps the names.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii.h"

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

// Copies `size` bytes upper-cased from `from` to `to` and gives nameHash of what it copied, in one go:
// pass 3 collects every label of the game so. It reads and writes eight bytes at a time, up to seven past
// the name's end on both sides, whatever they hold.
inline std::uint32_t upperAndHash(const char* from, std::size_t size, char* to) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  std::uint64_t hash = size;
  auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  };
  auto upperAt = [from, to](std::size_t i) {
    std::uint64_t word;
    std::memcpy(&word, from + i, 8);
    word = upperAsciiEight(word);
    std::memcpy(to + i, &word, 8);
    return word;
  };
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) mix(upperAt(i));
  if (const std::size_t rest = size - i; rest > 0) {
    const std::uint64_t last = upperAt(i);
    if (size >= 8) {
      std::uint64_t word;
      std::memcpy(&word, to + size - 8, 8);
      mix(word >> 8 * (8 - rest));
    } else {
      mix(last & ((std::uint64_t{1} << 8 * rest) - 1));
    }
  }
  return static_cast<std::uint32_t>(hash);
}

// Two names are the same: compared eight bytes at a time, as every look-up that finds a name ends so.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto sameAt = [&a, &b](std::size_t i) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    return x == y;
  };
  if (a.size() < 8) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  // Whole words, then the last eight bytes, which may overlap the words before them.
  for (std::size_t i = 0; i + 8 < a.size(); i += 8) {
    if (!sameAt(i)) return false;
  }
  return sameAt(a.size() - 8);
}

// Slots is a power of two well above the table's capacity, so a probe always reaches an empty slot. A slot
// keeps its entry's number and the top sixteen bits of its name's hash, so that a probe passes over other
// names without comparing them.
template <std::size_t Slots>
class NameIndex {
  static_assert((Slots & (Slots - 1)) == 0, "Slots must be a power of two");
  static_assert(Slots <= (1u << 16), "a slot's bits are its entry's and a hash's");

 public:
  // The entry stored for the name, 0 when none. nameOf(entry) gives the name of an entry.
  template <typename NameOf>
  int find(std::string_view name, NameOf nameOf) const {
    return findHashed(name, nameHash(name), nameOf);
  }

  // The same with the name's nameHash() already computed, for a name looked up in several indexes.
  template <typename NameOf>
  int findHashed(std::string_view name, std::uint32_t hash, NameOf nameOf) const {
    const std::uint32_t tag = hash >> 16;
    for (std::size_t slot = hash & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
      const std::uint32_t stored = slots_[slot];
      if (stored == 0) return 0;
      const auto entry = static_cast<int>(stored & 0xFFFFu);
      if ((stored >> 16) == tag && sameName(nameOf(entry), name)) return entry;
    }
  }

  // Remembers the entry for its name, unless the name already has an earlier entry.
  template <typename NameOf>
  void insertFirst(int entry, NameOf nameOf) {
    std::string_view name = nameOf(entry);
    const std::uint32_t hash = nameHash(name);
    for (std::size_t slot = hash & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
      const std::uint32_t stored = slots_[slot];
      if (stored == 0) {
        slots_[slot] = (hash >> 16) << 16 | static_cast<std::uint32_t>(entry);
        return;
      }
      if (sameName(nameOf(static_cast<int>(stored & 0xFFFFu)), name)) return;
    }
  }

  void clear() { slots_.fill(0); }

 private:
  std::array<std::uint32_t, Slots> slots_{};
};

}  // namespace platform

// A fixed-size hash index from names to the entries of a table, so that a lookup finds the first entry of a
// name without walking the table. Entries are numbered from 1; the table keeps the names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/fnv_hash.h"

namespace platform {

// The hash of a name for every size of index.
inline std::uint32_t nameHash(std::string_view name) { return fnvHash(name); }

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

// FNV-1a, the hash of the indexes of names in the compiler (labels, symbols, object words), also computed a
// character at a time as a name is collected.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr std::uint32_t kFnvBasis = 2166136261u;

constexpr std::uint32_t fnvStep(std::uint32_t hash, char c) {
  return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
}

constexpr std::uint32_t fnvHash(std::string_view text) {
  std::uint32_t hash = kFnvBasis;
  for (char c : text) hash = fnvStep(hash, c);
  return hash;
}

}  // namespace platform

// Letter case the way the game files know it: only a to z and A to Z are letters, whatever the locale, so
// the bytes of other code pages pass through unchanged.
#pragma once

#include <cstdint>

namespace platform {

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// upperAscii of eight bytes at once. In each byte below 128, adding 0x1F sets the top bit from 'a' on and
// adding 0x05 from '{' on, without a carry into the next byte; the bytes between, and no byte of 128 or
// more, lose their 0x20 bit.
constexpr std::uint64_t upperAsciiEight(std::uint64_t bytes) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  const std::uint64_t low = bytes & (kEach * 0x7F);
  const std::uint64_t fromA = low + kEach * (0x80 - 'a');
  const std::uint64_t pastZ = low + kEach * (0x7F - 'z');
  const std::uint64_t lower = fromA & ~pastZ & ~bytes & (kEach * 0x80);
  return bytes ^ (lower >> 2);
}

}  // namespace platform

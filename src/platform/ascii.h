// Letter case the way the game files know it: only a to z and A to Z are letters, whatever the locale, so
// the bytes of other code pages pass through unchanged.
#pragma once

namespace platform {

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace platform

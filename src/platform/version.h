// The version of every program of the project, kept once in the build (the project's VERSION).
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view kVersion = ZYN_VERSION;
// The major and minor numbers, as the compiler's banner shows them.
inline constexpr std::string_view kEdition = ZYN_EDITION;

}  // namespace platform

// What the inspector reports when a game file is missing, short or not what the compiler writes.
#pragma once

#include <string>

namespace zyndump {

// Printed as "<file>: <problem>"; the inspector then ends with kBadGameExitCode.
struct DumpError {
  std::string file;
  std::string problem;
};

inline constexpr int kUsageExitCode = 1;
inline constexpr int kBadGameExitCode = 2;

}  // namespace zyndump

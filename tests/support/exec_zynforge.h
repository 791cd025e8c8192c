// For a test that forks the compiler itself (to give it a pipe or a terminal of its own): the child's last
// steps.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

// In the forked child: enters the directory and becomes `zynforge ARGS...` of this build; exit code 127 when
// either fails.
[[noreturn]] inline void execZynforge(const std::string& directory, const std::vector<std::string>& args) {
  if (chdir(directory.c_str()) != 0) _exit(127);
  std::string binary = std::string(ZYN_BINARY_DIR) + "/zynforge";
  std::vector<char*> argv{binary.data()};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

}  // namespace testing_support

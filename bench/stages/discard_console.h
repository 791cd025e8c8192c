// A console that throws its output away: no terminal, every prompt goes on. The steps then pay for making
// their output, as with a file, but nothing for keeping it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace bench {

class DiscardConsole : public platform::Console {
 public:
  void write(std::string_view text) override {
    bytes += text.size();
    noteWritten(text);
  }
  void flush() override {}
  platform::Key readKey() override { return platform::Key::Other; }
  std::string readLine() override { return {}; }
  void clearScreen() override {}
  void clearToEndOfLine() override {}

  std::size_t bytes = 0;
};

}  // namespace bench

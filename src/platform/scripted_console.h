// A console for tests: keys and input lines are queued beforehand, every output byte is captured.
#pragma once

#include <deque>
#include <string>

#include "platform/console.h"

namespace platform {

class ScriptedConsole : public Console {
 public:
  void write(std::string_view text) override;
  void flush() override {}
  void writeOut() override { ++writtenOut; }
  // Takes the next queued key; with none left the key is an ordinary one, as at the end of piped input.
  Key readKey() override;
  // Takes the next queued line; with none left the line is empty.
  std::string readLine() override;
  void clearScreen() override {}
  void clearToEndOfLine() override {}
  bool keysFromTerminal() const override { return fromTerminal; }

  std::deque<Key> keys;
  std::deque<std::string> lines;
  std::string output;
  int keysRead = 0;
  int linesRead = 0;
  int writtenOut = 0;         // calls of writeOut
  bool fromTerminal = false;  // what keysFromTerminal says
};

}  // namespace platform

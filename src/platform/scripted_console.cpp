/*
 * Plays back queued keys and lines in order and collects everything written.
 */
#include "platform/scripted_console.h"

namespace platform {

void ScriptedConsole::write(std::string_view text) {
  output.append(text);
  noteWritten(text);
}

Key ScriptedConsole::readKey() {
  // Counted before the queue is checked, so reads past its end count too.
  ++keysRead;
  if (keys.empty()) return Key::Other;
  Key key = keys.front();
  keys.pop_front();
  return key;
}

std::string ScriptedConsole::readLine() {
  ++linesRead;
  if (lines.empty()) return {};
  std::string line = std::move(lines.front());
  lines.pop_front();
  return line;
}

}  // namespace platform

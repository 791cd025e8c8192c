/*
 * Forwards console calls to the inner console, dropping output when silent_ and answering input
 * itself when batch_; a silent console outside batch mode still reads keys. Text passes through
 * noteWritten before the silence test, so it is noted even when not shown.
 */
#include "platform/mode_console.h"

namespace platform {

void ModeConsole::write(std::string_view text) {
  noteWritten(text);
  if (!silent_) inner_.write(text);
}

void ModeConsole::flush() {
  if (!silent_) inner_.flush();
}

void ModeConsole::writeAndFlush(std::string_view text) {
  noteWritten(text);
  if (!silent_) inner_.writeAndFlush(text);
}

void ModeConsole::writeOut() {
  if (!silent_) inner_.writeOut();
}

Key ModeConsole::readKey() {
  if (batch_) return Key::Other;
  return inner_.readKey();
}

std::string ModeConsole::readLine() {
  if (batch_) return {};
  return inner_.readLine();
}

void ModeConsole::clearScreen() {
  if (!silent_) inner_.clearScreen();
}

void ModeConsole::clearToEndOfLine() {
  if (!silent_) inner_.clearToEndOfLine();
}

}  // namespace platform

// A console in front of another for the options of our own: in batch mode no key or line is ever read (a
// key reads as an ordinary one, a line as empty, as at the end of piped input), and a silent console shows
// nothing at all. Everything else passes through.
#pragma once

#include "platform/console.h"

namespace platform {

class ModeConsole final : public Console {
 public:
  // Short writes go straight into the inner console's block, unless nothing is to be shown.
  ModeConsole(Console& inner, bool batch, bool silent) : inner_(inner), batch_(batch), silent_(silent) {
    if (!silent) lendBlock(inner.lentBlock());
  }

  void write(std::string_view text) override;
  void flush() override;
  void writeAndFlush(std::string_view text) override;
  void writeOut() override;
  Key readKey() override;
  std::string readLine() override;
  void clearScreen() override;
  void clearToEndOfLine() override;
  // In batch mode every prompt goes on by itself, as when keys come from a file.
  bool keysFromTerminal() const override { return !batch_ && inner_.keysFromTerminal(); }

 private:
  Console& inner_;
  bool batch_;
  bool silent_;
};

}  // namespace platform

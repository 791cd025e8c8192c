// The console of a real process: standard output and standard input, a terminal or not.
//
// On a terminal a key is read in non-canonical mode without echo (Ctrl-C still interrupts), a lone ESC is
// the Escape key and an escape sequence (arrow or function key) is another key. Without a terminal every
// byte is a key, byte 27 is Escape, and the end of input is an ordinary key, so a compile with its
// standard input redirected from /dev/null never stops at a prompt.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

class TerminalConsole final : public Console {
 public:
  // escapeWaitMs: how long a lone ESC waits for the rest of an escape sequence.
  TerminalConsole(int inputFd, int outputFd, int escapeWaitMs = 50);
  ~TerminalConsole() override;

  void write(std::string_view text) override;
  // On a terminal the output appears at once. Into a file or pipe it goes in large blocks (and before every
  // read of the input and at the end), which gives the same bytes with far fewer system calls.
  void flush() override;
  void writeAndFlush(std::string_view text) override;
  Key readKey() override;
  std::string readLine() override;
  void clearScreen() override;
  void clearToEndOfLine() override;
  // Writes out everything still buffered, whatever the output is.
  void writeOut() override;

  bool keysFromTerminal() const override { return inputIsTerminal_; }
  bool inputIsTerminal() const { return inputIsTerminal_; }
  bool outputIsTerminal() const { return outputIsTerminal_; }

 private:
  Key readTerminalKey();
  void consumeEscapeSequence(int depth);
  bool readByte(unsigned char& byte);
  bool byteArrivesWithin(int milliseconds);
  void writeAll(const char* bytes, std::size_t length);

  int inputFd_;
  int outputFd_;
  int escapeWaitMs_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  // The output not yet written: the progress counter adds a few bytes for every line read, so a plain
  // block and a count rather than a string's append. Lent for short writes when the output is not a
  // terminal, where writes wait for the block to fill.
  std::unique_ptr<char[]> buffer_;
  OutputBlock block_;
};

}  // namespace platform

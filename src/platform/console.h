// The console the compiler talks to: buffered text output, single key presses and whole input lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

class DiagnosticLog;

enum class Key { Escape, Other };

// Output a console holds until it writes it out: the block, and how much of it is filled.
struct OutputBlock {
  char* data = nullptr;
  std::size_t used = 0;
  std::size_t size = 0;
};

class Console {
 public:
  virtual ~Console() = default;
  // Output is buffered until flush() or until input is read.
  virtual void write(std::string_view text) = 0;
  virtual void flush() = 0;
  // write(text), then flush(): one call for the progress counter, which rewrites itself after every line
  // the second stage reads.
  virtual void writeAndFlush(std::string_view text) {
    write(text);
    flush();
  }
  // writeAndFlush for the progress counters, which write a few bytes after every line the second stage
  // reads and every sixteenth line of the source passes: a text of 8 to 16 bytes goes straight into the block
  // a console lends for it, without a call through this console and those behind it; anything else, and every
  // text on a console that lends no block, takes writeAndFlush.
  void writeShortAndFlush(std::string_view text) {
    const std::size_t n = text.size();
    OutputBlock* block = lentBlock_;
    if (block == nullptr || n < 8 || n > kShortWrite || block->size - block->used <= kShortWrite) {
      writeAndFlush(text);
      return;
    }
    // Two words that may overlap rather than a copy of n bytes.
    std::uint64_t head;
    std::uint64_t tail;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + n - 8, 8);
    char* to = block->data + block->used;
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
    block->used += n;
    noteWritten(text);
  }
  static constexpr std::size_t kShortWrite = 16;
  // The block this console's writes wait in, when they wait for a flush and the console takes writes
  // straight into it; nothing otherwise.
  OutputBlock* lentBlock() const { return lentBlock_; }

  // Writes out everything buffered, also into a file or pipe: for a line that must be seen before a wait
  // that reads no input.
  virtual void writeOut() {}
  // Waits for one key without echo. Flushes the output first.
  virtual Key readKey() = 0;
  // Reads one input line up to its line feed and returns it without the line end; end of input reads as
  // an empty line. Flushes the output first.
  virtual std::string readLine() = 0;
  // True when keys come from a person at a terminal; false when they are read from a file or pipe.
  virtual bool keysFromTerminal() const { return false; }
  // Screen control; a console that is not a screen writes nothing.
  virtual void clearScreen() = 0;
  virtual void clearToEndOfLine() = 0;

  // True when the last byte written was a line feed (or nothing was written yet).
  bool atLineStart() const { return atLineStart_; }

  // Where the reports that reach this console are also kept as data, whatever the console shows: every
  // report already has the console at hand, so the log needs no path of its own through the stages.
  void setDiagnosticLog(DiagnosticLog* log) { log_ = log; }
  DiagnosticLog* diagnosticLog() const { return log_; }

 protected:
  void noteWritten(std::string_view text) {
    if (!text.empty()) atLineStart_ = text.back() == '\n';
  }
  // Writes of 8 to 16 bytes may then be put into the block directly while it has room for them; the console
  // writes them out with its own.
  void lendBlock(OutputBlock* block) { lentBlock_ = block; }

 private:
  bool atLineStart_ = true;
  DiagnosticLog* log_ = nullptr;
  OutputBlock* lentBlock_ = nullptr;
};

}  // namespace platform

// The console the compiler talks to: buffered text output, single key presses and whole input lines.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class DiagnosticLog;

enum class Key { Escape, Other };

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

 private:
  bool atLineStart_ = true;
  DiagnosticLog* log_ = nullptr;
};

}  // namespace platform

// The report forms and prompts that both stages use: located warnings and fatal errors of the source
// reader, the pause prompts that let the user abandon the compile with Esc, and the RETURN prompt.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace platform {

// Where the first stage stands: the file as it was named, its line number and the line as it now reads.
struct SourcePosition {
  std::string_view fileName;
  std::int32_t lineNumber = 0;
  std::string_view line;
};

// Two empty lines, "WARNING: " and the message, the position, then pausePrompt.
void sourceWarning(Console& console, const SourcePosition& where, std::string_view message);
// "ERROR: " and the message with the position; ends the program with exit code 1.
[[noreturn]] void sourceFatal(Console& console, const SourcePosition& where, std::string_view message);
// "ERROR: " and the message; ends the program with exit code 1.
[[noreturn]] void fatalError(Console& console, std::string_view message);

// Waits for a key; Esc ends the program with exit code 1, any other key clears the prompt line.
void pausePrompt(Console& console);
// pausePrompt, then a line end.
void commandPause(Console& console);
// A line end, "WARNING: " and the message, then pausePrompt.
void checkWarning(Console& console, std::string_view message);
// "-- Hit <RETURN> to continue --", reads and discards one input line.
void hitReturnPrompt(Console& console);

}  // namespace platform

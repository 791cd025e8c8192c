// The report forms and prompts that both stages use: located warnings and fatal errors of the source
// reader, the pause prompts that let the user abandon the compile with Esc, and the RETURN prompt.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/diagnostic_log.h"

namespace platform {

// Where the first stage stands: the file as it was named, its line number and the line as it now reads.
struct SourcePosition {
  std::string_view fileName;
  std::int32_t lineNumber = 0;
  std::string_view line;
  std::string_view path{};  // the file as the author opens it (the name found on disk); empty: fileName
};

// What a report adds to the console's lines for the diagnostic log: its stable code and the word at fault.
struct Finding {
  std::string_view code{};
  std::int32_t column = 0;     // 1-based; 0 when no word is at fault
  std::string_view subject{};  // as written; empty: the word at the column
};

// Keeps the report in the console's diagnostic log, when it has one; the console shows nothing. The reports
// below do this too, except for a finding without a code: it has been logged at a place of its own.
// Returns the diagnostic kept, or null.
Diagnostic* logFinding(Console& console, Severity severity, const SourcePosition& where,
                       std::string_view message, const Finding& finding);

// Keeps a report of the second stage in the console's diagnostic log, when it has one, at the line being
// read: see DiagnosticLog::addAtInput. Returns the diagnostic kept, or null.
Diagnostic* logAtInput(Console& console, Severity severity, std::string_view code, std::string_view message,
                       int wordIndex, std::string_view word = {});
// The same for a stop without a position (a file missing, a usage error).
void logWithoutPosition(Console& console, std::string_view code, std::string_view message);

// True when the checks of our own (--lint) are asked for.
bool lintsWanted(const Console& console);
// A finding of those checks: kept in the log as a lint, and shown on the console in our own words as a note
// that does not pause: "Note: MESSAGE (FILE line N)".
void lintNote(Console& console, Diagnostic diagnostic);

// Two empty lines, "WARNING: " and the message, the position, then pausePrompt.
void sourceWarning(Console& console, const SourcePosition& where, std::string_view message,
                   const Finding& finding);
// "ERROR: " and the message with the position; ends the program with exit code 1.
[[noreturn]] void sourceFatal(Console& console, const SourcePosition& where, std::string_view message,
                              const Finding& finding);
// "ERROR: " and the message; ends the program with exit code 1. The log places it at `where` when given.
[[noreturn]] void fatalError(Console& console, std::string_view message, std::string_view code,
                             const SourcePosition* where = nullptr);

// Waits for a key; Esc ends the program with exit code 1, any other key clears the prompt line.
void pausePrompt(Console& console);
// pausePrompt, then a line end.
void commandPause(Console& console);
// A line end, "WARNING: " and the message, then pausePrompt.
void checkWarning(Console& console, std::string_view message);
// "-- Hit <RETURN> to continue --", reads and discards one input line.
void hitReturnPrompt(Console& console);

}  // namespace platform

/*
 * Writes warnings, errors, notes and prompts to the console, and keeps the located ones in the
 * console's diagnostic log when it has one. The source reports log first and print afterwards, so
 * the entry exists before a prompt or a throw can end the run. Fatal reports and Esc at a pause
 * both leave by throwing ProgramExit with code 1, once their text is written.
 */
#include "platform/reports.h"

#include <string>

#include "platform/program_exit.h"

namespace platform {
namespace {

void writePosition(Console& console, const SourcePosition& where) {
  console.write("File: ");
  console.write(where.fileName);
  console.write("\nLine number: ");
  console.write(std::to_string(where.lineNumber));
  console.write("\n");
  console.write(where.line);
  console.write("\n");
}

}  // namespace

Diagnostic* logFinding(Console& console, Severity severity, const SourcePosition& where,
                       std::string_view message, const Finding& finding) {
  DiagnosticLog* log = console.diagnosticLog();
  if (!log || finding.code.empty()) return nullptr;
  Diagnostic d;
  d.severity = severity;
  d.code = finding.code;
  d.message = message;
  d.at.file = where.path.empty() ? where.fileName : where.path;
  d.at.line = where.lineNumber;
  // The line as the author wrote it: the current line may have had its labels replaced since.
  std::string_view written = log->fileLine(d.at.file, where.lineNumber);
  // An empty answer from the log falls back to the line as it now reads, so the entry still shows
  // some text.
  if (written.empty()) written = where.line;
  std::int32_t column = finding.column;
  std::string_view subject = finding.subject;
  if (!subject.empty()) {
    // A result of 0 means the subject is not in the line, and the column and subject passed in
    // then stand. Found at column 5, it is cut from offset 4, so the entry carries the spelling of
    // the line itself.
    if (std::int32_t found = columnOfText(written, subject)) {
      column = found;
      subject = written.substr(static_cast<std::size_t>(found - 1), subject.size());
    }
  } else if (column > 0) {
    subject = wordAtColumn(written, column);
  }
  // A finding without a column still needs a place in the line, so 0 becomes column 1.
  d.at.column = column > 0 ? column : 1;
  d.subject = subject;
  d.sourceLine = written;
  return &log->add(std::move(d));
}

bool lintsWanted(const Console& console) {
  const DiagnosticLog* log = console.diagnosticLog();
  return log != nullptr && log->lintEnabled;
}

void lintNote(Console& console, Diagnostic diagnostic) {
  DiagnosticLog* log = console.diagnosticLog();
  if (log == nullptr || !log->lintEnabled) return;
  diagnostic.severity = Severity::Lint;
  // The note takes a line of its own: a line end goes first only when the console stands in the
  // middle of a line.
  std::string note = console.atLineStart() ? "" : "\n";
  note += "Note: " + diagnostic.message;
  if (!diagnostic.subject.empty()) note += " [" + diagnostic.subject + "]";
  if (!diagnostic.at.file.empty()) {
    note += " (" + diagnostic.at.file + " line " + std::to_string(diagnostic.at.line) + ")";
  }
  note += "\n";
  console.write(note);
  // Moved into the log last, because the note above is built from its fields.
  log->add(std::move(diagnostic));
}

Diagnostic* logAtInput(Console& console, Severity severity, std::string_view code, std::string_view message,
                       int wordIndex, std::string_view word) {
  DiagnosticLog* log = console.diagnosticLog();
  return log != nullptr ? &log->addAtInput(severity, code, message, wordIndex, word) : nullptr;
}

void logWithoutPosition(Console& console, std::string_view code, std::string_view message) {
  if (DiagnosticLog* log = console.diagnosticLog()) {
    Diagnostic d;
    d.severity = Severity::Error;
    d.code = code;
    d.message = message;
    log->add(std::move(d));
  }
}

void sourceWarning(Console& console, const SourcePosition& where, std::string_view message,
                   const Finding& finding) {
  logFinding(console, Severity::Warning, where, message, finding);
  console.write("\n\n\rWARNING: ");
  console.write(message);
  console.write("\n");
  writePosition(console, where);
  pausePrompt(console);
}

void sourceFatal(Console& console, const SourcePosition& where, std::string_view message,
                 const Finding& finding) {
  logFinding(console, Severity::Error, where, message, finding);
  console.write("\rERROR: ");
  console.write(message);
  console.write("\n");
  writePosition(console, where);
  throw ProgramExit{1};
}

void fatalError(Console& console, std::string_view message, std::string_view code,
                const SourcePosition* where) {
  if (where) {
    // Only the code is set, so the column stays 0 and the subject empty, and logFinding places the
    // entry at column 1.
    logFinding(console, Severity::Error, *where, message, {code});
  } else {
    logWithoutPosition(console, code, message);
  }
  console.write("\rERROR: ");
  console.write(message);
  console.write("\n");
  throw ProgramExit{1};
}

void pausePrompt(Console& console) {
  console.write("Press any key to continue, <Esc> to quit");
  console.flush();
  // TerminalConsole gives Key::Other at the end of input, so a run with exhausted piped input
  // carries on here instead of ending.
  if (console.readKey() == Key::Escape) {
    console.write("\n");
    throw ProgramExit{1};
  }
  // Back to the line's start first, since clearing reaches only from the cursor onwards and would
  // otherwise leave the prompt standing.
  console.write("\r");
  console.flush();
  console.clearToEndOfLine();
}

void commandPause(Console& console) {
  pausePrompt(console);
  console.write("\n");
}

void checkWarning(Console& console, std::string_view message) {
  console.write("\n\rWARNING: ");
  console.write(message);
  console.write("\n");
  pausePrompt(console);
}

void hitReturnPrompt(Console& console) {
  console.write("\n                    -- Hit <RETURN> to continue --");
  console.readLine();
  console.write("\n");
}

}  // namespace platform

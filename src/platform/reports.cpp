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

void sourceWarning(Console& console, const SourcePosition& where, std::string_view message) {
  console.write("\n\n\rWARNING: ");
  console.write(message);
  console.write("\n");
  writePosition(console, where);
  pausePrompt(console);
}

void sourceFatal(Console& console, const SourcePosition& where, std::string_view message) {
  console.write("\rERROR: ");
  console.write(message);
  console.write("\n");
  writePosition(console, where);
  throw ProgramExit{1};
}

void fatalError(Console& console, std::string_view message) {
  console.write("\rERROR: ");
  console.write(message);
  console.write("\n");
  throw ProgramExit{1};
}

void pausePrompt(Console& console) {
  console.write("Press any key to continue, <Esc> to quit");
  console.flush();
  if (console.readKey() == Key::Escape) {
    console.write("\n");
    throw ProgramExit{1};
  }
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

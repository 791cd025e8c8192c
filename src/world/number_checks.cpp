/*
 * Turns a refused number into what the game's author gets to see. reportNumberCheck does not test
 * the value again: it counts the warning, adds an entry to the diagnostic log when there is one,
 * then shows the offending line on the console. Log and console take their wording from the same
 * function, built from the limits in force at that moment.
 */
#include "world/number_checks.h"

#include <string>

#include "platform/diagnostic_log.h"
#include "platform/reports.h"
#include "text/text_utils.h"

namespace world {
namespace {

// The same kind reads differently by phase: a bad room gives "2 to 299" while the files are read,
// but "2 to 40" once maxRoom is 40 and has become the limit. Fixed bounds such as 50 and 255
// repeat those in numberAccepted, so both places must change together.
std::string warningText(const CheckLimits& limits, CheckKind kind) {
  const std::string rooms = std::to_string(limits.roomLimit);
  const std::string nouns = std::to_string(limits.nounLimit);
  switch (kind) {
    case CheckKind::Room:
      return "ROOMS have only been defined for 2 to " + rooms;
    case CheckKind::Noun:
    case CheckKind::KeyNoun:  // a key is a noun; the same words tell the author what is wrong
      return "NOUNS have only been defined for 300 to " + nouns;
    case CheckKind::Creature:
      return "CREATURES have only been defined for 500 to " + std::to_string(limits.creatureLimit);
    case CheckKind::NounOrCreature:
      return "Must be a NOUN (300 to " + nouns + ") or a CREATURE (500 to " +
             std::to_string(limits.creatureLimit) + ")";
    case CheckKind::Location:
      return "Locations must be 0, 1, 1000 or in a ROOM (2 to " + rooms + ") or inside a NOUN (300 to " +
             nouns + ")";
    case CheckKind::Token:
      return "Tokens range from AtLocation to DoneWithTurn only";
    case CheckKind::Exit:
      return "Valid locations have only been defined for 0 and 2 to " + rooms;
    case CheckKind::Message:
      return "MESSAGES have only been defined for 1 to " + std::to_string(limits.messageLimit);
    case CheckKind::Counter:
      return "COUNTERS have only been defined for 1 to 50";
    case CheckKind::Variable:
      return "VARIABLES have only been defined for 1 to 50";
    case CheckKind::Question:
      return "QUESTIONS have only been defined for 1 to 100";
    case CheckKind::Flag:
      return "FLAGS have only been defined for 1 to 255";
  }
  // Reached only by a value outside the enum, since every kind returns above.
  return {};
}

}  // namespace

void resetCheckLimits(CheckLimits& limits) { limits = CheckLimits{}; }

std::string_view checkCode(CheckKind kind) {
  // Indexed by the enum's value, so the order must follow CheckKind: KeyNoun is 7 and picks
  // "key-out-of-range". A new kind needs its entry at the same position.
  static constexpr std::string_view kCodes[] = {
      "room-out-of-range",     "noun-out-of-range",    "creature-out-of-range", "object-out-of-range",
      "location-out-of-range", "token-out-of-range",   "exit-out-of-range",     "key-out-of-range",
      "message-out-of-range",  "counter-out-of-range", "variable-out-of-range", "question-out-of-range",
      "flag-out-of-range"};
  return kCodes[static_cast<std::size_t>(kind)];
}

void reportNumberCheck(platform::Console& console, CheckLimits& limits, std::string_view context,
                       std::string_view line, CheckKind kind, std::int32_t inputLine) {
  ++limits.warningCount;
  if (platform::DiagnosticLog* log = console.diagnosticLog()) {
    // The value is the word after the keyword, also on a QUESTION or ANSWER line.
    log->addAtInput(platform::Severity::Warning, checkCode(kind), warningText(limits, kind), 1, {},
                    inputLine);
  }
  console.write("\n");  // closes the progress counter's line
  if (!context.empty()) {
    console.write(context.substr(0, text::kLineLength));
    console.write("\n");
  }
  console.write("  ");
  console.write(line.substr(0, text::kLineLength));
  console.write(" <-- ");
  // Comes last because Esc here ends the program; by now the warning is counted and logged.
  platform::checkWarning(console, warningText(limits, kind));
}

}  // namespace world

// Range checks of the numbers in a game: while the files are read, against the capacities of the tables;
// after the .DAT file, against what the game actually defines. A failed check shows the offending line with
// a marker and a warning, then pauses; it never stops the compile by itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace world {

enum class CheckKind {
  Room = 0,
  Noun = 1,
  Creature = 2,
  NounOrCreature = 3,
  Location = 4,
  Token = 5,
  Exit = 6,
  KeyNoun = 7,
  Message = 8,
  Counter = 9,
  Variable = 10,
  Question = 11,
  Flag = 12,
};

struct CheckLimits {
  std::int16_t roomLimit = 299;
  std::int16_t nounLimit = 499;
  std::int16_t creatureLimit = 699;
  std::int16_t messageLimit = 800;
  std::int16_t warningCount = 0;
};

// The limits of the reading phase (rooms 299, nouns 499, creatures 699, messages 800) and no warnings.
void resetCheckLimits(CheckLimits& limits);

// True when the kind accepts the value under the current limits. Inline: every number of every file is
// checked, nearly always to pass.
inline bool numberAccepted(const CheckLimits& limits, std::int16_t value, CheckKind kind) {
  const auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
  const bool room = inRange(value, 2, limits.roomLimit);
  const bool noun = inRange(value, 300, limits.nounLimit);
  switch (kind) {
    case CheckKind::Room:
      return room;
    case CheckKind::Noun:
      return noun;
    case CheckKind::Creature:
      return inRange(value, 500, limits.creatureLimit);
    case CheckKind::NounOrCreature:
      return noun || inRange(value, 500, limits.creatureLimit);
    case CheckKind::Location:
      return value == 0 || value == 1 || value == 1000 || room || noun;
    case CheckKind::Token:
      return inRange(value, 0, 219);
    case CheckKind::Exit:
      return value == 0 || room || inRange(value, 1001, 1000 + limits.messageLimit);
    case CheckKind::KeyNoun:
      return value == 0 || noun;
    case CheckKind::Message:
      return inRange(value, 1, limits.messageLimit);
    case CheckKind::Counter:
    case CheckKind::Variable:
      return inRange(value, 1, 50);
    case CheckKind::Question:
      return inRange(value, 1, 100);
    case CheckKind::Flag:
      return inRange(value, 1, 255);
  }
  return false;
}

// Checks the value (the failure is reported out of line); on failure counts it and shows: a line end, the
// context line (when not empty), two blanks, the offending line and " <-- ", then the kind's warning through
// checkWarning (Esc ends the program with exit code 1). Context and line are cut to 80 characters. The
// diagnostic log places the warning at the second stage's current input line, or at inputLine of that input
// when it is not 0.
void reportNumberCheck(platform::Console& console, CheckLimits& limits, std::string_view context,
                       std::string_view line, CheckKind kind, std::int32_t inputLine);
inline void checkNumber(platform::Console& console, CheckLimits& limits, std::int16_t value,
                        std::string_view context, std::string_view line, CheckKind kind,
                        std::int32_t inputLine = 0) {
  if (!numberAccepted(limits, value, kind))
    reportNumberCheck(console, limits, context, line, kind, inputLine);
}

// The stable code of a failed check of that kind: "room-out-of-range".
std::string_view checkCode(CheckKind kind);

}  // namespace world

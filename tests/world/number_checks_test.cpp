/*
 * Checks which numbers numberAccepted takes for each kind and what checkNumber prints when one is
 * refused. One table of values is run against two sets of limits: the wide ones after
 * resetCheckLimits and those of a finished game. checkNumber prints nothing for an accepted
 * number; for a refused one it writes the warning, counts it in the limits and waits for a key,
 * and Escape ends the program with code 1.
 */
#include "world/number_checks.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"

namespace world {
namespace {

// The prompt ends in \r after an ordinary key but in \n when Escape ends the program, so the
// Escape test spells it out.
const std::string kPrompt = "Press any key to continue, <Esc> to quit\r";

// The limits once the game has been read: rooms to 26, nouns to 326, creatures to 540, messages to 12.
CheckLimits definedLimits() {
  CheckLimits limits;
  // These are upper ends and are themselves accepted; the lower ends 2, 300, 500 and 1 stay the
  // same in both phases.
  limits.roomLimit = 26;
  limits.nounLimit = 326;
  limits.creatureLimit = 540;
  limits.messageLimit = 12;
  return limits;
}

TEST(CheckNumber, AcceptedValuesPerKindAndPhase) {
  struct Case {
    CheckKind kind;
    std::int16_t value;
    bool whileReading, afterReading;
  };
  CheckLimits reading;
  // The upper ends are now 299, 499, 699 and 800, so a reference to something the game has not
  // defined yet passes while it is being read.
  resetCheckLimits(reading);
  const CheckLimits defined = definedLimits();
  // An exit can name a message as 1000 plus its number: with messages to 12, 1012 passes and 1013
  // does not, while during reading 1800 still passes. Locations 1 and 1000 are accepted as they
  // stand, though an exit refuses both. Tokens, counters, variables, questions and flags have
  // fixed ranges, so their answer is the same in both phases.
  for (auto c : {Case{CheckKind::Room, 1, false, false},
                 {CheckKind::Room, 2, true, true},
                 {CheckKind::Room, 26, true, true},
                 {CheckKind::Room, 27, true, false},
                 {CheckKind::Room, 299, true, false},
                 {CheckKind::Room, 300, false, false},
                 {CheckKind::Noun, 299, false, false},
                 {CheckKind::Noun, 300, true, true},
                 {CheckKind::Noun, 499, true, false},
                 {CheckKind::Noun, 500, false, false},
                 {CheckKind::Creature, 540, true, true},
                 {CheckKind::Creature, 699, true, false},
                 {CheckKind::Creature, 700, false, false},
                 {CheckKind::NounOrCreature, 320, true, true},
                 {CheckKind::NounOrCreature, 520, true, true},
                 {CheckKind::NounOrCreature, 26, false, false},
                 {CheckKind::Location, 0, true, true},
                 {CheckKind::Location, 1, true, true},
                 {CheckKind::Location, 1000, true, true},
                 {CheckKind::Location, 999, false, false},
                 {CheckKind::Location, 450, true, false},
                 {CheckKind::Location, 520, false, false},
                 {CheckKind::Token, 0, true, true},
                 {CheckKind::Token, 219, true, true},
                 {CheckKind::Token, 220, false, false},
                 {CheckKind::Exit, 0, true, true},
                 {CheckKind::Exit, 1, false, false},
                 {CheckKind::Exit, 1000, false, false},
                 {CheckKind::Exit, 1001, true, true},
                 {CheckKind::Exit, 1012, true, true},
                 {CheckKind::Exit, 1013, true, false},
                 {CheckKind::Exit, 1800, true, false},
                 {CheckKind::Exit, 1801, false, false},
                 {CheckKind::KeyNoun, 0, true, true},
                 {CheckKind::KeyNoun, 21, false, false},
                 {CheckKind::KeyNoun, 400, true, false},
                 {CheckKind::Message, 0, false, false},
                 {CheckKind::Message, 800, true, false},
                 {CheckKind::Message, 801, false, false},
                 {CheckKind::Counter, 50, true, true},
                 {CheckKind::Counter, 51, false, false},
                 {CheckKind::Variable, 0, false, false},
                 {CheckKind::Question, 100, true, true},
                 {CheckKind::Question, 101, false, false},
                 {CheckKind::Flag, 255, true, true},
                 {CheckKind::Flag, 256, false, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " value " << c.value);
    EXPECT_EQ(c.whileReading, numberAccepted(reading, c.value, c.kind));
    EXPECT_EQ(c.afterReading, numberAccepted(defined, c.value, c.kind));
  }
}

TEST(CheckNumber, WarningTextOfEveryKind) {
  struct Case {
    CheckKind kind;
    std::int16_t value;
    std::string text;
  };
  // The upper ends in the room, noun, creature and message texts come from the limits. KeyNoun
  // shares the noun wording, and the Exit text does not mention the message numbers 1001 to 1012.
  for (const auto& c : std::initializer_list<Case>{
           {CheckKind::Room, 0, "ROOMS have only been defined for 2 to 26"},
           {CheckKind::Noun, 21, "NOUNS have only been defined for 300 to 326"},
           {CheckKind::Creature, 600, "CREATURES have only been defined for 500 to 540"},
           {CheckKind::NounOrCreature, 5, "Must be a NOUN (300 to 326) or a CREATURE (500 to 540)"},
           {CheckKind::Location, 520,
            "Locations must be 0, 1, 1000 or in a ROOM (2 to 26) or inside a NOUN (300 to 326)"},
           {CheckKind::Token, 220, "Tokens range from AtLocation to DoneWithTurn only"},
           {CheckKind::Exit, 350, "Valid locations have only been defined for 0 and 2 to 26"},
           {CheckKind::KeyNoun, 21, "NOUNS have only been defined for 300 to 326"},
           {CheckKind::Message, 13, "MESSAGES have only been defined for 1 to 12"},
           {CheckKind::Counter, 51, "COUNTERS have only been defined for 1 to 50"},
           {CheckKind::Variable, 0, "VARIABLES have only been defined for 1 to 50"},
           {CheckKind::Question, 101, "QUESTIONS have only been defined for 1 to 100"},
           {CheckKind::Flag, 0, "FLAGS have only been defined for 1 to 255"}}) {
    SCOPED_TRACE(c.text);
    platform::ScriptedConsole console;
    // Fresh limits for each case, so that warningCount is 1 and not a running total.
    CheckLimits limits = definedLimits();
    checkNumber(console, limits, c.value, "", "X", c.kind);
    EXPECT_EQ("\n  X <-- \n\rWARNING: " + c.text + "\n" + kPrompt, console.output);
    EXPECT_EQ(1, console.keysRead);  // every kind pauses
    EXPECT_EQ(1, limits.warningCount);
  }
}

TEST(CheckNumber, LayoutWithAndWithoutContext) {
  platform::ScriptedConsole console;
  CheckLimits limits = definedLimits();
  checkNumber(console, limits, 7, "", "ROOM 7", CheckKind::Room);  // accepted: nothing at all
  EXPECT_EQ("", console.output);
  // A context gets a line of its own above the refused line; with an empty context that line is
  // left out altogether.
  checkNumber(console, limits, 400, "ROOM 7", "NORTH 400", CheckKind::Exit);
  checkNumber(console, limits, 300, "", "STARTING_ROOM 300", CheckKind::Room);
  EXPECT_EQ(
      "\nROOM 7\n  NORTH 400 <-- \n\rWARNING: Valid locations have only been defined for 0 and 2 to 26\n" +
          kPrompt + "\n  STARTING_ROOM 300 <-- \n\rWARNING: ROOMS have only been defined for 2 to 26\n" +
          kPrompt,
      console.output);
  EXPECT_EQ(2, limits.warningCount);
}

TEST(CheckNumber, ContextAndLineAreCutTo80AndEscapeEndsWithCodeOne) {
  platform::ScriptedConsole console;
  console.keys.push_back(platform::Key::Escape);
  // Default limits already take messages to 800, as after a reset, so 801 is the first number
  // refused.
  CheckLimits limits;
  int code = -1;
  try {
    // The cut applies to each text separately: five c and ten l are lost.
    checkNumber(console, limits, 801, std::string(85, 'c'), std::string(90, 'l'), CheckKind::Message);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(1, code);
  // The warning and the prompt are complete before the exit is thrown.
  EXPECT_EQ("\n" + std::string(80, 'c') + "\n  " + std::string(80, 'l') +
                " <-- \n\rWARNING: MESSAGES have only been defined for 1 to 800\n"
                "Press any key to continue, <Esc> to quit\n",
            console.output);
}

}  // namespace
}  // namespace world

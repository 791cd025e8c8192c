/*
 * Fills world tables by hand, runs checkWorldReferences over them and compares the warnings in
 * their exact order: settings first, then rooms, nouns and creatures. The check takes its upper
 * limits from the tables and the text store, so the maxima must be set before run(). failed()
 * builds the output of one refused reference, and the expected text is a chain of these.
 */
#include "world/reference_checks.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scripted_console.h"

namespace world {
namespace {

const std::string kPrompt = "Press any key to continue, <Esc> to quit\r";

std::string failed(std::string_view context, std::string_view line, std::string_view warning) {
  std::string text = "\n";
  if (!context.empty()) text += std::string(context) + "\n";
  return text + "  " + std::string(line) + " <-- \n\rWARNING: " + std::string(warning) + "\n" + kPrompt;
}

struct ReferenceFixture {
  std::unique_ptr<WorldTables> tables = std::make_unique<WorldTables>();
  // Bound to *tables, so tables has to be declared first.
  WorldTables& world = *tables;
  text::TextStore text;
  CheckLimits limits;
  platform::ScriptedConsole console;

  ReferenceFixture() { allocateWorldTables(world); }
  void run() { checkWorldReferences(console, limits, world, text); }
};

TEST(ReferenceChecks, EveryReferenceInOrderAgainstTheDefinedNumbers) {
  ReferenceFixture f;
  f.world.maxRoom = 7;
  f.world.maxNoun = 420;
  f.world.maxCreature = 501;
  // Messages to 3 make the exits 1001 to 1003 valid: 1005 is refused below, 1003 passes.
  f.text.highestMessageNumber = 3;
  f.world.settings.startingRoom = 0;
  // Draws no warning, unlike the 0 for the starting room.
  f.world.settings.resurrectionRoom = 0;
  f.world.settings.treasureRoom = 500;
  RoomRecord& hall = f.world.room(3);
  hall.exits[0] = 8;
  hall.exits[3] = 7;
  hall.exits[11] = 1005;
  hall.special = 9;
  hall.key = 421;
  // Taken as the number of a noun, and refused because nouns start at 300.
  hall.light = 5;
  f.world.room(4).light = 1;  // a plain setting, not a noun
  f.world.room(4).exits[10] = 1003;
  f.world.noun(300).location = 1000;
  f.world.noun(301).location = 450;
  f.world.noun(302).key = 299;
  f.world.noun(303).location = 1;
  f.world.creature(500).location = 1002;
  // A creature's location is checked like an exit, so 1 is refused here though it passes for noun
  // 303, and 1002 passes as message 2.
  f.world.creature(501).location = 1;
  f.run();

  const std::string exitText = "Valid locations have only been defined for 0 and 2 to 7";
  const std::string locationText =
      "Locations must be 0, 1, 1000 or in a ROOM (2 to 7) or inside a NOUN (300 to 420)";
  const std::string nounText = "NOUNS have only been defined for 300 to 420";
  EXPECT_EQ(failed("", "STARTING_ROOM 0", "ROOMS have only been defined for 2 to 7") +
                failed("", "TREASURE_ROOM 500", locationText) + failed("ROOM 3", "NORTH 8", exitText) +
                failed("ROOM 3", "EXIT 1005", exitText) +
                failed("ROOM 3", "SPECIAL 9", "ROOMS have only been defined for 2 to 7") +
                failed("ROOM 3", "KEY 421", nounText) + failed("ROOM 3", "LIGHT 5", nounText) +
                failed("NOUN 301", "LOCATION 450", locationText) + failed("NOUN 302", "KEY 299", nounText) +
                failed("CREATURE 501", "LOCATION 1", exitText),
            f.console.output);
  EXPECT_EQ(10, f.limits.warningCount);
  EXPECT_EQ(7, f.limits.roomLimit);
  EXPECT_EQ(420, f.limits.nounLimit);
  EXPECT_EQ(501, f.limits.creatureLimit);
  EXPECT_EQ(3, f.limits.messageLimit);
}

TEST(ReferenceChecks, AGameWithoutNounsMessagesOrCreatures) {
  ReferenceFixture f;
  // The other maxima stay 0, which leaves nouns the empty range 300 to 0 and exits no message
  // numbers, so 300 and 1001 are both refused.
  f.world.maxRoom = 2;
  f.world.settings.treasureRoom = 1;  // a location: passes
  f.world.room(2).key = 300;
  f.world.room(2).exits[1] = 1001;
  f.world.creature(500).location = 1;  // never looked at: no creature is defined
  f.run();
  EXPECT_EQ(failed("ROOM 2", "SOUTH 1001", "Valid locations have only been defined for 0 and 2 to 2") +
                failed("ROOM 2", "KEY 300", "NOUNS have only been defined for 300 to 0"),
            f.console.output);

  ReferenceFixture clean;  // only the default settings, and a game of one room
  // Room 2 must exist because it is the default starting room. The default treasure room, 3000,
  // draws no warning although it is no defined room.
  clean.world.maxRoom = 2;
  clean.run();
  EXPECT_EQ("", clean.console.output);
}

}  // namespace
}  // namespace world

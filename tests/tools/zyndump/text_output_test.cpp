// The inspector's report of the example game. The expected lines are worked out from the example's source:
// rooms are numbered from 2, nouns from 300 and creatures from 500 in the order they are defined, messages in
// the order of their MESSAGE blocks, short-cuts after them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/zyndump/example_game.h"

namespace {

using testing_support::compiledExample;
using testing_support::linesOf;
using testing_support::runZyndump;

class ZyndumpReport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, compiledExample().compile.exitCode);
    auto result = runZyndump({"BRACKEN"}, compiledExample().dir.path().string());
    ASSERT_EQ(0, result.exitCode) << result.output;
    lines_ = linesOf(result.output);
  }

  // Expects `block` as consecutive lines of the report, starting at the line equal to its first line.
  void expectBlock(const std::vector<std::string>& block) const {
    auto start = std::find(lines_.begin(), lines_.end(), block.front());
    ASSERT_NE(lines_.end(), start) << "no line " << block.front();
    std::vector<std::string> found(start,
                                   start + std::min<std::ptrdiff_t>(lines_.end() - start, block.size()));
    EXPECT_EQ(block, found);
  }

  std::vector<std::string> lines_;
};

TEST_F(ZyndumpReport, ShowsRoomsWithNamedExitsMessageExitsPropertiesAndTexts) {
  expectBlock({
      "Room 8: Millpond Bank",
      "  north     -> room 9 (Inside the Mill)",
      "  south     -> message 1: The millpond is deep and black, and the water is cold even in summer.",
      "  west      -> room 7 (Mill Lane)",
      "  down      -> room 10 (The Millrace)",
      "  flags: 1",
      "  nounCount: 1",
      "  ROOM_DESCR",
      "    | Reeds whisper along the bank of a wide black millpond. At its far end the",
      "    | water slides over a weir and down the millrace, roaring faintly. The mill",
      "    | stands to the north and the lane goes back west.",
  });
  expectBlock({
      "Room 12: Foot of the Tower",
      "  west      -> room 11 (Churchyard)",
      "  up        -> room 13 (Winding Stair)",
      "  key: 316 (noun 316 IRON KEY)",
      "  lockedDoor: yes",
  });
  expectBlock({"Room 2: Village Green", "  north     -> room 3 (Clockmaker's Workshop)"});
  expectBlock({"Room 19: Bottom of the Well", "  light: 300 (noun 300 BRASS LANTERN)"});
}

TEST_F(ZyndumpReport, ShowsNounsAndCreaturesWithLocationsAndFields) {
  expectBlock({
      "Noun 306: SILVER COGWHEEL",
      "  \"A small silver cogwheel glints here.\"",
      "  location: inside noun 305 (OAK CHEST)",
      "  points: 10",
      "  hasSynonyms: yes",
      "  synonyms: COGWHEEL COG WHEEL",
      "  NOUN_DESCR",
      "    | Forty fine teeth, each one filed by hand. Someone has scratched the word",
      "    | TOWER on the hub.",
  });
  expectBlock(
      {"Noun 321: POCKET WATCH", "  \"Master Quill's pocket watch.\"", "  location: with the player (1)"});
  expectBlock({
      "Creature 502: GREY GOOSE",
      "  \"A grey goose stands on the bank, hissing at you.\"",
      "  location: room 8 (Millpond Bank)",
      "  hostile: yes",
      "  points: 5",
      "  threshold: 2",
      "  timeThreshold: 4",
  });
}

TEST_F(ZyndumpReport, DecompilesCommandsOneTokenALineWithAddresseesAndRedirections) {
  // people.inc comes before the main file's commands. Each list starts two cells after the previous one
  // ends: the first at cell 2, the second after 5 cells at 9, and the twelfth, past 98 more cells, at 107.
  expectBlock({
      "Command 1: DUMMY_VERB6 ANY ANY ANY  (spoken to creature 500 BAKER), data at cell 2",
      "    PRESENT 500",
      "    PRINTMESSAGE 19",
      "    DONEWITHTURN",
      "Command 2: TELL BAKER ANY ANY  (verb 31 TELL), data at cell 9",
  });
  expectBlock({
      "Command 12: DUMMY_VERB7 GOOSE ANY ANY  (verb 69 DUMMY_VERB7, said as FEED), data at cell 107",
      "    REDIRECTTO -> record 13: DUMMY_VERB3 LOAF TO GOOSE",
      "Record 13: redirection of command 12 to DUMMY_VERB3 LOAF TO GOOSE  (verb 61 DUMMY_VERB3, said as GIVE "
      "OFFER)",
  });
  // The header's words are the objects' own names: COG is a synonym of the cogwheel.
  auto header = std::find_if(lines_.begin(), lines_.end(), [](const std::string& line) {
    return line.find(": PUT COGWHEEL IN CLOCK  (verb 29 PUT), data at cell ") != std::string::npos;
  });
  ASSERT_NE(lines_.end(), header);
  std::vector<std::string> body(header + 1, header + 10);
  EXPECT_EQ((std::vector<std::string>{"    ATLOCATION 15", "    ISCARRYING 306", "    FLAGOFF 1",
                                      "    SENDTOITEM 306 320", "    TURNFLAGON 1", "    PRINTMESSAGE 6",
                                      "    PLUSSCORE 15", "    DONEWITHTURN"}),
            std::vector<std::string>(body.begin(), body.end() - 1));
  EXPECT_EQ(0u, body.back().rfind("Command ", 0)) << body.back();
}

}  // namespace

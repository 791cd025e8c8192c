/*
 * Checks the default state of the world tables, the masks of the flag bits and the noun counts
 * kept for each location. Allocation is tested as a reset of used tables and then against newly
 * constructed ones, by comparing record bytes, text references, names and settings. Rooms, nouns
 * and creatures are addressed by their game numbers, such as noun 301, not by an index from zero.
 * Noun counts are first rebuilt from the locations and then adjusted one location at a time.
 */
#include "world/world_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/le_writer.h"
#include "world/record_layout.h"

namespace world {
namespace {

TEST(WorldTables, AllocateSetsEveryDefaultAgain) {
  auto world = std::make_unique<WorldTables>();
  // Values of many kinds are changed first, so that a default the allocation misses shows up as a
  // leftover.
  world->room(5).name = "Hall";
  world->noun(305).weight = 9;
  world->creature(699).threshold = 8;
  world->maxRoom = 5;
  world->nounDescrRefs[3] = {4, 2};
  world->introRef = {7, 1};
  world->flagNounNames[1] = "LAMP";
  world->globalNounCount = 4;
  world->settings.startingRoom = 9;
  world->nounsAtLocation1 = 2;
  world->verbSynonyms[33] = "  TAKE  * ";
  // Everything set above must be back at its default after this call, except the verb synonyms,
  // which have to come through unchanged.
  allocateWorldTables(*world);

  EXPECT_EQ(0, world->maxRoom);
  // The case of the word matters: name and position default to "none", while autoexec, relatedName
  // and the flag and global nouns default to "NONE".
  EXPECT_EQ("none", world->room(5).name);
  EXPECT_EQ("NONE", world->room(5).autoexec);
  EXPECT_EQ(1, world->noun(305).weight);
  EXPECT_EQ(1, world->noun(305).size);
  EXPECT_TRUE(world->noun(305).movable);
  EXPECT_EQ("none", world->noun(305).position);
  EXPECT_EQ("NONE", world->noun(305).relatedName);
  EXPECT_EQ(3, world->creature(699).threshold);
  EXPECT_EQ(-1, world->creature(699).timeThreshold);
  // In these tables start -1 with count 0 means no text, unlike the intro below.
  EXPECT_EQ(-1, world->nounDescrRefs[3].start);
  EXPECT_EQ(0, world->nounDescrRefs[3].count);
  EXPECT_EQ(-1, world->answerRefs[100].start);
  EXPECT_EQ(0, world->introRef.start);  // the intro's "no text" is start 0
  EXPECT_EQ(0, world->introRef.count);
  EXPECT_EQ("NONE", world->flagNounNames[1]);
  EXPECT_EQ("NONE", world->globalNounNames[100]);
  EXPECT_EQ(0, world->globalNounCount);
  EXPECT_EQ(2, world->settings.startingRoom);
  EXPECT_EQ(3000, world->settings.treasureRoom);
  EXPECT_TRUE(world->settings.debugEnabled);
  EXPECT_EQ(0, world->nounsAtLocation1);
  EXPECT_EQ("  TAKE  * ", world->verbSynonyms[33]);  // the verb table's, built before
}

// The second stage takes new tables for allocated ones: they must be alike in every byte the final files
// write of them and in every table the readers fill.
TEST(WorldTables, NewTablesAreAsAllocatedOnes) {
  auto fresh = std::make_unique<WorldTables>();
  auto allocated = std::make_unique<WorldTables>();
  // These changes force the allocation to restore something; tables left untouched would match
  // even if it did nothing.
  allocated->room(9).name = "Hall";
  allocated->noun(400).synonyms = " X ";
  allocated->creature(600).gender = 2;
  allocated->flagNounNames[3] = "BELL";
  allocated->globalNounNames[7] = "SKY";
  allocated->questionRefs[5] = {2, 1};
  allocated->nounPushRefs[8] = {4, 4};
  allocateWorldTables(*allocated);
  // Comparing the written bytes covers each field that reaches the files without naming it here.
  // The last number of each range is included.
  const auto records = [](const WorldTables& w) {
    platform::LeWriter out;
    for (int r = kFirstRoom; r <= kLastRoom; ++r) writeRoomRecord(out, w.room(r));
    for (int n = kFirstNoun; n <= kLastNoun; ++n) writeNounRecord(out, w.noun(n));
    for (int c = kFirstCreature; c <= kLastCreature; ++c) writeCreatureRecord(out, w.creature(c));
    return out.bytes();
  };
  EXPECT_EQ(records(*allocated), records(*fresh));
  const auto refs = [](const WorldTables& w) {
    std::vector<std::int16_t> all;
    // The pointers in one braced list must share a type, so the tables are grouped by array type,
    // and one of another type needs a loop of its own.
    for (const auto* table : {&w.roomDescrRefs, &w.roomHelpRefs, &w.roomSpecialRefs}) {
      for (const TextRef& ref : *table) all.insert(all.end(), {ref.start, ref.count});
    }
    for (const auto* table : {&w.nounDescrRefs, &w.nounPushRefs, &w.nounPullRefs, &w.nounTextRefs,
                              &w.nounTurnRefs, &w.nounPlayRefs}) {
      for (const TextRef& ref : *table) all.insert(all.end(), {ref.start, ref.count});
    }
    for (const auto* table : {&w.creatureDescrRefs, &w.creatureTalkRefs, &w.creatureAskRefs}) {
      for (const TextRef& ref : *table) all.insert(all.end(), {ref.start, ref.count});
    }
    for (const auto* table : {&w.questionRefs, &w.answerRefs}) {
      for (const TextRef& ref : *table) all.insert(all.end(), {ref.start, ref.count});
    }
    // The vector takes 16-bit values and braces refuse narrowing, so a variable of a wider type
    // would not compile in this list.
    all.insert(all.end(), {w.introRef.start, w.introRef.count, w.maxRoom, w.maxNoun, w.maxCreature,
                           w.globalNounCount, w.nounsAtLocation1, w.nounsAtLocation1000});
    return all;
  };
  EXPECT_EQ(refs(*allocated), refs(*fresh));
  EXPECT_EQ(allocated->flagNounNames, fresh->flagNounNames);
  EXPECT_EQ(allocated->globalNounNames, fresh->globalNounNames);
  const GlobalSettings& a = allocated->settings;
  const GlobalSettings& b = fresh->settings;
  // The settings are compared one by one, so a new one is covered only when it is added here.
  EXPECT_TRUE(a.debugEnabled == b.debugEnabled && a.freezeEnabled == b.freezeEnabled &&
              a.startingRoom == b.startingRoom && a.treasureRoom == b.treasureRoom &&
              a.resurrectionRoom == b.resurrectionRoom && a.scoreOption == b.scoreOption &&
              a.statusOption == b.statusOption && a.startingTime == b.startingTime &&
              a.deltaTime == b.deltaTime && a.maxLives == b.maxLives && a.maximumScore == b.maximumScore);
}

TEST(WorldTables, BitValueSkipsBitFifteen) {
  struct Case {
    std::int16_t n;
    std::int32_t mask;
  };
  // Up to 15 the mask is 2^(n-1), and from 16 to 29 it is 2^n, so 32768 is left out: 15 gives 2^14
  // = 16384 and 16 gives 2^16 = 65536. The remaining cases lie outside 1 to 29 and give 0.
  for (auto [n, mask] : {Case{1, 1},
                         {2, 2},
                         {15, 16384},
                         {16, 65536},
                         {17, 131072},
                         {29, 536870912},
                         {30, 0},
                         {0, 0},
                         {-1, 0},
                         {32767, 0}}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(mask, bitValue(n));
  }
}

TEST(WorldTables, NounCountsFollowTheLocationsOfDefinedObjects) {
  auto world = std::make_unique<WorldTables>();
  allocateWorldTables(*world);
  world->maxRoom = 10;
  world->maxNoun = 312;
  world->maxCreature = 500;
  // These go to nouns 301 to 312 in order: 301 to 303 are at 1, 304 at 1000, 305 and 306 in noun
  // 310, 307 in room 10 and 309 with creature 500. Noun 312 is at 313, which is above maxNoun and
  // so has no count.
  const std::int16_t locations[] = {1, 1, 1, 1000, 310, 310, 10, 11, 500, 0, 0, 313};
  for (int i = 0; i < 12; ++i) world->noun(301 + i).location = locations[i];
  world->noun(311).nounCount = 40;  // stale counts are recomputed
  // A wrong total to start from: the result must be 3, not 9 + 3, so the count has to begin again
  // from zero.
  world->nounsAtLocation1 = 9;
  computeNounCounts(*world);

  EXPECT_EQ(3, world->nounsAtLocation1);
  EXPECT_EQ(1, world->nounsAtLocation1000);
  EXPECT_EQ(2, world->noun(310).nounCount);
  EXPECT_EQ(0, world->noun(311).nounCount);
  EXPECT_EQ(1, world->room(10).nounCount);
  EXPECT_EQ(0, world->room(11).nounCount);  // above maxRoom: counted nowhere
  EXPECT_EQ(1, world->creature(500).nounCount);

  // The last argument is added to the count already there: 1 + 2 = 3 at location 1000 and 2 - 1 =
  // 1 for noun 310. A number above the maximum changes nothing.
  countNounAt(*world, 1000, 2);
  countNounAt(*world, 310, -1);
  countNounAt(*world, 313, 5);  // above maxNoun
  EXPECT_EQ(3, world->nounsAtLocation1000);
  EXPECT_EQ(1, world->noun(310).nounCount);
  EXPECT_EQ(0, world->noun(313).nounCount);
}

}  // namespace
}  // namespace world

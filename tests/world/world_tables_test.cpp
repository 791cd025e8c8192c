/*
 * Tests the world tables held in memory: putting back their defaults, turning a number into a bit
 * mask, and counting the nouns at each place. allocateWorldTables has to work on tables already in
 * use, so the first test changes them beforehand. computeNounCounts works out the counts anew from
 * the locations, and countNounAt then changes a single count; both ignore places above the maxima.
 */
#include "world/world_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace world {
namespace {

TEST(WorldTables, AllocateSetsEveryDefaultAgain) {
  auto world = std::make_unique<WorldTables>();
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
  // Set before the call because this table has to survive it, unlike the fields above.
  world->verbSynonyms[33] = "  TAKE  * ";
  allocateWorldTables(*world);

  EXPECT_EQ(0, world->maxRoom);
  EXPECT_EQ("none", world->room(5).name);
  EXPECT_EQ("NONE", world->room(5).autoexec);
  EXPECT_EQ(1, world->noun(305).weight);
  EXPECT_EQ(1, world->noun(305).size);
  EXPECT_TRUE(world->noun(305).movable);
  EXPECT_EQ("none", world->noun(305).position);
  EXPECT_EQ("NONE", world->noun(305).relatedName);
  EXPECT_EQ(3, world->creature(699).threshold);
  EXPECT_EQ(-1, world->creature(699).timeThreshold);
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

TEST(WorldTables, BitValueSkipsBitFifteen) {
  struct Case {
    std::int16_t n;
    std::int32_t mask;
  };
  // Up to 15 the mask is 1 shifted by n - 1, from 16 on by n: 15 gives 2^14 = 16384, 16 gives 2^16
  // = 65536. Numbers outside 1 to 29 give 0.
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
  const std::int16_t locations[] = {1, 1, 1, 1000, 310, 310, 10, 11, 500, 0, 0, 313};
  // Nouns 301 to 312 get the twelve places in turn, so noun 308 lies in room 11, just above
  // maxRoom, and noun 312 at 313, just above maxNoun.
  for (int i = 0; i < 12; ++i) world->noun(301 + i).location = locations[i];
  world->noun(311).nounCount = 40;  // stale counts are recomputed
  world->nounsAtLocation1 = 9;
  computeNounCounts(*world);

  EXPECT_EQ(3, world->nounsAtLocation1);
  EXPECT_EQ(1, world->nounsAtLocation1000);
  // Nouns 305 and 306 lie in it.
  EXPECT_EQ(2, world->noun(310).nounCount);
  EXPECT_EQ(0, world->noun(311).nounCount);
  EXPECT_EQ(1, world->room(10).nounCount);
  EXPECT_EQ(0, world->room(11).nounCount);  // above maxRoom: counted nowhere
  EXPECT_EQ(1, world->creature(500).nounCount);

  // The amount is added to the present count: 1 + 2 = 3 at 1000, then 2 - 1 = 1 in noun 310.
  countNounAt(*world, 1000, 2);
  countNounAt(*world, 310, -1);
  countNounAt(*world, 313, 5);  // above maxNoun
  EXPECT_EQ(3, world->nounsAtLocation1000);
  EXPECT_EQ(1, world->noun(310).nounCount);
  EXPECT_EQ(0, world->noun(313).nounCount);
}

}  // namespace
}  // namespace world

/*
 * Checks the map that leads from a line of an intermediate file back to the source file and line
 * behind it. Source files are registered first and then known by the index fileIndex returns.
 * Lines are added in order for each intermediate kind, up to a line count with mapUpTo or one by
 * one with mapNext, and lookUp then finds them by a line number that starts at 1.
 */
#include "platform/source_map.h"

#include <gtest/gtest.h>

namespace {

using platform::IntermediateKind;

TEST(SourceMap, LinesWrittenSinceTheLastReadTakeTheLineReadLast) {
  platform::SourceMap map;
  const auto main = map.fileIndex("games/HOUSE.ZYN");
  const auto include = map.fileIndex("games/WORLD.INC");
  // Registering a path again gives the index it already has.
  EXPECT_EQ(main, map.fileIndex("games/HOUSE.ZYN"));
  map.mapUpTo(IntermediateKind::Dat, 2, {1, main});     // line 1 wrote two lines
  map.mapUpTo(IntermediateKind::Dat, 2, {2, main});     // line 2 wrote none
  map.mapUpTo(IntermediateKind::Msg, 3, {7, include});  // a short-cut: blank, header, text
  map.mapUpTo(IntermediateKind::Dat, 3, {9, include});
  struct Case {
    IntermediateKind kind;
    std::int32_t line;
    std::string file;  // empty: not mapped
    std::int32_t source;
  };
  for (const Case& c : std::vector<Case>{{IntermediateKind::Dat, 1, "games/HOUSE.ZYN", 1},
                                         {IntermediateKind::Dat, 2, "games/HOUSE.ZYN", 1},
                                         {IntermediateKind::Dat, 3, "games/WORLD.INC", 9},
                                         {IntermediateKind::Msg, 3, "games/WORLD.INC", 7},
                                         {IntermediateKind::Dat, 4, "", 0},
                                         {IntermediateKind::Dat, 0, "", 0},
                                         {IntermediateKind::Cmd, 1, "", 0}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ":" + std::to_string(c.line));
    auto spot = map.lookUp(c.kind, c.line);
    ASSERT_EQ(!c.file.empty(), spot.has_value());
    if (spot) {
      EXPECT_EQ(c.file, spot->file->path);
      EXPECT_EQ(c.source, spot->line);
    }
  }
}

// A block copied line for line is kept as one run; a line that breaks the sequence (a repeated source line,
// another file, a jump) starts another, and every line, inside a run or at its start, finds its own source.
TEST(SourceMap, RunsOfConsecutiveLinesFindEveryLineInside) {
  platform::SourceMap map;
  const auto main = map.fileIndex("HOUSE.ZYN");
  const auto include = map.fileIndex("WORLD.INC");
  const std::vector<platform::MappedLine> written = {{4, main},  {5, main},    {6, main},    {6, main},
                                                     {7, main},  {1, include}, {2, include}, {3, include},
                                                     {20, main}, {21, main}};
  for (const platform::MappedLine& at : written) map.mapNext(IntermediateKind::Cmd, at);
  // The four runs are 4 to 6, 6 to 7, 1 to 3 of the include, and 20 to 21.
  EXPECT_EQ(4u, map.runs[static_cast<std::size_t>(IntermediateKind::Cmd)].size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    auto spot = map.lookUp(IntermediateKind::Cmd, static_cast<std::int32_t>(i + 1));
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(written[i].line, spot->line);
    // Compares addresses: the result points into map.files, not at a copy.
    EXPECT_EQ(&map.files[written[i].file], spot->file);
  }
  EXPECT_FALSE(map.lookUp(IntermediateKind::Cmd, static_cast<std::int32_t>(written.size() + 1)));
  EXPECT_FALSE(map.lookUp(IntermediateKind::Msg, 1));
}

TEST(SourceMap, KindOfAnIntermediateFileName) {
  // The extension decides, in upper or lower case, and a dot in a folder name does not count.
  EXPECT_EQ(IntermediateKind::Dat, platform::intermediateKindOf("HOUSE.DAT"));
  EXPECT_EQ(IntermediateKind::Msg, platform::intermediateKindOf("games/house.msg"));
  EXPECT_EQ(IntermediateKind::Cmd, platform::intermediateKindOf("HOUSE.CMD"));
  EXPECT_FALSE(platform::intermediateKindOf("ZYN.STD"));
  EXPECT_FALSE(platform::intermediateKindOf("dir.DAT/HOUSE"));
}

}  // namespace

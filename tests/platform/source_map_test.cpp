#include "platform/source_map.h"

#include <gtest/gtest.h>

namespace {

using platform::IntermediateKind;

TEST(SourceMap, LinesWrittenSinceTheLastReadTakeTheLineReadLast) {
  platform::SourceMap map;
  const auto main = map.fileIndex("games/HOUSE.ZYN");
  const auto include = map.fileIndex("games/WORLD.INC");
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

TEST(SourceMap, KindOfAnIntermediateFileName) {
  EXPECT_EQ(IntermediateKind::Dat, platform::intermediateKindOf("HOUSE.DAT"));
  EXPECT_EQ(IntermediateKind::Msg, platform::intermediateKindOf("games/house.msg"));
  EXPECT_EQ(IntermediateKind::Cmd, platform::intermediateKindOf("HOUSE.CMD"));
  EXPECT_FALSE(platform::intermediateKindOf("ZYN.STD"));
  EXPECT_FALSE(platform::intermediateKindOf("dir.DAT/HOUSE"));
}

}  // namespace

#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace {

using platform::MappedLine;

// The map of where intermediate lines came from is kept by the file as it writes: every line takes the
// position that holds when it is written, bytes written without a line end take none, and once the notes
// stop the file goes on writing the same bytes.
TEST(OutputFile, NotesTheSourcePositionOfEveryLineItWrites) {
  testing_support::TempDir dir;
  platform::SourceMap map;
  map.fileIndex("HOUSE.ZYN");
  map.fileIndex("WORLD.INC");
  MappedLine at{0, 0};
  {
    platform::OutputFile file(dir.file("HOUSE.DAT"));
    file.noteLineSources(&map, platform::IntermediateKind::Dat, &at);
    at = {1, 0};
    file.writeLine("ROOM 1");
    file.writeLine("");  // a line written for the same source line
    at = {2, 1};
    file.write("no line end; ");
    file.writeLine("The hall");
    file.noteLineSources(nullptr, platform::IntermediateKind::Dat, nullptr);
    at = {3, 1};
    file.writeLine("END_ROOM");
    EXPECT_EQ(4u, file.linesWritten());
    file.close();
  }
  EXPECT_EQ("ROOM 1\r\n\r\nno line end; The hall\r\nEND_ROOM\r\n", dir.read("HOUSE.DAT"));
  struct Expected {
    std::int32_t line;
    std::string file;  // empty: not mapped
  };
  const std::vector<Expected> expected = {{1, "HOUSE.ZYN"}, {1, "HOUSE.ZYN"}, {2, "WORLD.INC"}, {0, ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("intermediate line " + std::to_string(i + 1));
    const auto spot = map.lookUp(platform::IntermediateKind::Dat, static_cast<std::int32_t>(i + 1));
    ASSERT_EQ(!expected[i].file.empty(), spot.has_value());
    if (spot) {
      EXPECT_EQ(expected[i].line, spot->line);
      EXPECT_EQ(expected[i].file, spot->file->path);
    }
  }
}

// Records filled in place take their turn with the bytes written around them, also where the buffer is
// written out between two of them.
TEST(OutputFile, SpaceFilledInPlaceKeepsItsPlaceAmongTheWrites) {
  testing_support::TempDir dir;
  std::string want;
  {
    platform::OutputFile file(dir.file("G.D$$"));
    file.write("head");
    want += "head";
    for (int k = 0; k < 30000; ++k) {
      char* record = file.appendSpace<3>();
      record[0] = 'r';
      record[1] = static_cast<char>('0' + k % 10);
      record[2] = ';';
      want += record[0];
      want += record[1];
      want += record[2];
      if (k % 7000 == 0) {
        file.writeLine("line");
        want += "line\r\n";
      }
    }
    file.close();
  }
  EXPECT_EQ(want, dir.read("G.D$$"));
}

}  // namespace

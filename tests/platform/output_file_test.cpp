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
  std::vector<MappedLine> sources;
  MappedLine at{0, 0};
  {
    platform::OutputFile file(dir.file("HOUSE.DAT"));
    file.noteLineSources(&sources, &at);
    at = {1, 0};
    file.writeLine("ROOM 1");
    file.writeLine("");  // a line written for the same source line
    at = {2, 1};
    file.write("no line end; ");
    file.writeLine("The hall");
    file.noteLineSources(nullptr, nullptr);
    at = {3, 1};
    file.writeLine("END_ROOM");
    EXPECT_EQ(4u, file.linesWritten());
    file.close();
  }
  EXPECT_EQ("ROOM 1\r\n\r\nno line end; The hall\r\nEND_ROOM\r\n", dir.read("HOUSE.DAT"));
  struct Expected {
    std::int32_t line;
    std::uint16_t file;
  };
  const std::vector<Expected> expected = {{1, 0}, {1, 0}, {2, 1}};
  ASSERT_EQ(expected.size(), sources.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("intermediate line " + std::to_string(i + 1));
    EXPECT_EQ(expected[i].line, sources[i].line);
    EXPECT_EQ(expected[i].file, sources[i].file);
  }
}

}  // namespace

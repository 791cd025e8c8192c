#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/temp_dir.h"

namespace platform {
namespace {

std::vector<std::string> readAll(LineReader& reader, std::size_t maxLength) {
  std::vector<std::string> lines;
  std::string line;
  while (!reader.atEnd()) {
    reader.readLine(line, maxLength);
    lines.push_back(line + "|" + std::to_string(reader.lastLineLength()));
  }
  return lines;
}

// The lines of a file, each with its length before the cut; the same text read from memory must give the
// same lines.
std::vector<std::string> readAll(const std::string& bytes, std::size_t maxLength, bool ctrlZEnds) {
  testing_support::TempDir dir;
  dir.write("f.txt", bytes);
  auto reader = LineReader::open(dir.file("f.txt"), ctrlZEnds);
  std::vector<std::string> lines = readAll(*reader, maxLength);
  // Taken where it lies, through a lent buffer, or copied into a buffer of the reader's own.
  auto buffer = std::make_unique_for_overwrite<char[]>(LineReader::kBufferSize);
  for (char* lent : {buffer.get(), static_cast<char*>(nullptr)}) {
    auto inMemory = LineReader::overText("f.txt", bytes, ctrlZEnds, lent);
    EXPECT_EQ(bytes.size(), inMemory->fileSize());
    EXPECT_EQ(lines, readAll(*inMemory, maxLength));
  }
  for (std::string& line : lines) line.erase(line.rfind('|'));
  return lines;
}

TEST(LineReader, SplitsCutsAndStopsAtCtrlZ) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t max;
    bool ctrlZ;
    Lines want;
  };
  std::string longLine(300, 'x');
  for (const Case& c : std::vector<Case>{
           {"crlf and lf", "a\r\nb\nc", 80, false, Lines{"a", "b", "c"}},
           {"trailing line end adds no line", "a\r\n\r\n", 80, false, Lines{"a", ""}},
           {"lone cr is a byte", "a\rb\r\n", 80, false, Lines{"a\rb"}},
           {"empty file", "", 80, false, Lines{}},
           {"cut keeps the first bytes", longLine + "\r\nnext\r\n", 255, false,
            Lines{longLine.substr(0, 255), "next"}},
           {"exactly the maximum", std::string(80, 'y') + "\r\n", 80, false, Lines{std::string(80, 'y')}},
           {"cr just past the maximum", std::string(80, 'y') + "\r\nz", 80, false,
            Lines{std::string(80, 'y'), "z"}},
           // The line feed is looked for sixteen bytes at a time: at the last byte of a step, the first
           // of the next, with the CR and the LF in different steps, and in the bytes after the last
           // whole step of the file.
           {"line feeds at the edges of a sixteen-byte step",
            std::string(15, 'a') + "\n" + std::string(16, 'b') + "\n" + std::string(15, 'c') + "\r\n" +
                std::string(33, 'd') + "\n",
            80, false,
            Lines{std::string(15, 'a'), std::string(16, 'b'), std::string(15, 'c'), std::string(33, 'd')}},
           {"ctrl-z ends the file",
            "a\r\nbc\x1a"
            "de\r\nf\r\n",
            80, true, Lines{"a", "bc"}},
           {"ctrl-z at a line start", "a\r\n\x1a\r\nb", 80, true, Lines{"a"}},
           {"ctrl-z is a byte elsewhere",
            "a\x1a"
            "b",
            80, false,
            Lines{"a\x1a"
                  "b"}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.want, readAll(c.bytes, c.max, c.ctrlZ));
  }
}

TEST(LineReader, LinesAcrossBufferBoundaries) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  auto lines = readAll(bytes, 80, false);
  ASSERT_EQ(20000u, lines.size());
  EXPECT_EQ("line 12345", lines[12345]);
}

// Two readers take turns with one buffer, as an including file and its include do: each resumes at its
// next line, also across the buffer's boundaries and after a Ctrl-Z it has not reached yet.
// Files on disk and texts in memory alike.
TEST(LineReader, ASharedBufferLentAwayAndBack) {
  testing_support::TempDir dir;
  std::string outer;
  for (int i = 0; i < 9000; ++i) outer += "outer " + std::to_string(i) + "\r\n";
  outer +=
      "last\x1a"
      "ignored\r\n";
  const std::string innerText = "inner 0\ninner 1\n";
  dir.write("outer.txt", outer);
  dir.write("inner.txt", innerText);
  auto buffer = std::make_unique_for_overwrite<char[]>(LineReader::kBufferSize);
  for (const bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "on disk");
    auto open = [&](const std::string& name, const std::string& text) {
      return inMemory ? LineReader::overText(name, text, true, buffer.get())
                      : LineReader::open(dir.file(name), true, buffer.get());
    };
    auto reader = open("outer.txt", outer);
    std::vector<std::string> lines;
    std::string line;
    for (int turn = 0; !reader->atEnd(); ++turn) {
      reader->readLine(line, 80);
      lines.push_back(line);
      if (turn % 2000 != 7) continue;
      reader->releaseBuffer();
      auto inner = open("inner.txt", innerText);
      while (!inner->atEnd()) inner->readLine(line, 80);
      EXPECT_EQ("inner 1", line);
    }
    ASSERT_EQ(9001u, lines.size());
    EXPECT_EQ("outer 7", lines[7]);
    EXPECT_EQ("outer 8", lines[8]);
    EXPECT_EQ("outer 8008", lines[8008]);
    EXPECT_EQ("last", lines.back());
  }
}

// Lines are passed over only while they lie whole in the buffer with a line after them there (before the
// Ctrl-Z that ends a file saved by an old editor); the rest, and the line that stops it, are read as ever.
TEST(LineReader, PassingOverLinesStopsWhereReadingMustGoOn) {
  for (const std::string end : {"END",
                                "END\r\n\x1a"
                                "line 9999\r\n",
                                "END\x1a"
                                "D\r\nline 9999\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    testing_support::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 9000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    bytes += end;
    dir.write("f.txt", bytes);
    auto reader = LineReader::open(dir.file("f.txt"), /*ctrlZEnds=*/true);
    std::size_t lines = 0;
    std::size_t passedOver = 0;
    std::string line;
    auto keep = [](std::string_view text) { return text == "END" || text == "line 4321"; };
    for (;;) {
      const std::size_t passed = reader->passOverLines(80, keep);
      lines += passed;
      passedOver += passed;
      if (reader->atEnd()) break;
      reader->readLine(line, 80);
      ++lines;
      if (line != "END") {
        EXPECT_EQ("line " + std::to_string(lines - 1), line);
      }
    }
    EXPECT_EQ(9001u, lines);
    EXPECT_EQ("END", line);
    // The 64 KiB buffer holds about 5,400 of these lines: a few are read at its ends, and the two kept.
    EXPECT_GT(passedOver, 8900u);
  }
}

// A watching reader tells that every line read so far is plain ASCII until it has taken in a byte above 127,
// on disk and in memory; a reader that does not watch never tells so.
TEST(LineReader, TellsWhetherAByteAbove127HasBeenTakenIn) {
  testing_support::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 9000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  bytes += "caf\xe9\r\nlast\r\n";
  ASSERT_GT(bytes.size(), LineReader::kBufferSize);
  dir.write("f.txt", bytes);
  auto buffer = std::make_unique_for_overwrite<char[]>(LineReader::kBufferSize);
  for (const bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "on disk");
    auto open = [&] {
      return inMemory ? LineReader::overText("f.txt", bytes, true, buffer.get())
                      : LineReader::open(dir.file("f.txt"), true, buffer.get());
    };
    auto unwatched = open();
    EXPECT_TRUE(unwatched->highBytesSeen());
    unwatched.reset();
    auto reader = open();
    reader->watchHighBytes();
    std::string line;
    reader->readLine(line, 80);
    EXPECT_FALSE(reader->highBytesSeen());
    while (line != "line 8999") reader->readLine(line, 80);
    reader->readLine(line, 80);
    EXPECT_EQ("caf\xe9", line);
    EXPECT_TRUE(reader->highBytesSeen());
  }
}

TEST(LineReader, DirectoryAndMissingFileDoNotOpen) {
  testing_support::TempDir dir;
  EXPECT_EQ(nullptr, LineReader::open(dir.path().string()));
  EXPECT_EQ(nullptr, LineReader::open(dir.file("missing.txt")));
}

}  // namespace
}  // namespace platform

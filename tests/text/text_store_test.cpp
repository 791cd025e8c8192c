#include "text/text_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "support/text_records.h"

namespace text {
namespace {

using testing_support::crlfLines;
using testing_support::storedLine;

TEST(TextStore, PadAndScrambleALine) {
  std::string line = "ab c";
  padLine(line);
  EXPECT_EQ("ab c" + std::string(75, ' '), line);
  EXPECT_EQ("bd g" + std::string(75, ' '), scrambleLine(line));

  std::string full(80, 'x');
  padLine(full);
  EXPECT_EQ(std::string(79, 'x'), full);  // the 80th character is lost

  // Codes wrap round at 256: 250 at position 3 becomes 253, 255 at position 2 becomes 1.
  EXPECT_EQ(std::string("\x02\x01\xfd"), scrambleLine("\x01\xff\xfa"));
}

TEST(TextStore, BlockEnd) {
  struct Case {
    std::string_view line;
    bool end;
  };
  for (auto [line, end] : {Case{"END_STANDARD", true},
                           {"End_Message", true},
                           {"end_", true},
                           {"END_ and more", true},
                           {" END_MESSAGE", false},
                           {"END", false},
                           {"ENDING", false},
                           {"", false}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(end, isBlockEnd(line));
  }
}

// A game text file in a temporary directory, read back after the store closes it.
struct TextFileFixture {
  testing_support::TempDir dir;
  platform::ScriptedConsole console;
  platform::LineProgress progress{console};
  platform::OutputFile file{dir.file("G.D$$")};
  TextStore store;

  TextFileFixture() { store.file = &file; }
  std::unique_ptr<platform::LineReader> input(const std::string& bytes) {
    dir.write("IN.TXT", bytes);
    return platform::LineReader::open(dir.file("IN.TXT"));
  }
  std::string closedFile() {
    file.close();
    return dir.read("G.D$$");
  }
};

TEST(TextStore, RecordsAreEightyOneBytesWithZeroFiller) {
  TextFileFixture f;
  appendTextRecord(f.console, f.store, " >> Temporary data file of strings for ZYN << ");
  appendTextLine(f.console, f.store, "ab c");
  closeTextFile(f.console, f.store);
  EXPECT_EQ(nullptr, f.store.file);
  EXPECT_EQ(3, f.store.recordCount);
  std::string want;
  want += '\x2e' + std::string(" >> Temporary data file of strings for ZYN << ") + std::string(34, '\0');
  want += '\x4f' + std::string("bd g") + std::string(75, ' ') + std::string(1, '\0');
  want += '\x0b' + std::string("END OF FILE") + std::string(69, '\0');
  EXPECT_EQ(want, f.dir.read("G.D$$"));
}

TEST(TextStore, StoreTextBlockFillsTheEntryAndLeavesTheEndLine) {
  TextFileFixture f;
  f.store.recordCount = 4;  // as if four records were written before
  auto in = f.input(
      crlfLines({"The hall is dark.", "; not a comment here", " END_ is text too", "End_descr", "next"}));
  TextRef ref{1, 7};  // an earlier block of the same number is replaced, not added to
  std::string line;
  storeTextBlock(f.console, f.store, *in, &ref, f.progress, line);
  EXPECT_EQ(4, ref.start);
  EXPECT_EQ(3, ref.count);
  EXPECT_EQ("End_descr", line);
  EXPECT_EQ(4, f.progress.lineCounter());  // the end line is counted and consumed
  in->readLine(line, 80);
  EXPECT_EQ("next", line);

  std::string file = f.closedFile();
  ASSERT_EQ(3u, testing_support::recordCount(file));
  EXPECT_EQ("The hall is dark.", storedLine(file, 0));
  EXPECT_EQ("; not a comment here", storedLine(file, 1));
  EXPECT_EQ(" END_ is text too", storedLine(file, 2));
}

TEST(TextStore, BlockWithoutEntryEmptyBlockAndBlockCutByTheEndOfFile) {
  TextFileFixture f;
  std::string line;
  auto noEntry = f.input(crlfLines({"lost text", "END_"}));
  storeTextBlock(f.console, f.store, *noEntry, nullptr, f.progress, line);
  EXPECT_EQ(0, f.store.recordCount);  // consumed, nothing written
  EXPECT_EQ("END_", line);

  TextRef empty;
  auto emptyBlock = f.input(crlfLines({"END_HELP"}));
  storeTextBlock(f.console, f.store, *emptyBlock, &empty, f.progress, line);
  EXPECT_EQ(0, empty.start);
  EXPECT_EQ(0, empty.count);

  TextRef cut;
  auto unended = f.input("first\r\nlast line without end");
  storeTextBlock(f.console, f.store, *unended, &cut, f.progress, line);
  EXPECT_EQ(0, cut.start);
  EXPECT_EQ(2, cut.count);
  EXPECT_EQ("last line without end", line);
  EXPECT_EQ("last line without end", storedLine(f.closedFile(), 1));
}

// Most lines are stored where they lie in the read buffer, the others (a line past 80 characters, a line
// that runs across the end of the buffer) are read in: every line must be stored, counted and shown in
// its turn whichever way it went, in a block larger than the buffer.
TEST(TextStore, ABlockLargerThanTheReadBufferIsStoredLineByLine) {
  TextFileFixture f;
  std::string bytes;
  std::vector<std::string> want;
  for (int i = 0; want.size() < 2000; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), '.');
    bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
    want.push_back(line.substr(0, 79));
  }
  ASSERT_GT(bytes.size(), platform::LineReader::kBufferSize);
  auto in = f.input(bytes + "end_\r\nafter\r\n");
  TextRef ref;
  std::string line;
  storeTextBlock(f.console, f.store, *in, &ref, f.progress, line);
  EXPECT_EQ("end_", line);
  EXPECT_EQ(2000, ref.count);
  EXPECT_EQ(2001, f.progress.lineCounter());
  std::string counters;
  for (int n = 1; n <= 2001; ++n) counters += "\b\b\b\b\b" + platform::rightAligned(n, 5);
  EXPECT_EQ(counters, f.console.output);
  const std::string file = f.closedFile();
  ASSERT_EQ(2000u, testing_support::recordCount(file));
  for (std::size_t n = 0; n < want.size(); ++n) ASSERT_EQ(want[n], storedLine(file, n)) << "line " << n;
}

// A reader with a buffer of its own lets the store split and store the lines itself, sixteen bytes at a
// time; a reader over a text in memory, with a buffer lent to it, shows them one by one: both ways must
// store, count and end the same block alike, whatever its lines hold.
TEST(TextStore, LinesSplitInTheBufferAreStoredAsLinesShownOneByOne) {
  std::string bytes;
  for (std::size_t length : {0, 1, 15, 16, 17, 31, 32, 47, 63, 64, 65, 78, 79, 80, 81, 82, 95, 96, 97}) {
    std::string line;
    for (std::size_t i = 0; i < length; ++i)
      line.push_back(static_cast<char>(" aZ\t\xe9~\r9"[(i * 7 + length) % 9]));
    bytes += line + (length % 2 == 0 ? "\r\n" : "\n");
  }
  bytes += "a line\r\r\n\r\n\n  END_ is text\r\nEND OF FILE is text\r\n";
  for (std::string_view ending : {"end_descr\r\nafter\r\n", "END_\r\n", "End_", "last line"}) {
    SCOPED_TRACE(std::string(ending));
    const std::string text = bytes + std::string(ending);
    std::array<std::string, 2> files;
    std::array<std::string, 2> shown;
    std::array<std::string, 2> lines;
    std::array<TextRef, 2> refs;
    for (int way = 0; way < 2; ++way) {
      TextFileFixture f;
      const auto lent = std::make_unique<char[]>(platform::LineReader::kBufferSize);
      auto in = way == 0 ? f.input(text) : platform::LineReader::overText("IN.TXT", text, false, lent.get());
      storeTextBlock(f.console, f.store, *in, &refs[static_cast<std::size_t>(way)], f.progress,
                     lines[static_cast<std::size_t>(way)]);
      shown[static_cast<std::size_t>(way)] = f.console.output;
      files[static_cast<std::size_t>(way)] = f.closedFile();
    }
    EXPECT_EQ(files[1], files[0]);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(refs[1].start, refs[0].start);
    EXPECT_EQ(refs[1].count, refs[0].count);
    EXPECT_GE(refs[0].count, 23);
  }
}

TEST(TextStore, ARecordPast32767EndsTheProgram) {
  TextFileFixture f;
  f.store.recordCount = kMaxTextRecords;
  int code = -1;
  try {
    appendTextLine(f.console, f.store, "one too many");
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(1, code);
  EXPECT_EQ("\nFATAL ERROR: game text file is full (32767 records)\n", f.console.output);
  EXPECT_EQ("", f.closedFile());
}

}  // namespace
}  // namespace text

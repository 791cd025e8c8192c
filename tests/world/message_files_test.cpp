/*
 * Checks how numbered blocks in the standard and unique message files become stored text, table
 * entries and console output. A fixture writes small game files into a temporary current directory
 * and runs the whole pass. The tests then compare the exact console text, the start and count
 * entries in the text store, and the records of the temporary text file, which is read back once
 * the store's file is closed. The last test does without the fixture and calls the block reader
 * directly, to compare two kinds of line reader on the same bytes.
 */
#include "world/message_files.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "support/text_records.h"
#include "text/text_store.h"
#include "world/number_checks.h"

namespace world {
namespace {

using testing_support::crlfLines;
using testing_support::storedLine;

// What the progress display writes for the lines first to last of a file.
std::string counted(int first, int last) {
  // Each number follows five backspaces and fills five columns, so it overwrites the one before
  // it. The first overwrites five of the six blanks after the file name, which is why the expected
  // texts spell those blanks out.
  std::string text;
  for (int n = first; n <= last; ++n) text += "\b\b\b\b\b" + platform::rightAligned(n, 5);
  return text;
}

// Pass 4 for the game G in a temporary directory that is current while the test runs.
struct MessageFilesFixture {
  // The order of the members matters: current is built from dir.path() and progress from console,
  // so dir and console must come first. Destruction runs backwards, so dir outlives current.
  testing_support::TempDir dir;
  testing_support::CurrentDir current{dir.path()};
  platform::ScriptedConsole console;
  platform::LineProgress progress{console};
  platform::StagedFiles staged;
  platform::GameFileNames names{"G", "G.BAT", "G.DAT", "G.MSG", "G.STD", "G.D$$", "G.CMD", ""};
  text::TextStore store;
  world::CheckLimits limits;

  // The pass ends by opening the .DAT file, so every test gets one. The message files are left to
  // the tests, since a missing one is a case of its own.
  MessageFilesFixture() { dir.write("G.DAT", "ROOM 2\r\n"); }
  // The lookup is made in the call, after the test has written its files. The caller gets the
  // reader for the .DAT file, while the store's text file stays open until textFile() closes it.
  std::unique_ptr<platform::LineReader> run() {
    platform::FileLookup files;
    return readMessageFiles(console, store, staged, files, names, limits, progress);
  }
  // Call this after run(), which gives the store its file. Closing comes first so that the read
  // sees all the text, which is still under its partial name at this point.
  std::string textFile() {
    store.file->close();
    return dir.read("G.D$$.zyn-partial");
  }
};

TEST(ReadMessageFiles, StandardAndUniqueMessagesThenTheDatFile) {
  MessageFilesFixture f;
  f.dir.write("G.STD", crlfLines({"; standard messages", "STANDARD 1", "You cannot go that way.",
                                  "END_STANDARD", "standard 3", "  first of three", "END_", "END OF FILE",
                                  "STANDARD 4", "never read", "END_STANDARD"}));
  // G.STD exists, so this common file must not be used, although it defines the same message
  // number.
  f.dir.write("ZYN.STD", crlfLines({"STANDARD 1", "not this one", "END_STANDARD"}));
  f.dir.write("G.MSG",
              crlfLines({"MESSAGE 12", "Twelve.", "END_MESSAGE", "MESSAGE 5", "Five.", "END_MESSAGE"}));
  auto dat = f.run();

  EXPECT_EQ("Pass 4 ...........\n\nReading \"default\" message file\nG.STD      " + counted(1, 8) +
                "\n\nReading \"unique\" message file\nG.MSG      " + counted(1, 6) +
                "\n\nReading the .DAT file of game\nG.DAT      ",
            f.console.output);
  // ASSERT ends the test on null, because the next lines use the reader. It must still stand at
  // the first line of G.DAT.
  ASSERT_NE(nullptr, dat);
  std::string line;
  dat->readLine(line, 80);
  EXPECT_EQ("ROOM 2", line);

  // start is the index of the block's first record. Record 0 is the heading of the text file, so
  // the first stored line has index 1.
  EXPECT_EQ(1, f.store.standardMessageRefs[1].start);
  EXPECT_EQ(1, f.store.standardMessageRefs[1].count);
  EXPECT_EQ(2, f.store.standardMessageRefs[3].start);
  EXPECT_EQ(-1, f.store.standardMessageRefs[4].start);  // after END OF FILE
  EXPECT_EQ(0, f.store.standardMessageRefs[4].count);
  // Records follow the order of reading, not the message numbers: 12 comes before 5 in G.MSG and
  // gets record 3, right after the two standard lines.
  EXPECT_EQ(3, f.store.messageRefs[12].start);
  EXPECT_EQ(4, f.store.messageRefs[5].start);
  EXPECT_EQ(1, f.store.messageRefs[5].count);
  EXPECT_EQ(12, f.store.highestMessageNumber);
  EXPECT_EQ(5, f.store.recordCount);

  std::string file = f.textFile();
  ASSERT_EQ(5u, testing_support::recordCount(file));
  EXPECT_EQ(" >> Temporary data file of strings for ZYN << ", testing_support::recordText(file, 0));
  EXPECT_EQ("You cannot go that way.", storedLine(file, 1));
  EXPECT_EQ("  first of three", storedLine(file, 2));
  EXPECT_EQ("Twelve.", storedLine(file, 3));
  EXPECT_EQ("Five.", storedLine(file, 4));
}

TEST(ReadMessageFiles, TheLoopReadsALineBeforeItTestsForTheEndOfTheFile) {
  struct Case {
    std::string name, std, msg;
    int stdLines, msgLines;
  };
  for (const Case& c : std::vector<Case>{
           {"both empty", "", "", 1, 1},
           {"an empty line", "\r\n", "\r\n", 1, 1},
           {"a block", crlfLines({"STANDARD 1", "Hi.", "END_"}), crlfLines({"MESSAGE 1", "Yes.", "END_"}), 3,
            3},
           {"a block without its end line", crlfLines({"STANDARD 1", "Hi."}), crlfLines({"MESSAGE 1"}), 2, 1},
       }) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case gives it an empty store and console, so no text or entry carries
    // over.
    MessageFilesFixture f;
    f.dir.write("G.STD", c.std);
    f.dir.write("G.MSG", c.msg);
    f.run();
    EXPECT_EQ("Pass 4 ...........\n\nReading \"default\" message file\nG.STD      " + counted(1, c.stdLines) +
                  "\n\nReading \"unique\" message file\nG.MSG      " + counted(1, c.msgLines) +
                  "\n\nReading the .DAT file of game\nG.DAT      ",
              f.console.output);
  }
}

TEST(ReadMessageFiles, FallsBackToTheCommonStandardFileThenStops) {
  MessageFilesFixture f;
  // Created in lower case, yet it must be found as ZYN.STD, the name the console shows.
  f.dir.write("zyn.std", crlfLines({"STANDARD 1", "Common.", "END_STANDARD"}));
  auto dat = f.run();
  // The notice comes before the Pass 4 heading. The heading for the "unique" file is absent
  // because there is no G.MSG.
  EXPECT_EQ(
      "G.STD does NOT exist -- using ZYN.STD instead!\n\nPass 4 ...........\n\n"
      "Reading \"default\" message file\nZYN.STD      " +
          counted(1, 3) + "\n\nReading the .DAT file of game\nG.DAT      ",
      f.console.output);
  EXPECT_EQ(1, f.store.standardMessageRefs[1].count);
  EXPECT_EQ(0, f.store.highestMessageNumber);  // no .MSG file: not an error

  // This directory holds just G.DAT. The notice about ZYN.STD is still printed before the fatal
  // error, but the Pass 4 heading is not reached.
  MessageFilesFixture none;
  // Stays -1 if no ProgramExit is thrown, so the check below also fails when run() returns
  // normally.
  int code = -1;
  try {
    none.run();
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(1, code);
  EXPECT_EQ(
      "G.STD does NOT exist -- using ZYN.STD instead!\n\n\n"
      "FATAL ERROR: You must have a STD message file on the current directory!\n",
      none.console.output);
}

TEST(ReadMessageFiles, HeadersWithoutEntryRepeatedNumbersAndTheFileEnd) {
  MessageFilesFixture f;
  // A header may be indented, but an end line must begin in the first column: " END_STANDARD" and
  // "; END_ too" are stored as text, and "End_Standard" closes the block whatever its case.
  f.dir.write("G.STD", crlfLines({"STANDARD 2", "old two", "END_STANDARD",
                                  "STANDARD 190",  // accepted by the check, but the table ends at 185
                                  "beyond the table", "END_STANDARD",
                                  "STANDARD 0",  // refused by the check
                                  "zero", "END_STANDARD", "  STANDARD 2", "new two", " END_STANDARD",
                                  "; END_ too", "End_Standard", ";end of file", "; END OF FILE", "STANDARD 3",
                                  "three", "END_STANDARD"}));
  // The last line has neither an end line nor a line break after it, and is still stored as the
  // second line of message 7.
  f.dir.write("G.MSG", "MESSAGE 801\r\ntext\r\nEND_MESSAGE\r\nMESSAGE 7\r\nseven\r\nlast line, no end");
  f.run();

  // The new block has records 2 to 4, hence start 2 and count 3. Record 1, "old two", stays in the
  // file although the entry no longer points to it.
  EXPECT_EQ(2, f.store.standardMessageRefs[2].start);  // the block given again replaces the first
  EXPECT_EQ(3, f.store.standardMessageRefs[2].count);
  EXPECT_EQ(-1, f.store.standardMessageRefs[3].start);
  EXPECT_EQ(801, f.store.highestMessageNumber);  // set before the check refuses it
  // Records 1 to 4 come from G.STD and the text of the refused message 801 is not stored, so
  // message 7 starts at 5.
  EXPECT_EQ(5, f.store.messageRefs[7].start);
  EXPECT_EQ(2, f.store.messageRefs[7].count);
  // One warning is for STANDARD 0 and one for MESSAGE 801; STANDARD 190 gives none.
  EXPECT_EQ(2, f.limits.warningCount);

  const std::string warning =
      " <-- \n\rWARNING: MESSAGES have only been defined for 1 to 800\n"
      "Press any key to continue, <Esc> to quit\r";
  EXPECT_EQ("Pass 4 ...........\n\nReading \"default\" message file\nG.STD      " + counted(1, 7) +
                "\n  STANDARD 0" + warning + counted(8, 16) +
                "\n\nReading \"unique\" message file\nG.MSG      " + counted(1, 1) + "\n  MESSAGE 801" +
                warning + counted(2, 6) + "\n\nReading the .DAT file of game\nG.DAT      ",
            f.console.output);

  std::string file = f.textFile();
  // The heading and six text lines; the lines under 190, 0 and 801 are left out.
  ASSERT_EQ(7u, testing_support::recordCount(file));
  EXPECT_EQ("old two", storedLine(file, 1));
  EXPECT_EQ("new two", storedLine(file, 2));
  EXPECT_EQ(" END_STANDARD", storedLine(file, 3));
  EXPECT_EQ("; END_ too", storedLine(file, 4));
  EXPECT_EQ("seven", storedLine(file, 5));
  EXPECT_EQ("last line, no end", storedLine(file, 6));
}

// A reader with a buffer of its own lets the blank lines and headers between the blocks be taken where
// they lie; a reader with a buffer lent to it shows them one by one: both ways must read a file of odd
// lines alike, in what they show, store and remember.
TEST(ReadMessageFiles, LinesBetweenBlocksTakenInTheBufferAreReadAsLinesShownOneByOne) {
  // The last is a header for the one keyword and a line that ends the file for the other.
  const std::vector<std::string> odd = {"",
                                        "   ",
                                        "\t",
                                        " \r",
                                        "; a comment",
                                        "!a remark",
                                        std::string(40, ' '),
                                        "x",
                                        "MESSAGE",
                                        "MESSAGE5",
                                        "MESSAGES 8",
                                        "MESSAGE_X 9",
                                        "message 10",
                                        "Message 11",
                                        "  MESSAGE 12",
                                        "MESSAGE  13",
                                        "MESSAGE\t14",
                                        "MESSAGE 0",
                                        "MESSAGE 801",
                                        "MESSAGE 99999",
                                        "MESSAGE -15",
                                        "MESSAGE 16 17",
                                        "MESSAGE x18",
                                        "MESSAGE 019",
                                        "MESSAGE 1234567890123",
                                        "MESSAGE 21\r",
                                        "MESSAGE 22 ",
                                        "MESSAGE " + std::string(30, '7'),
                                        "STANDARD 23",
                                        "STANDARD  24",
                                        "standard 25",
                                        "STANDARD 186",
                                        "STANDARD 0",
                                        "STANDARD 900",
                                        "STANDARD",
                                        "MESSAGE 20 END OF FILE"};
  for (std::string_view keyword : {"MESSAGE", "STANDARD"}) {
    for (std::string_view ending : {"", "MESSAGE 30\r\nlast", "END OF FILE\r\nMESSAGE 31\r\nnot read\r\n"}) {
      SCOPED_TRACE(std::string(keyword) + " / " + std::string(ending));
      std::string bytes;
      int n = 100;
      for (const std::string& line : odd) {
        // The numbers run from 101 to 136, which stays within the standard table's 185 and clear
        // of the numbers in the odd lines.
        const std::string number = std::to_string(++n);
        // Each odd line is used twice, before the header and again just ahead of END_. For "x" and
        // MESSAGE the lines are x, MESSAGE 108, text 108, x, END_.
        bytes += line + "\r\n" + std::string(keyword) + " " + number + "\r\ntext " + number + "\r\n" + line +
                 "\r\nEND_\r\n";
      }
      bytes += std::string(ending);
      // Index 0 holds the results of the reader with its own buffer, index 1 those of the reader
      // with the lent one.
      std::array<std::string, 2> shown, files;
      std::array<std::array<text::TextRef, text::kMessageSlots + 1>, 2> refs;
      std::array<int, 2> highest{}, warnings{};
      for (int way = 0; way < 2; ++way) {
        const auto w = static_cast<std::size_t>(way);
        testing_support::TempDir dir;
        platform::ScriptedConsole console;
        platform::LineProgress progress{console};
        platform::OutputFile file{dir.file("G.D$$")};
        text::TextStore store;
        // The block reader is called directly, so the test has to supply the text file. It is
        // declared before store and so outlives the pointer.
        store.file = &file;
        CheckLimits limits;
        dir.write("G.MSG", bytes);
        // Declared before the reader, so the buffer is freed only after the reader is gone.
        const auto lent = std::make_unique<char[]>(platform::LineReader::kBufferSize);
        auto in = way == 0 ? platform::LineReader::open(dir.file("G.MSG"))
                           : platform::LineReader::overText(dir.file("G.MSG"), bytes, false, lent.get());
        // Makes sure the two ways really differ; with two readers of the same kind the comparison
        // would prove nothing.
        ASSERT_EQ(way == 0, in->readablePast());
        // Entries that no block sets are compared too, so both tables must start out alike.
        refs[w].fill(text::TextRef{});
        readMessageBlocks(console, store, limits, *in, progress, keyword, refs[w], keyword == "MESSAGE");
        file.close();
        shown[w] = console.output;
        files[w] = dir.read("G.D$$");
        highest[w] = store.highestMessageNumber;
        warnings[w] = limits.warningCount;
      }
      EXPECT_EQ(shown[1], shown[0]);
      EXPECT_EQ(files[1], files[0]);
      EXPECT_EQ(highest[1], highest[0]);
      EXPECT_EQ(warnings[1], warnings[0]);
      // Two runs that read nothing would also agree, so this check and the record count at the end
      // demand that blocks were really read.
      EXPECT_GT(warnings[0], 0);
      for (std::size_t k = 0; k < refs[0].size(); ++k) {
        ASSERT_EQ(refs[1][k].start, refs[0][k].start) << k;
        ASSERT_EQ(refs[1][k].count, refs[0][k].count) << k;
      }
      EXPECT_GT(testing_support::recordCount(files[0]), 20u);
    }
  }
}

}  // namespace
}  // namespace world

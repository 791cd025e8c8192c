/*
 * Exercises the reading of game sources: lines across nested includes, progress on the console,
 * stops on files that cannot be found or read, and the splitting of lines into words and labels.
 * The file tests build a temporary folder and make it the current directory before opening,
 * because sources are named relative to it. They then compare the lines or the exact console bytes
 * with what is expected. All state sits in the SourceReader: the stack of include levels, the
 * current line, the scan position and the texts already read, so a fresh reader stands for a fresh
 * compile. The word and label tests set currentLine by hand and open no file.
 */
#include "preproc/source_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/file_texts.h"
#include "platform/name_index.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "preproc/label_replacement.h"
#include "preproc/line_classifier.h"
#include "preproc/source_lints.h"
#include "support/temp_dir.h"

namespace preproc {
namespace {

// Reads the file at the current level to its end, following #INCLUDE lines, and notes every line with its
// file name and line number.
void readWithIncludes(SourceReader& source, std::vector<std::string>& seen) {
  // Ends with the file at the current level; an included file runs through its own call of this
  // function, so the loop goes on with the including file's next line afterwards.
  while (!atEndOfSourceFile(source)) {
    readSourceLine(source);
    const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
    seen.push_back(level.name + ":" + std::to_string(level.lineNumber) + ":" + source.currentLine);
    // nextWord scans from scanPos, so it has to go back to the line's start before the first word
    // is taken.
    source.scanPos = 0;
    if (platform::asciiUpper(nextWord(source, 20)) == "#INCLUDE")
      includeFile(source, [&] { readWithIncludes(source, seen); });
  }
  // Closing is left to the function that read the file. For an include this makes the including
  // file current again, and its name and count are then shown anew.
  closeSourceFile(source);
}

// What one reading produced. After a stop, seen still holds the lines read before it, and exitCode
// stays 0 unless a ProgramExit was caught.
struct ReadResult {
  std::vector<std::string> seen;
  std::string output;
  int exitCode = 0;
};

// Reads one main file with a reader and console of its own. The lines go straight into the result
// by reference, so a stop halfway does not lose them.
ReadResult readSource(const testing_support::TempDir& dir, const std::string& main) {
  testing_support::CurrentDir here(dir.path());
  platform::ScriptedConsole console;
  SourceReader source(console);
  source.sourceFileName = main;
  ReadResult run;
  try {
    openSourceFile(source, main);
    readWithIncludes(source, run.seen);
  } catch (const platform::ProgramExit& exit) {
    run.exitCode = exit.code;
  }
  // Taken after the catch, so that the error text of a stop is part of the output.
  run.output = console.output;
  return run;
}

// Printed before the name of each file that is opened: it blanks 64 columns of the console line
// and returns to its start.
const std::string kClear = "\r" + std::string(64, ' ') + "\r";

TEST(SourceReader, IncludesResumeAfterTheirLineWithTheirOwnLineNumbers) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", "one\r\n#include a.inc ; remark\r\nthree\r\n");
  dir.write("A.INC", "a1\r\n#INCLUDE sub\\B.inc\r\n");
  // The include line asks for sub\B.inc: the backslash has to work as a folder separator and the
  // letter case must not matter for this file to be found.
  dir.write("sub/b.inc", "b1\n");
  ReadResult run = readSource(dir, "GAME.ZYN");
  EXPECT_EQ(0, run.exitCode);
  // Each entry is name:line:text. The name is the one written on the include line, not the one in
  // the folder, and GAME.ZYN goes on at 3 after two files were read in between.
  EXPECT_EQ((std::vector<std::string>{"GAME.ZYN:1:one", "GAME.ZYN:2:#include a.inc ; remark", "a.inc:1:a1",
                                      "a.inc:2:#INCLUDE sub\\B.inc", "sub\\B.inc:1:b1", "GAME.ZYN:3:three"}),
            run.seen);
  // The count is five columns wide, so five backspaces return to its start for the next one. An
  // include opens at 0; on closing, its final count and a line end are written, then the including
  // file is shown again with the count it had reached, 2 for A.INC and 2 for GAME.ZYN.
  EXPECT_EQ(kClear + "GAME.ZYN         0" + "\nInclude File: a.inc\n\n" + kClear + "A.INC            0" +
                "\nInclude File: sub\\B.inc\n\n" + kClear + "SUB\\B.INC        0" + "\b\b\b\b\b    1\n" +
                "A.INC            2" + "\b\b\b\b\b    2\n" + "GAME.ZYN         2" + "\b\b\b\b\b    3\n",
            run.output);
}

// A file is read once, when a pass first opens it: a name found in another letter case leads the later
// passes to what was read of that file, whatever the folder holds by then. Another compile reads anew.
TEST(SourceReader, LaterPassesReadWhatTheFirstReadOfAFile) {
  testing_support::TempDir dir;
  dir.write("game.zyn", "first\r\n");
  testing_support::CurrentDir here(dir.path());
  platform::ScriptedConsole console;
  auto pass = [](SourceReader& source) {
    openSourceFile(source, "GAME.ZYN");
    readSourceLine(source);
    // path holds the name as the folder spells it, which is how the checks tell game.zyn from
    // Game.Zyn although both are opened as GAME.ZYN.
    const std::string found = source.levels[0].path + ":" + source.currentLine;
    closeSourceFile(source);
    return found;
  };
  SourceReader source(console);
  EXPECT_EQ("game.zyn:first", pass(source));
  std::filesystem::remove(dir.path() / "game.zyn");
  // The replacement differs in both letter case and text, so a second look at the folder would
  // show up in either half of the result.
  dir.write("Game.Zyn", "second\r\n");
  EXPECT_EQ("game.zyn:first", pass(source));
  SourceReader another(console);
  EXPECT_EQ("Game.Zyn:second", pass(another));
  std::filesystem::remove(dir.path() / "Game.Zyn");
  SourceReader third(console);
  try {
    pass(third);
    ADD_FAILURE() << "a source that has gone stops the compile";
  } catch (const platform::ProgramExit&) {
    EXPECT_NE(std::string::npos, console.output.find("GAME.ZYN not found"));
  }
}

// Texts keyed by exact path. Having none for a path is no error: the file itself is then read, as
// GAME.ZYN is below. The views returned point into the map's strings, so an entry must not change
// while a reader may still use it.
class HeldTexts : public platform::FileTexts {
 public:
  std::map<std::string, std::string> texts;
  std::optional<std::string_view> textOf(const std::string& path) const override {
    auto found = texts.find(path);
    if (found == texts.end()) return std::nullopt;
    return found->second;
  }
};

// A text held in memory is read in place of its file, which is still what the name finds: a name that no
// file of the folder has is not found, whatever is held.
TEST(SourceReader, TextsHeldInMemoryAreReadInPlaceOfTheirFiles) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", "on disk\r\n#INCLUDE a.inc\r\n#INCLUDE B.INC\r\n");
  dir.write("A.INC", "disk a\r\n");
  testing_support::CurrentDir here(dir.path());
  HeldTexts held;
  // The key is the folder's spelling, A.INC, although the include line says a.inc. B.INC has a
  // held text but no file, so including it must still stop.
  held.texts = {{"A.INC", "memory a\r\nsecond\r\n"}, {"B.INC", "never read\r\n"}};
  platform::ScriptedConsole console;
  SourceReader source(console);
  source.texts = &held;
  std::vector<std::string> seen;
  try {
    openSourceFile(source, "GAME.ZYN");
    readWithIncludes(source, seen);
    ADD_FAILURE() << "B.INC is no file of the folder";
  } catch (const platform::ProgramExit&) {
    EXPECT_NE(std::string::npos, console.output.find("B.INC not found"));
  }
  EXPECT_EQ((std::vector<std::string>{"GAME.ZYN:1:on disk", "GAME.ZYN:2:#INCLUDE a.inc", "a.inc:1:memory a",
                                      "a.inc:2:second", "GAME.ZYN:3:#INCLUDE B.INC"}),
            seen);
}

TEST(SourceReader, ProgressEverySixteenLines) {
  testing_support::TempDir dir;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "x\r\n";
  dir.write("G.ZYN", text);
  ReadResult run = readSource(dir, "G.ZYN");
  // The count appears at 0 on opening, at every sixteenth line, and once more on closing, here 40,
  // with the line end.
  EXPECT_EQ(kClear + "G.ZYN            0\b\b\b\b\b   16\b\b\b\b\b   32\b\b\b\b\b   40\n", run.output);
}

// Passing over lines counts them and shows the progress as reading them does, and always leaves the last
// line of the file to be read; while the lints look at every line it passes over none.
TEST(SourceReader, PassingOverLinesCountsThemAsReadingDoes) {
  testing_support::TempDir dir;
  std::string text;
  for (int i = 1; i <= 40; ++i) text += (i == 37 ? "END_ROOM" : "line " + std::to_string(i)) + "\r\n";
  dir.write("G.ZYN", text);
  testing_support::CurrentDir here(dir.path());
  // A table that rules out no byte value, so that keep alone decides where passing over stops.
  constexpr auto kEveryByte = [] {
    std::array<bool, 256> every{};
    every.fill(true);
    return every;
  }();
  struct Case {
    const char* name;
    // True for a line that must be read, not passed over: passing stops just before it.
    bool (*keep)(std::string_view);
    const std::array<bool, 256>& mayKeep;
    bool lints;
    std::int32_t lastPassed;  // the line count after passing over
    std::int32_t lineAfter;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"up to a kept line", [](std::string_view line) { return line.starts_with("END_"); }, kEveryByte,
            false, 36, 37, "END_ROOM"},
           {"up to a kept line, looking only at lines that may be kept", mayEndBlock, kMayEndBlockFirst,
            false, 36, 37, "END_ROOM"},
           {"up to the last line", [](std::string_view) { return false; }, kEveryByte, false, 39, 40,
            "line 40"},
           {"none while linting", [](std::string_view) { return false; }, kEveryByte, true, 1, 2, "line 2"},
       }) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole console;
    SourceReader source(console);
    SourceLints lints;
    if (c.lints) source.lints = &lints;
    openSourceFile(source, "G.ZYN");
    readSourceLine(source);  // as a block's opening line is read first
    passOverLines(source, c.keep, c.mayKeep);
    EXPECT_EQ(c.lastPassed, source.levels[0].lineNumber);
    readSourceLine(source);
    EXPECT_EQ(c.lineAfter, source.levels[0].lineNumber);
    EXPECT_EQ(c.text, source.currentLine);
    EXPECT_EQ(kClear + "G.ZYN            0" + (c.lints ? "" : "\b\b\b\b\b   16\b\b\b\b\b   32"),
              console.output);
  }
}

TEST(SourceReader, FatalStops) {
  testing_support::TempDir dir;
  // GAME.ZYN above includes two levels deep and succeeds; C would be a third level below the main
  // file, which is one too many.
  dir.write("DEEP.ZYN", "#INCLUDE A\r\n");
  dir.write("A", "#INCLUDE B\r\n");
  dir.write("B", "#INCLUDE C\r\n");
  dir.write("C", "c\r\n");
  dir.write("NOFILE.ZYN", "#INCLUDE missing.inc\r\n");
  // The semicolon ends the word before it has begun, so the file name is empty and the message has
  // two blanks where it would stand.
  dir.write("NONAME.ZYN", "#INCLUDE ;nothing\r\n");
  std::filesystem::create_directories(dir.path() / "folder");
  dir.write("DIR.ZYN", "#INCLUDE folder\r\n");
  // Files that open but cannot be read: the line being read is counted before the read fails.
  std::filesystem::create_symlink("/proc/self/mem", dir.path() / "UNREAD.ZYN");
  // The first line of this message names the main file, while "File:" names the include being
  // read. The include line is still the current line and is printed last; in UNREAD.ZYN no line
  // has been read, so that place is empty.
  dir.write("UNREADINC.ZYN", "one\r\n#INCLUDE /proc/self/mem\r\n");
  struct Case {
    std::string main, lastOutput;
  };
  for (const Case& c : std::vector<Case>{{"DEEP.ZYN", "\rERROR: Too many nested files\n"},
                                         {"NOFILE.ZYN", "\rERROR: missing.inc not found\n"},
                                         {"NONAME.ZYN", "\rERROR:  not found\n"},
                                         {"DIR.ZYN", "\rERROR: folder not found\n"},
                                         {"ABSENT.ZYN", "\rERROR: ABSENT.ZYN not found\n"},
                                         {"UNREAD.ZYN",
                                          "\rERROR: Error reading from UNREAD.ZYN\nFile: UNREAD.ZYN\n"
                                          "Line number: 1\n\n"},
                                         {"UNREADINC.ZYN",
                                          "\rERROR: Error reading from UNREADINC.ZYN\nFile: /proc/self/mem\n"
                                          "Line number: 1\n#INCLUDE /proc/self/mem\n"}}) {
    SCOPED_TRACE(c.main);
    ReadResult run = readSource(dir, c.main);
    EXPECT_EQ(1, run.exitCode);
    // Guards the subtraction below: with a shorter output it would wrap round and substr would
    // throw instead of the check failing.
    ASSERT_GE(run.output.size(), c.lastOutput.size());
    EXPECT_EQ(c.lastOutput, run.output.substr(run.output.size() - c.lastOutput.size()));
  }
}

TEST(SourceReader, WordsAndLabels) {
  platform::ScriptedConsole console;
  SourceReader source(console);
  source.currentLine = "  PICTURES;list";
  EXPECT_EQ("PICTURES", nextWord(source, 20));
  // Two leading blanks and eight letters: scanning stops on the semicolon, which also ends a word.
  EXPECT_EQ(10u, source.scanPos);
  EXPECT_FALSE(source.restIsBlank);

  source.currentLine = "    ";
  source.scanPos = 0;
  EXPECT_EQ("", nextWord(source, 20));
  EXPECT_FALSE(source.restIsBlank);  // unchanged by an empty word

  source.currentLine = "#COMMENT   ";
  source.scanPos = 0;
  // The word is cut to four characters, but the letters cut off do not count as rest of the line:
  // what follows the whole word is blank.
  EXPECT_EQ("#COM", nextWord(source, 4));
  EXPECT_TRUE(source.restIsBlank);

  source.currentLine = "NOUN [lamp] ; the lamp";
  EXPECT_EQ("[LAMP]", readLabel(source));
  // The label starts at 5 and is six bytes long with its brackets, so scanning goes on at 11, just
  // past the closing one.
  EXPECT_EQ(11u, source.scanPos);
  source.currentLine = "no label here";
  EXPECT_EQ("", readLabel(source));
  source.currentLine = "ROOM <a b> x";
  source.delimiters.labelOpen = '<';
  source.delimiters.labelClose = '>';
  EXPECT_EQ("<A B>", readLabel(source));
  source.delimiters.labelOpen = source.delimiters.labelClose = '|';
  source.currentLine = "FLAG |X|";
  // With one character for both delimiters, the opening one is taken as the closing one too, and
  // the label is that single byte.
  EXPECT_EQ("|", readLabel(source));
}

// Labels are measured and upper-cased eight bytes at a time (also as pass 3 collects them): against the plain
// byte loop, for every length of line up to three words, every place of the label and of the byte that stops
// it.
TEST(SourceReader, MeasuresLabelsAsAByteLoopDoes) {
  // The reference: the length from the opening delimiter up to and including the byte that stops
  // it, or to the line's end if none does. With open 2 and a stopper at 6 it is 6 + 1 - 2 = 5; in
  // a line of 10 without one, 10 - 2 = 8. The unsigned cast keeps bytes from 0x80 up from counting
  // as control bytes.
  auto byteLoop = [](std::string_view line, std::size_t open, char close) {
    std::size_t pos = open;
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) >= 32 && line[pos] != close) ++pos;
    return pos < line.size() ? pos + 1 - open : pos - open;
  };
  for (std::size_t size = 1; size <= 26; ++size) {
    for (std::size_t open = 0; open < size; ++open) {
      // stop equal to size means that no stopper is written and the label runs to the line's end.
      for (std::size_t stop = open; stop <= size; ++stop) {
        for (char stopper : {']', '\t', '\0', '\x1f'}) {
          std::string line;
          // The filler holds letters, a blank and bytes above 0x7f, but its sixth character, the
          // closing bracket, is replaced by the first, so that nothing stops the label before the
          // chosen place.
          for (std::size_t i = 0; i < size; ++i) line += "aZ\x80\xff ]~"[i % 7 == 5 ? 0 : i % 7];
          line[open] = '[';
          // Written after the opening bracket, so where stop equals open the stopper replaces it
          // and the length is 1.
          if (stop < size) line[stop] = stopper;
          SCOPED_TRACE(testing::Message() << size << " " << open << " " << stop << " " << int(stopper));
          ASSERT_EQ(byteLoop(line, open, ']'), labelLength(line, open, ']'));
          LabelBuffer buffer;
          const std::string_view text = std::string_view(line).substr(open, labelLength(line, open, ']'));
          upperInto(text, buffer);
          // Compares just the label's own bytes, since the buffer is not cut to the label's
          // length.
          ASSERT_EQ(platform::asciiUpper(text), std::string_view(buffer.data(), text.size()));
          const LabelText label = labelAt(line, open, ']', buffer);
          ASSERT_EQ(platform::asciiUpper(text), label.name);
          // The hash has to be that of the upper-cased name, so that spellings differing in letter
          // case give the same one.
          ASSERT_EQ(platform::nameHash(platform::asciiUpper(text)), label.hash);
        }
      }
    }
  }
}

TEST(SourceReader, OpeningDelimiterWithoutClosingIsFatal) {
  platform::ScriptedConsole console;
  SourceReader source(console);
  // No file is open, so the name and line number that the message prints are set by hand.
  source.levels[0].name = "G.ZYN";
  source.levels[0].lineNumber = 4;
  source.currentLine = "FLAG [A";
  EXPECT_THROW(readLabel(source), platform::ProgramExit);
  EXPECT_EQ("\rERROR: No closing bracket \"]\" in definition \nFile: G.ZYN\nLine number: 4\nFLAG [A\n",
            console.output);
}

}  // namespace
}  // namespace preproc

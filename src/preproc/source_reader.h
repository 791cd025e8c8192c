// The game source as the three passes of the first stage read it: the main file and the files it includes
// (three levels at most), line by line with a line number per file and a progress display, and the two
// scanners that take a line apart, words and labels. The reports of the first stage print its position.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/file_lookup.h"
#include "platform/file_texts.h"
#include "platform/line_reader.h"
#include "platform/output_file.h"
#include "platform/reports.h"
#include "platform/source_map.h"

namespace preproc {

inline constexpr int kIncludeLevels = 3;
inline constexpr std::size_t kSourceLineLength = 255;
inline constexpr std::size_t kIncludeNameLength = 79;

struct SourceLints;

struct Delimiters {
  char labelOpen = '[';
  char labelClose = ']';
  char messageOpen = '"';
  char messageClose = '"';
  friend bool operator==(const Delimiters&, const Delimiters&) = default;
};

// What the classifier found for a line, so that a later pass need not look at the line again. Four
// bytes, as every line of the game has one. The line's length tells a line that has changed on disk
// since (a pass reads the files again) from the one noted.
struct LineNote {
  std::uint8_t kind : 6;
  std::uint8_t known : 1;
  std::uint8_t setsRestIsBlank : 1;  // the line has a first word, and restIsBlank tells what follows it
  std::uint8_t scanPos;              // lines are at most 255 characters
  std::uint8_t length;
  bool restIsBlank;
};

struct FileNotes {
  std::string path;             // where the file was found
  std::vector<LineNote> notes;  // by line number less one, as far as lines have been classified
};

// The lines of one file that pass 2 reads, as pass 1 read them. Pass 2 takes the way through the files
// that pass 1 took, line by line, whenever it begins with the delimiters pass 1 began with: it reads these
// lines and passes over the others, so it needs neither the files nor their other lines.
struct PlannedFile {
  struct Line {
    std::int32_t number = 0;
    std::uint32_t at = 0;  // where its text begins in `texts`; kBlockEnd for the END_ line of a block
    std::uint32_t length = 0;
  };
  // Pass 2 passes over a block to its END_ line, and the END_ line too, without reading it.
  static constexpr std::uint32_t kBlockEnd = UINT32_MAX;
  std::string name;  // as it was named when opened
  std::string path;
  std::int32_t lineCount = -1;  // its lines, once pass 1 has read it to its end
  std::vector<Line> lines;      // in the order of their numbers
  std::string texts;
  // The current line when pass 1 closed the file (its last line, or the last of a file it included last),
  // which pass 2 leaves as the current line too: the first report of pass 3 shows it.
  std::string lastLine;
};

struct ReadingPlan {
  enum class Mode : std::uint8_t { kOff, kMake, kFollow };
  Mode mode = Mode::kOff;
  std::vector<std::unique_ptr<PlannedFile>> files;  // in the order pass 1 opened them
  std::size_t followed = 0;                         // the files pass 2 has opened
  Delimiters delimiters;                            // as pass 1 began
};

struct IncludeLevel {
  std::unique_ptr<platform::LineReader> file;  // an empty text while pass 2 follows the plan
  PlannedFile* planning = nullptr;             // while pass 1 makes the plan: this file's
  const PlannedFile* plan = nullptr;           // while pass 2 follows it: this file's
  std::size_t nextPlanned = 0;                 // the first of its lines not yet read
  std::string name;                            // exactly as it was named when opened
  std::string path;                            // the file found for that name, as the author opens it
  std::int32_t lineNumber = 0;
  std::uint16_t mapFile = 0;   // its index in the source map, while lines are mapped
  FileNotes* notes = nullptr;  // the notes of its lines, in lineNotes
};

// While pass 3 writes the intermediate files: the map that notes where their lines come from, and the
// position every line written now stands for (the line read last, or line 0 of a file just opened), which
// the intermediate files note as they write.
struct LineMapping {
  platform::SourceMap* map = nullptr;
  platform::MappedLine at;
};

struct SourceReader {
  explicit SourceReader(platform::Console& console) : console(console) {}

  platform::Console& console;
  std::string sourceFileName;  // the main file's name, named by "Error reading from"
  // The directory part of the main file's name as the command line gives it ("games/" or empty): include
  // names are looked up there, so a compile started elsewhere reads the files a compile inside it would.
  std::string gameFolder;
  std::array<IncludeLevel, kIncludeLevels> levels;
  int includeLevel = 0;
  std::string currentLine;  // at most 255 characters; empty for an empty line
  std::size_t scanPos = 0;  // 0-based index of the next character to scan
  bool restIsBlank = false;
  Delimiters delimiters;  // set once by the command line, changed by #OPTIONS, never reset between passes
  // One read buffer for every level and pass: a file gives its read-ahead back before an include, so the
  // memory for reading stays one buffer however deep the nesting. Made by the first open, given back when
  // the first stage ends.
  std::unique_ptr<char[]> readBuffer;
  // The notes of every source file's lines; they hold for the label delimiter they were made with, and are
  // forgotten when #OPTIONS changes it. Given back with the buffer.
  std::vector<std::unique_ptr<FileNotes>> lineNotes;
  // Each name a pass has looked up and the file it found: the later passes open that file again rather
  // than search the folder once more for the name in another letter case. Given back with the buffer.
  std::vector<std::pair<std::string, std::string>> filesFound;
  // currentLine is the line as read, not yet changed by a label replacement or #OPTIONS.
  bool lineAsRead = false;
  // Set while pass 3 runs: every line written takes the position of the line read last.
  LineMapping mapping;
  // Set while pass 1 runs with --lint: the checks of our own look at every line as it is read.
  SourceLints* lints = nullptr;
  // Texts of source files held in memory, read in place of the files when set.
  const platform::FileTexts* texts = nullptr;
  // The compile's listings of its folders, where the files are looked up when set; else each name is
  // searched for in its folder.
  platform::FileLookup* fileLookup = nullptr;
  // What pass 1 read that pass 2 reads again.
  ReadingPlan plan;
};

// Pass 1 makes the plan from here on: the lines pass 2 will read.
void makeReadingPlan(SourceReader& source);
// The line just read is one that pass 2 reads: it goes into the plan while one is made.
void planLine(SourceReader& source);
// The line just read ends a block that both passes pass over: the plan notes where.
void planBlockEnd(SourceReader& source);
// Passes over the rest of a block and its END_ line where the plan says where it ends; false otherwise.
bool passOverPlannedBlock(SourceReader& source);
// Pass 2 follows the plan from here on, when pass 1 made one and began with the delimiters there are now
// (#OPTIONS may have changed them for the passes after); else it reads the files.
void followReadingPlan(SourceReader& source);
// No plan made or followed from here on; the plan is given back.
void dropReadingPlan(SourceReader& source);

// The first character of the current line, 0 for an empty line.
inline unsigned char firstCharacter(const SourceReader& source) {
  return source.currentLine.empty() ? 0 : static_cast<unsigned char>(source.currentLine[0]);
}

// Opens the file at the current level (the caller has set the level) and shows its progress line; a file
// that cannot be opened is the fatal error "<name> not found".
void openSourceFile(SourceReader& source, std::string_view name);
// atEndOfSourceFile when it has to read the file to tell.
bool atEndOfSourceFileRead(SourceReader& source);
// True when the file at the current level has no more lines (its end, or a Ctrl-Z); while pass 2 follows
// the plan, when it has passed the file's last line.
inline bool atEndOfSourceFile(SourceReader& source) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  if (level.file->lineWaits()) return false;
  if (level.plan != nullptr) return level.lineNumber >= level.plan->lineCount;
  return atEndOfSourceFileRead(source);
}
// Reads the next line into currentLine (cut to 255), counts it and updates the progress every 16 lines.
void readSourceLine(SourceReader& source);
// The note of the line at `at` (its number less one), room made for it.
LineNote* makeRoomForNote(std::vector<LineNote>& notes, std::size_t at, const platform::LineReader& file);
// The note of the current line while it is the line as read, else nothing. Every line of every pass asks.
inline LineNote* currentLineNote(SourceReader& source) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  // A line as read is a line of the file at the current level, numbered from 1.
  if (!source.lineAsRead || level.notes == nullptr) return nullptr;
  std::vector<LineNote>& notes = level.notes->notes;
  const auto at = static_cast<std::size_t>(level.lineNumber - 1);
  if (at >= notes.size()) return makeRoomForNote(notes, at, *level.file);
  return &notes[at];
}
void forgetLineNotes(SourceReader& source);
// Passes over the lines ahead that `keep` turns down as readSourceLine would read them (their count, the
// progress), without reading them into currentLine; the last line of a file is always left to
// readSourceLine, as is a line that does not lie whole in the read buffer. Only where nothing else looks at
// every line: not while the lints of pass 1 run, nor while pass 3 maps lines.
// `mayKeep` marks every first byte of a line that keep may keep; the others are passed over unseen.
void passOverLines(SourceReader& source, bool (*keep)(std::string_view line),
                   const std::array<bool, 256>& mayKeep);
// The same for the lines ahead that an earlier pass has classified as one of `kinds` (a set of kind
// numbers, bit n for kind n), for a pass that does nothing with such a line.
void passOverNotedLines(SourceReader& source, std::uint64_t kinds);
// The progress display's count, shown at every sixteenth line of a file.
inline constexpr int kProgressEvery = 16;
void showProgress(SourceReader& source, std::int32_t lineNumber);

// Passes over the lines that `keep` turns down, as passOverLines says, and hands each to `pass` once it is
// counted, its progress shown and its position set for the map, in the order readSourceLine does that;
// keep sees each line and the number it has in its file.
template <typename Keep, typename Pass>
void passOverLinesWhile(SourceReader& source, Keep keep, Pass pass) {
  IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  std::string_view last;
  const std::size_t passed = level.file->passOverLines(kSourceLineLength, [&](std::string_view line) {
    if (keep(line, level.lineNumber + 1)) return true;
    if (++level.lineNumber % kProgressEvery == 0) showProgress(source, level.lineNumber);
    source.mapping.at = {level.lineNumber, level.mapFile};
    pass(line);
    last = line;
    return false;
  });
  if (passed == 0) return;
  // The last line passed over is the line read last, as a report of the next read would show it.
  source.currentLine.assign(last);
  source.lineAsRead = true;
}

// Like passOverLines for the lines ahead that the copy need not read, each written by it as it is passed
// over; also while pass 3 maps lines, as the file maps each line it writes. Not while the lints run.
// copy.mustRead(line) is true when the line must be read as usual; else the copy has prepared what it
// writes for it, and copy.write(line) writes it, the line then counting as read.
template <typename Copy>
void copyOverLines(SourceReader& source, Copy& copy) {
  if (source.lints != nullptr) return;
  passOverLinesWhile(
      source, [&copy](std::string_view line, std::int32_t) { return copy.mustRead(line); },
      [&copy](std::string_view line) { copy.write(line); });
}
// Shows the final line count, closes the file and returns to the level below.
void closeSourceFile(SourceReader& source);
// The #INCLUDE step of every pass: scanPos stands after the keyword; runPass reads the included file to its
// end and closes it. The name is looked up in the game's folder unless it begins with "/" or "\".
void includeFile(SourceReader& source, const std::function<void()>& runPass);

void skipBlanks(SourceReader& source);
// The scanners' character classes, looked up once per character: every line of the three passes has its
// first word scanned. A word scan needs no length test, as the line's terminating NUL ends a word.
inline constexpr std::uint8_t kScanBlank = 1;    // a blank or a control character
inline constexpr std::uint8_t kScanWordEnd = 2;  // ends a word: a blank, a control character, ';' or '!'
inline constexpr std::array<std::uint8_t, 256> kScanClass = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    if (c <= 32) table[c] = kScanBlank | kScanWordEnd;
    if (c == ';' || c == '!') table[c] = kScanWordEnd;
  }
  return table;
}();
// The first position from `pos` on that holds no blank or control character.
inline std::size_t skipBlanksFrom(std::string_view line, std::size_t pos) {
  while (pos < line.size() && (kScanClass[static_cast<unsigned char>(line[pos])] & kScanBlank) != 0) ++pos;
  return pos;
}
// The next word from scanPos, cut to maxLength; ";" and "!" end a word. Sets restIsBlank when it reads one.
std::string nextWord(SourceReader& source, std::size_t maxLength);
// The same scan, the word whole and in place in currentLine (valid until the line changes). Inline, as the
// classifier scans the first word of every line.
inline std::string_view scanWord(SourceReader& source) {
  const std::string_view line = source.currentLine;
  const std::size_t start = skipBlanksFrom(line, source.scanPos);
  source.scanPos = start;
  if (start >= line.size()) return {};
  const char* text = source.currentLine.c_str();
  std::size_t end = start;
  while ((kScanClass[static_cast<unsigned char>(text[end])] & kScanWordEnd) == 0) ++end;
  source.scanPos = end;
  if (end == start) return {};
  source.restIsBlank = skipBlanksFrom(line, end) == line.size();
  return line.substr(start, end - start);
}
// The first label of the line in upper case, delimiters included, or empty; scanPos ends after it. A line
// with an opening delimiter and no closing one is a located fatal error.
std::string readLabel(SourceReader& source);
// readLabel into a buffer of the caller's instead of a string of its own (room for a whole line).
using LabelBuffer = std::array<char, kSourceLineLength + 1>;
std::string_view readLabel(SourceReader& source, LabelBuffer& buffer);
// The same label as it stands in currentLine, its letter case unchanged (valid until the line changes).
std::string_view findLabelText(SourceReader& source);
// The length of the label that starts at `open` in the line: up to and with the first closing delimiter
// or control character, else to the end of the line (the opening delimiter is tested too).
std::size_t labelLength(std::string_view line, std::size_t open, char close);
// Of eight bytes of a line, those that would stop a label (a closing delimiter or a control character):
// the top bit of the first one's byte is set, and no earlier byte's; a later byte's bit may be set wrongly.
inline std::uint64_t labelStops(std::uint64_t bytes, char close) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  const std::uint64_t notClose = bytes ^ (kEach * static_cast<unsigned char>(close));
  return (((notClose - kEach) & ~notClose) | ((bytes - kEach * 32) & ~bytes)) & kEach * 0x80;
}
// The text in upper case into the buffer (it must have room).
void upperInto(std::string_view text, LabelBuffer& buffer);

// The reports at the current source position.
platform::SourcePosition sourcePosition(const SourceReader& source);
void sourceWarning(SourceReader& source, std::string_view message, const platform::Finding& finding);
[[noreturn]] void sourceFatal(SourceReader& source, std::string_view message,
                              const platform::Finding& finding);
// The 1-based column of the current line's first label (0 when it has none), for the reports.
std::int32_t labelColumn(const SourceReader& source);

}  // namespace preproc

// The game source as the three passes of the first stage read it: the main file and the files it includes
// (three levels at most), line by line with a line number per file and a progress display, and the two
// scanners that take a line apart, words and labels. The reports of the first stage print its position.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/file_lookup.h"
#include "platform/file_texts.h"
#include "platform/output_file.h"
#include "platform/reports.h"
#include "platform/source_map.h"
#include "preproc/source_text.h"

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

struct IncludeLevel {
  SourceText* text = nullptr;  // the file being read at this level; its next line is line lineNumber
  std::string name;            // exactly as it was named when opened
  std::string path;            // the file found for that name, as the author opens it
  std::int32_t lineNumber = 0;
  std::uint16_t mapFile = 0;  // its index in the source map, while lines are mapped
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
  // Every source file a pass has opened, read once: the later passes, and every include of the same file,
  // read the lines from here, and note here what they found. Given back when the first stage ends.
  std::vector<std::unique_ptr<SourceText>> sources;
  // Each name a pass has looked up and the file it found: the later passes take that file again rather
  // than search the folder once more for the name in another letter case. Given back with the sources.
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
  // The passes take runs of lines that they do nothing with, or copy as they stand, in one step instead of
  // one by one. Off, every line is read one by one: the tests and the fuzzer compare the two.
  bool takesRuns = true;
};

// The first character of the current line, 0 for an empty line.
inline unsigned char firstCharacter(const SourceReader& source) {
  return source.currentLine.empty() ? 0 : static_cast<unsigned char>(source.currentLine[0]);
}

// Opens the file at the current level (the caller has set the level) and shows its progress line; a file
// that cannot be opened is the fatal error "<name> not found". A file opened before is not read again.
void openSourceFile(SourceReader& source, std::string_view name);
// atEndOfSourceFile once every line of the file has been read: true, unless the reading of the file failed,
// which is reported here as the next line's (its tail is read first, if it has one).
bool atEndOfSourceFileRead(SourceReader& source);
// True when the file at the current level has no more lines (its end, or a Ctrl-Z).
inline bool atEndOfSourceFile(SourceReader& source) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  if (static_cast<std::size_t>(level.lineNumber) < level.text->lineCount()) return false;
  return atEndOfSourceFileRead(source);
}
// Reads the next line into currentLine (cut to 255), counts it and updates the progress every 16 lines.
void readSourceLine(SourceReader& source);
// The note of the current line while it is the line as read, else nothing. Every line of every pass asks.
inline LineNote* currentLineNote(SourceReader& source) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  // A line as read is a line of the file at the current level, numbered from 1.
  if (!source.lineAsRead) return nullptr;
  return &level.text->notes()[static_cast<std::size_t>(level.lineNumber - 1)];
}
void forgetLineNotes(SourceReader& source);
// The progress display's count, shown at every sixteenth line of a file.
inline constexpr int kProgressEvery = 16;
void showProgress(SourceReader& source, std::int32_t lineNumber);
// Counts the lines after the current one up to line `last` of the file as read, their progress shown.
void countLinesTo(SourceReader& source, std::int32_t last);
// The lines up to line `last` are passed over: countLinesTo. currentLine is left as it was, no longer the
// line as read: every pass-over leaves the file's last line to be read, so the next step reads a line
// before anything can show the current line.
void passOverTo(SourceReader& source, std::int32_t last);

// Whether a pass may take runs of lines in one step here: not while the lints look at every line.
inline bool takesRuns(const SourceReader& source) { return source.takesRuns && source.lints == nullptr; }

// Passes over the lines ahead that `keep` turns down as readSourceLine would read them (their count, the
// progress), without reading them into currentLine; the last line of a file is always left to
// readSourceLine. Only where nothing else looks at every line: not while the lints of pass 1 run, nor while
// pass 3 maps lines. `mayKeep` marks every first byte of a line that keep may keep; the others are passed
// over unseen. With markPassedOver, the note of each line passed over says so.
template <typename Keep>
void passOverLines(SourceReader& source, Keep keep, const std::array<bool, 256>& mayKeep,
                   bool markPassedOver = false) {
  // The lints must see every line, and the map every line that pass 3 writes.
  if (!takesRuns(source) || source.mapping.map != nullptr) return;
  IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  SourceText& text = *level.text;
  if (text.lineCount() == 0) return;
  const std::size_t last = text.lineCount() - 1;  // the file's last line is left to readSourceLine
  const auto first = static_cast<std::size_t>(level.lineNumber);
  // Every line before the last ends with its LF, so it has a byte to begin with.
  const std::uint32_t* starts = text.lineStarts();
  const char* bytes = text.bytes().data();
  LineNote* notes = text.notes().data();
  std::size_t at = first;
  for (; at < last; ++at) {
    if (mayKeep[static_cast<unsigned char>(bytes[starts[at]])] &&
        keep(text.line(at).substr(0, kSourceLineLength)))
      break;
    if (markPassedOver) notes[at].passedOver = 1;
  }
  if (at > first) passOverTo(source, static_cast<std::int32_t>(at));
}
// The same for the lines ahead that an earlier pass has classified as one of `kinds` (a set of kind
// numbers, bit n for kind n), or marked as passed over, for a pass that does nothing with such a line.
void passOverNotedLines(SourceReader& source, std::uint64_t kinds);

// How a copy takes a line of the file that it may write without reading it into currentLine.
enum class LineCopy : std::uint8_t {
  kRead,        // the line must be read as usual
  kAsItStands,  // the line is written as it stands
  kPrepared,    // the copy has prepared what it writes for it
  kBlockEnd,    // the line ends the block: written as prepared, the copy then ends
};

// Copies `text` and a CR LF line end to `out`, sixteen bytes at a time: sixteen bytes past the text's end
// must be readable and, past the line end, writable, whatever they hold.
inline void putLineAt(char* out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 16) std::memcpy(out + i, text.data() + i, 16);
  out[text.size()] = '\r';
  out[text.size() + 1] = '\n';
}

// Copies the lines ahead that the copy need not read, each written by it as it is counted, its progress
// shown and its position set for the map, as readSourceLine does that; also while pass 3 maps lines, as the
// file maps each line it writes. Not while the lints run, nor where every line is read one by one.
// copy.take(line) tells how a line is taken, copy.written(line) is then what is written for it, and
// copy.noteWritten() is told once it is written; copy.file() is the file. As many lines as the file's buffer
// takes are put there at once, their progress shown after them: no line of them can fail to be written, so
// nothing shows otherwise than line by line.
template <typename Copy>
bool copyOverLines(SourceReader& source, Copy& copy) {
  if (!takesRuns(source)) return false;
  IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  const SourceText& text = *level.text;
  if (text.lineCount() == 0) return false;
  const std::size_t last = text.lineCount() - 1;  // the file's last line is left to readSourceLine
  const std::size_t first = static_cast<std::size_t>(level.lineNumber);
  platform::OutputFile& file = copy.file();
  std::size_t at = first;
  bool ended = false;
  std::string_view written;  // for the line taken last
  while (at < last) {
    const std::size_t batchStart = at;
    const std::size_t room = file.room();
    char* out = file.next();
    std::size_t used = 0;
    bool readNext = false;
    LineCopy taken = LineCopy::kRead;
    for (; at < last; ++at) {
      const std::string_view line = text.lineBeforeLast(at, kSourceLineLength);
      taken = copy.take(line);
      if (taken == LineCopy::kRead) {
        readNext = true;
        break;
      }
      written = copy.written(line);
      if (used + written.size() + 2 > room) break;  // written the usual way, below
      putLineAt(out + used, written);
      used += written.size() + 2;
      copy.noteWritten();
      if (taken == LineCopy::kBlockEnd) {
        ended = true;
        ++at;
        break;
      }
    }
    if (at > batchStart) {
      countLinesTo(source, static_cast<std::int32_t>(at));
      source.mapping.at = {static_cast<std::int32_t>(batchStart + 1), level.mapFile};
      file.putLines(used, at - batchStart);
    }
    if (ended || readNext || at == last) break;
    // A line the buffer has no room for: the file writes out what it holds before it takes the line.
    countLinesTo(source, static_cast<std::int32_t>(at + 1));
    source.mapping.at = {static_cast<std::int32_t>(at + 1), level.mapFile};
    file.writeLine(written);
    copy.noteWritten();
    ++at;
    if (taken == LineCopy::kBlockEnd) {
      ended = true;
      break;
    }
  }
  if (!ended) {
    if (at > first) passOverTo(source, static_cast<std::int32_t>(at));
    return false;
  }
  // The END_ line stands as the current line, classified as read and then as written, as reading it and
  // writing it leave it.
  const std::string_view endLine = text.line(at - 1).substr(0, kSourceLineLength);
  source.mapping.at = {static_cast<std::int32_t>(at), level.mapFile};
  source.currentLine.assign(endLine);
  source.lineAsRead = true;
  copy.classifyEnd();
  if (written != endLine) {
    source.currentLine.assign(written);
    source.lineAsRead = false;
  }
  return true;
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
// Of eight bytes of a line, those that end a word (a blank, a control character, ";" or "!"): the top bit of
// the first one's byte is set, and no earlier byte's; a later byte's bit may be set wrongly.
inline std::uint64_t wordStops(std::uint64_t bytes) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  auto zeroBytes = [](std::uint64_t v) { return (v - kEach) & ~v; };
  const std::uint64_t below33 = (bytes - kEach * 33) & ~bytes;
  return (below33 | zeroBytes(bytes ^ (kEach * ';')) | zeroBytes(bytes ^ (kEach * '!'))) & (kEach * 0x80);
}
// The end of the word that begins at `start`: the first byte from there on that ends a word, or the end of
// the line. Eight bytes at a time, as every line of the three passes has its first word scanned.
inline std::size_t wordEndFrom(std::string_view line, std::size_t start) {
  std::size_t pos = start;
  for (; pos + 8 <= line.size(); pos += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + pos, 8);
    if (const std::uint64_t stops = wordStops(bytes); stops != 0)
      return pos + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
  }
  while (pos < line.size() && (kScanClass[static_cast<unsigned char>(line[pos])] & kScanWordEnd) == 0) ++pos;
  return pos;
}
// wordEndFrom for a line that keeps sixteen readable bytes past its end, as a line of a SourceText does:
// most words end within the first sixteen bytes, found in one step.
inline std::size_t wordEndInText(std::string_view line, std::size_t start) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + start));
  const __m128i stops = _mm_or_si128(
      _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes),
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('!'))));
  if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(stops)); found != 0)
    return std::min(line.size(), start + static_cast<std::size_t>(__builtin_ctz(found)));
#endif
  return wordEndFrom(line, start);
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
  const std::size_t end = wordEndFrom(line, start);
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

// What the block handlers of the .DAT reader share: the file, the line being looked at, and the tables they
// fill. The main loop reads a top-level line and hands it to a handler, which reads the rest of its block
// and leaves the last line it read as the current line.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/diagnostic_log.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/reports.h"
#include "text/keyword_table.h"
#include "text/line_bits.h"
#include "text/text_store.h"
#include "text/text_utils.h"
#include "text/word_filter.h"
#include "world/number_checks.h"
#include "world/world_tables.h"

namespace world {

struct DatReading {
  platform::Console& console;
  platform::LineReader& dat;
  platform::LineProgress& progress;
  text::TextStore& text;
  WorldTables& world;
  CheckLimits& limits;
  std::string line;    // the current line
  std::string header;  // the line of the last top-level keyword, as read: the line a header check shows
  std::string copy;    // the property line a property check shows
  bool inFirstStageList = false;  // within a list section, which only the first stage reads
};

// Keywords are compared over their first 15 characters, so RESURRECTION_ROOM is RESURRECTION_RO.
constexpr std::string_view asKeyword(std::string_view word) { return word.substr(0, text::kWordLength); }

// Notes the current line as the one of that property of that block (0 outside the blocks), for the checks
// that run after the whole file is read.
inline void noteProperty(DatReading& reading, std::int32_t record, std::string_view keyword) {
  if (platform::DiagnosticLog* log = reading.console.diagnosticLog()) log->noteProperty(record, keyword);
}
// The key an exit's line is noted under: the exit's number, whatever word the line used for it.
inline std::string_view exitProperty(int exitIndex) {
  static constexpr std::string_view kKeys[] = {"exit 0", "exit 1", "exit 2", "exit 3", "exit 4",  "exit 5",
                                               "exit 6", "exit 7", "exit 8", "exit 9", "exit 10", "exit 11"};
  static_assert(std::size(kKeys) == static_cast<std::size_t>(kExitCount));
  return kKeys[exitIndex];
}

// Reads the next line into the current line; false, with nothing read, at the end of the file.
bool nextLine(DatReading& reading);
// The number of the current line: its first digit run.
inline std::int16_t lineNumber(const DatReading& reading) { return text::firstNumber(reading.line); }

// What a pass over the property lines lying in the buffer took (see readBufferedProperties).
struct BufferedLines {
  std::size_t consumed = 0;  // bytes, with the line ends
  std::size_t lines = 0;
  bool ended = false;        // the last line taken is the block's END_ line
  std::string_view endLine;  // that line as read
};

// Reads the property lines of a block up to the line for which `property` returns true (its END_ line), or
// to the end of the file, and hands each to `property` trimmed and upper case, with the line as it was
// read; text::kWordScanReach bytes past the trimmed line may be read, whatever they hold. When the reader
// lets its lines be read past, `buffered` takes first the lines lying in the buffer that it can (the bytes
// given to it may be read kReadablePast bytes past their end), without a word on the console: they are
// counted on the progress display after it. A line it leaves is taken where it lies and trimmed in a copy
// on the stack, so no string is made for it, and `buffered` is tried again after it; the line that ends the
// block is left as the current line, trimmed and upper case, as the loop over the top-level lines expects.
// The others are read into the current line the ordinary way: a line that is cut (for its note), one that
// may be the file's last.
template <typename Buffered, typename Property>
void readPropertyLines(DatReading& reading, Buffered buffered, Property property) {
  bool ended = false;
  char copy[text::kTrimmedCopySize];
  for (;;) {
    while (reading.dat.readablePast()) {
      const BufferedLines taken = buffered(reading.dat.bufferedBytes());
      reading.dat.consumeBuffered(taken.consumed);
      reading.progress.countLines(taken.lines);
      if (taken.ended) {
        reading.line.assign(text::trimUpperCopy(taken.endLine.data(), taken.endLine.size(), copy));
        return;
      }
      bool tried = false;
      const std::size_t passed =
          reading.dat.passOverLines(text::kLineLength + 1, [&](std::string_view asRead) {
            if (tried || asRead.size() > text::kLineLength) return true;
            tried = true;
            reading.progress.countLine();
            const std::string_view line = text::trimUpperCopy(asRead.data(), asRead.size(), copy);
            if (property(line, asRead)) {
              reading.line.assign(line);
              ended = true;
            }
            return false;
          });
      if (ended) return;
      if (passed == 0) break;
    }
    if (!nextLine(reading)) return;
    reading.copy = reading.line;
    // The line read has nothing readable past its end: it is trimmed from a copy with room after it.
    char read[text::kLineLength + text::kWordScanReach] = {};
    std::memcpy(read, reading.line.data(), std::min(reading.line.size(), text::kLineLength));
    const std::string_view line = text::trimUpperCopy(read, reading.line.size(), copy);
    reading.line.assign(line);
    if (property(line, std::string_view(reading.copy))) return;
  }
}

// A property a block takes by its keyword alone: an exit, a number field (checked or not), a flag, or the
// block's end. A block's chain of property rules decides these keywords by the rule the table gives them,
// so they are looked up in one perfect table first and applied here; the chain gets every other line.
enum class FastKind : std::uint8_t { Exit, Number, Checked, Flag, Byte, End };

template <class Record>
struct FastProperty {
  std::string_view keyword;
  FastKind kind = FastKind::End;
  int exit = 0;
  std::int16_t Record::*number = nullptr;
  bool Record::*flag = nullptr;
  bool value = false;
  std::uint8_t Record::*byte = nullptr;
  std::uint8_t byteValue = 0;
  // A checked number: its check, which shows the line as read or else as trimmed.
  CheckKind check = CheckKind::Room;
  bool showsAsRead = false;
  // The line is noted under its keyword for the reference checks, which look this keyword up.
  bool noted = false;
};

template <class Record, std::size_t N>
struct FastProperties {
  std::array<FastProperty<Record>, N> rows;
  text::KeywordTable<N> table;
};

// The table of rows, the keyword of every row its own and without a digit.
template <class Record, std::size_t N>
constexpr FastProperties<Record, N> fastProperties(const std::array<FastProperty<Record>, N>& rows) {
  std::array<std::string_view, N> words{};
  for (std::size_t i = 0; i < N; ++i) {
    words[i] = rows[i].keyword;
    for (char c : words[i]) {
      if (c >= '0' && c <= '9') throw "a keyword with a digit";
    }
  }
  return {rows, text::KeywordTable<N>(words)};
}

// Whether the line of that keyword is noted for the reference checks: only the rows marked so are looked
// for, and a keyword of none of the rows is none of them.
template <class Record, std::size_t N>
bool isNoted(const FastProperties<Record, N>& fast, const text::FoundKeyword& found) {
  return found.index >= 0 && fast.rows[static_cast<std::size_t>(found.index)].noted;
}

// Sets the field of a row that takes only the row's value or the line's number, `lineNumber()`, as both
// ways of reading a block set it; false for a checked number and a block's end, which each way takes as it
// must.
template <class Record, class LineNumber>
[[gnu::always_inline]] inline bool setPlainField(const FastProperty<Record>& p, Record& record,
                                                 LineNumber lineNumber) {
  switch (p.kind) {
    case FastKind::Exit:
      if constexpr (requires { record.exits; }) {
        record.exits[static_cast<std::size_t>(p.exit)] = lineNumber();
      }
      return true;
    case FastKind::Number:
      record.*p.number = lineNumber();
      return true;
    case FastKind::Flag:
      record.*p.flag = p.value;
      return true;
    case FastKind::Byte:
      record.*p.byte = p.byteValue;
      return true;
    case FastKind::Checked:
    case FastKind::End:
      return false;
  }
  return false;
}

// Applies the property when its keyword (the line's first word, looked up in the table) is a row of it;
// false, with nothing done, for any other line.
// `line` is the trimmed line of readPropertyLines, whose first word is the row's keyword: no keyword holds
// a digit, so the line's first number stands after it.
template <class Record, std::size_t N>
bool applyFastProperty(const FastProperties<Record, N>& fast, DatReading& reading, Record& record,
                       std::int16_t number, const text::FoundKeyword& found, std::string_view line,
                       std::string_view asRead) {
  const int row = found.index;
  if (row < 0) return false;
  const auto lineNumber = [&] {
    return text::firstNumber(
        line.substr(static_cast<std::size_t>(found.word.data() - line.data()) + found.word.size()));
  };
  const FastProperty<Record>& p = fast.rows[static_cast<std::size_t>(row)];
  if (p.kind == FastKind::Exit) noteProperty(reading, number, exitProperty(p.exit));
  if (!setPlainField(p, record, lineNumber) && p.kind == FastKind::Checked) {
    record.*p.number = lineNumber();
    checkNumber(reading.console, reading.limits, record.*p.number, reading.header,
                p.showsAsRead ? asRead : line, p.check);
  }
  return true;
}

#if defined(__SSE2__)
// The property lines at the start of `bytes` (kReadablePast bytes past their end may be read) that lie
// whole in their first 32 bytes, begin with a word character and take a row of the block's table without
// a word on the console (a checked number that passes its check), applied as applyFastProperty applies
// them to a line read; the lines are noted for the reference checks at the places they will have once
// counted. Stops after the row of the block's end, or before the first line it leaves to the caller.
template <class Record, std::size_t N>
BufferedLines readBufferedProperties(std::string_view bytes, const FastProperties<Record, N>& fast,
                                     DatReading& reading, Record& record, std::int16_t number) {
  BufferedLines taken;
  platform::DiagnosticLog* log = reading.console.diagnosticLog();
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* line = begin;
  while (end - line >= static_cast<std::ptrdiff_t>(text::ShortLineBits::kReach)) {
    text::ShortLineBits bits(line);
    const auto [found, lineFeed, length] = bits.lineEnd(line, end);
    if (!found) break;
    bits.setLength(length);
    std::uint32_t words = bits.firstWords();
    if ((words & 1) == 0) break;  // a blank first, which trimming takes off, or no word at all
    if (words == 0xFFFF && length > 16) words = bits.words();
    const auto run = static_cast<std::size_t>(std::countr_zero(~words));
    const int row = fast.table.findFolded(bits.firstBytes(), run);
    if (row < 0) break;
    const FastProperty<Record>& p = fast.rows[static_cast<std::size_t>(row)];
    // No keyword holds a digit, so the line's first number stands after the (cut) keyword.
    const std::size_t after = run < text::kWordLength ? run : text::kWordLength;
    const auto lineNumber = [&] { return text::numberFrom(line, bits.digits(), after); };
    const auto linesAhead = static_cast<std::int32_t>(taken.lines + 1);
    if (p.kind == FastKind::Exit && log != nullptr) {
      log->notePropertyAhead(number, exitProperty(p.exit), linesAhead);
    }
    if (!setPlainField(p, record, lineNumber)) {
      if (p.kind == FastKind::Checked) {
        // A checked number that fails its check is left to the caller, which shows it.
        const std::int16_t value = lineNumber();
        if (!numberAccepted(reading.limits, value, p.check)) break;
        record.*p.number = value;
      } else {
        taken.ended = true;
        taken.endLine = std::string_view(line, length);
      }
    }
    if (p.noted && log != nullptr) log->notePropertyAhead(number, p.keyword, linesAhead);
    ++taken.lines;
    line += lineFeed + 1;
    if (taken.ended) break;
  }
  taken.consumed = static_cast<std::size_t>(line - begin);
  return taken;
}
#else
template <class Record, std::size_t N>
BufferedLines readBufferedProperties(std::string_view, const FastProperties<Record, N>&, DatReading&, Record&,
                                     std::int16_t) {
  return {};
}
#endif

// After a failed object-number check the number has no slot: the compile cannot go on.
[[noreturn]] void objectNumberFatal(platform::Console& console);
// With --lint, a note that the current line (`line`: trimmed, upper case) matched no keyword of the block
// of that kind (empty: at the top level) and was passed over.
void lintUnknownLine(DatReading& reading, std::string_view line, std::string_view block);
// With --lint, a note when the description line of a NOUN or CREATURE block is its LOCATION line or its
// END_ line: the block has no adjective line, so the line after the name became the adjective.
void lintForgottenAdjective(DatReading& reading, std::string_view block);
// "ERROR: "WORD" is not a valid verb!" on a line of its own; no pause.
void reportInvalidVerb(platform::Console& console, std::string_view word);

// The current line is the block's header, trimmed and upper-cased.
void readRoomBlock(DatReading& reading);
void readNounBlock(DatReading& reading);
void readCreatureBlock(DatReading& reading);
// What the first word of a top-level line opens: a ROOM, NOUN or CREATURE block, a list section of the
// first stage, one of the other keywords readOtherTopLevelLine reads (the row says which), or nothing
// known to the reader.
enum class TopLevel : std::uint8_t { Room, Noun, Creature, FirstStageList, Other, Unknown };
struct TopLevelKeyword {
  std::string_view word;  // the line's first word, cut to 15 characters
  TopLevel kind = TopLevel::Unknown;
  int row = -1;
  bool noted = false;  // a setting whose line the reference checks look for
};
// The first word of a trimmed, upper-case top-level line, text::kWordScanReach bytes past which may be read,
// looked up among every keyword of the top level at once.
TopLevelKeyword findTopLevelKeyword(std::string_view line);
// Settings, descriptions, questions and answers, the name lists, INTRO and the verb blocks: the keyword of
// that row of findTopLevelKeyword's, on the current line.
void readOtherTopLevelLine(DatReading& reading, int row);

// Appends to a text kept to 80 characters as much of the piece as fits: the text of a string of pieces,
// cut to 80, without the sum made first.
inline void appendCut(std::string& text, std::string_view piece) {
  if (text.size() >= text::kLineLength) {
    text.resize(text::kLineLength);
    return;
  }
  text.append(piece.substr(0, text::kLineLength - text.size()));
}

// A line read by takeLine: where it lies, with text::kWordScanReach bytes after it readable.
struct TakenLine {
  std::string_view text;
  char copy[text::kLineLength + text::kWordScanReach];  // where a line read in is copied to so
};

// The next line, read as nextLine reads it and counted: taken where it lies in the buffer when it can be
// (when the reader lets its lines be read past), else read into the current line and copied. False at the
// end of the file. The current line keeps the line read before, unless this one is read in.
inline bool takeLine(DatReading& reading, TakenLine& taken) {
  if (reading.dat.readablePast() && reading.dat.takeBufferedLine(text::kLineLength, taken.text)) {
    reading.progress.countLine();
    if (reading.dat.lastLineLength() > text::kLineLength) {
      text::lintCutLine(reading.dat, reading.progress, text::kLineLength);
    }
    return true;
  }
  if (!nextLine(reading)) return false;
  const std::size_t length = std::min(reading.line.size(), text::kLineLength);
  std::memcpy(taken.copy, reading.line.data(), length);
  taken.text = std::string_view(taken.copy, length);
  return true;
}

// The three lines after a NOUN or CREATURE header: the name (which also starts the synonyms), the adjective
// and the one-line description. False when the file ends first; the fields not reached keep their values.
template <class Record>
bool readNameLines(DatReading& reading, Record& record, std::string_view block) {
  TakenLine line;
  char copy[text::kTrimmedCopySize];
  if (!takeLine(reading, line)) return false;
  const std::string_view name = text::trimUpperCopy(line.text.data(), line.text.size(), copy);
  record.name.assign(name.substr(0, text::kWordLength));
  record.synonyms.assign(1, ' ');
  appendCut(record.synonyms, name);
  appendCut(record.synonyms, " ");
  if (!takeLine(reading, line)) return false;
  record.adjective.assign(
      text::trimUpperCopy(line.text.data(), line.text.size(), copy).substr(0, text::kWordLength));
  if (!takeLine(reading, line)) return false;
  record.shortDescription.assign(line.text);
  if (platform::lintsWanted(reading.console)) {
    reading.line.assign(line.text);
    lintForgottenAdjective(reading, block);
  }
  return true;
}

// NOUN_SYNONYMS and CREATURE_SYNONYMS: the words after the keyword, set off by two blanks on each side
// (the text after the first word and a blank, then two more).
inline void appendSynonyms(std::string& synonyms, std::string_view line) {
  appendCut(synonyms, "  ");
  appendCut(synonyms, text::afterFirstWord(line));
  appendCut(synonyms, "   ");
}

template <class Record>
struct NumberProperty {
  std::string_view keyword;
  std::int16_t Record::*field;
};

template <class Record>
struct FlagProperty {
  std::string_view keyword;
  bool Record::*field;
  bool value;
};

// The keywords of a table of rows, for a first look before the rows are compared: a block's line is
// looked for in several tables, and most lines are in one of them at most.
template <const auto& rows>
constexpr text::WordFilter kKeywordsOf = [] {
  text::WordFilter filter;
  for (std::size_t i = 0; i < std::size(rows); ++i) filter.add(rows[i].keyword);
  return filter;
}();

// Sets the field the keyword names to the number of the current line; false when no row has that keyword.
// The number is read only for a line that sets one.
template <const auto& rows, class Record>
bool setNumberProperty(Record& record, std::string_view keyword, std::string_view line) {
  if (!kKeywordsOf<rows>.mayHold(keyword)) return false;
  for (const auto& row : rows) {
    if (row.keyword == keyword) {
      record.*row.field = text::firstNumber(line);
      return true;
    }
  }
  return false;
}

template <const auto& rows, class Record>
bool setFlagProperty(Record& record, std::string_view keyword) {
  if (!kKeywordsOf<rows>.mayHold(keyword)) return false;
  for (const auto& row : rows) {
    if (row.keyword == keyword) {
      record.*row.field = row.value;
      return true;
    }
  }
  return false;
}

}  // namespace world

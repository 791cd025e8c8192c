// The game text file NAME.D$$: every line of every message and description, padded to 79 characters and
// scrambled, one 81-byte record each. The compiler never keeps text in memory; the tables keep a TextRef.
//
// Record 0 is the banner, records 1 to N the text lines in the order they were read (standard messages,
// messages, then the descriptions of the .DAT file), record N + 1 the trailer "END OF FILE".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/output_file.h"
#include "text/text_ref.h"

namespace text {

inline constexpr int kStandardMessageSlots = 185;
inline constexpr int kMessageSlots = 800;
inline constexpr int kTextRecordSize = 81;
inline constexpr std::int32_t kMaxTextRecords = 32767;
// Record 0 and the last record, written as they stand (neither padded nor scrambled).
inline constexpr std::string_view kTextFileBanner = " >> Temporary data file of strings for ZYN << ";
inline constexpr std::string_view kTextFileTrailer = "END OF FILE";

struct TextStore {
  platform::OutputFile* file = nullptr;  // the staged game text file, open from pass 4 to the .DAT end
  std::int32_t recordCount = 0;          // records written so far: the number the next record gets
  std::array<TextRef, kStandardMessageSlots + 1> standardMessageRefs;  // 1 to 185
  std::array<TextRef, kMessageSlots + 1> messageRefs;                  // 1 to 800
  std::int16_t highestMessageNumber = 0;
};

// The line made exactly 79 characters long (blanks appended, or cut).
void padLine(std::string& line);
// Adds its 1-based position to every character that is not a blank (modulo 256).
std::string scrambleLine(std::string_view line);
// True when the first four characters, trimmed and upper-cased, are "END_".
bool isBlockEnd(std::string_view line);

// Appends one record of at most 80 characters, zero-filled. Past 32767 records the game text file is full:
// "FATAL ERROR: game text file is full (32767 records)" and exit code 1.
void appendTextRecord(platform::Console& console, TextStore& store, std::string_view text);
// Appends the line padded and scrambled.
void appendTextLine(platform::Console& console, TextStore& store, std::string_view line);
// The same for a line that platform::LineReader::kReadablePast bytes past its end may be read of, as a line
// the reader shows where it lies in its buffer.
void appendBufferedTextLine(platform::Console& console, TextStore& store, std::string_view line);
// Appends the trailer "END OF FILE" and closes the game text file (the final writer commits it).
void closeTextFile(platform::Console& console, TextStore& store);

// Reads the next line of an intermediate file (at most 80 characters) into `line` and counts it on the
// progress display. False, with nothing read, when the input is at its end.
bool readCountedLine(platform::LineReader& input, std::string& line, platform::LineProgress& progress);
// With --lint, a note when the line just read and counted was longer than the maxLength it was cut to.
void lintCutLine(const platform::LineReader& input, platform::LineProgress& progress, std::size_t maxLength);

// Reads a text block up to and including its end line (or the end of the input), appending each line padded
// and scrambled. ref, when given, gets the block's start and count (a block given again replaces the entry);
// without one the lines are consumed and nothing is written. `line` is left holding the last line read.
void storeTextBlock(platform::Console& console, TextStore& store, platform::LineReader& input, TextRef* ref,
                    platform::LineProgress& progress, std::string& line);

}  // namespace text

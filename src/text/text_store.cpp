#include "text/text_store.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "text/text_utils.h"

namespace text {
namespace {

constexpr std::size_t kStoredLineLength = 79;

unsigned char scrambled(char c, std::size_t position) {
  if (c == ' ') return ' ';
  return static_cast<unsigned char>(static_cast<unsigned char>(c) + position);
}

void checkRoomForRecord(platform::Console& console, const TextStore& store) {
  if (store.recordCount >= kMaxTextRecords) {
    // A TextRef cannot point past record 32767.
    platform::logAtInput(console, platform::Severity::Error, "text-file-full",
                         "FATAL ERROR: game text file is full (32767 records)", 0);
    console.write("\nFATAL ERROR: game text file is full (32767 records)\n");
    throw platform::ProgramExit{1};
  }
}

// A record made whole by the caller: its length byte, its text and the zeros after it.
void writeWholeRecord(platform::Console& console, TextStore& store, const char* record) {
  checkRoomForRecord(console, store);
  store.file->write(std::string_view(record, kTextRecordSize));
  ++store.recordCount;
}

void writeRecord(platform::Console& console, TextStore& store, const char* text, std::size_t length) {
  char record[kTextRecordSize] = {};
  record[0] = static_cast<char>(length);
  std::memcpy(record + 1, text, length);
  writeWholeRecord(console, store, record);
}

}  // namespace

void padLine(std::string& line) { line.resize(kStoredLineLength, ' '); }

std::string scrambleLine(std::string_view line) {
  std::string result(line);
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = static_cast<char>(scrambled(result[i], i + 1));
  return result;
}

// Trimming the first four characters leaves four only when none was a blank, so they must be END_ as they
// stand, in any letter case. Every text line is tested, so no string is made for it.
bool isBlockEnd(std::string_view line) {
  using platform::upperAscii;
  return line.size() >= 4 && upperAscii(line[0]) == 'E' && upperAscii(line[1]) == 'N' &&
         upperAscii(line[2]) == 'D' && line[3] == '_';
}

void appendTextRecord(platform::Console& console, TextStore& store, std::string_view text) {
  text = text.substr(0, kLineLength);
  writeRecord(console, store, text.data(), text.size());
}

void appendTextLine(platform::Console& console, TextStore& store, std::string_view line) {
  // A line read into a string has nothing readable past its end: it is padded on the stack first.
  char padded[kStoredLineLength + platform::LineReader::kReadablePast];
  const std::size_t length = std::min(line.size(), kStoredLineLength);
  std::memcpy(padded, line.data(), length);
  appendBufferedTextLine(console, store, std::string_view(padded, length));
}

namespace {

constexpr std::size_t kScratchLength = 80;
static_assert(1 + kScratchLength == static_cast<std::size_t>(kTextRecordSize) &&
              kStoredLineLength + 1 == kScratchLength && kScratchLength % 16 == 0);

// Added to the bytes of a record's text that are not blanks: each byte's place, counted from 1.
constexpr auto kOffsets = [] {
  std::array<unsigned char, kScratchLength> offsets{};
  for (std::size_t i = 0; i < kScratchLength; ++i) offsets[i] = static_cast<unsigned char>(i + 1);
  return offsets;
}();

#if defined(__SSE2__)
// Sixteen bytes from place 16 - r on: r of them set, the rest clear.
constexpr auto kMasks = [] {
  std::array<unsigned char, 32> masks{};
  for (std::size_t i = 0; i < 16; ++i) masks[i] = 0xFF;
  return masks;
}();
#endif

// The record at `record` of a line of `length` characters (at most 79) whose bytes `chunk(at)` gives
// sixteen at a time from `at` on, asked only for an `at` before `length`: blanks past the line's end (the
// bytes given there are not used), and every byte that is not a blank raised by its position; the 80th
// byte is scratch until it is set to the record's last zero.
template <typename Chunk>
[[gnu::always_inline]] inline void fillRecord(unsigned char* record, std::size_t length, Chunk chunk) {
  unsigned char* text = record + 1;
#if defined(__SSE2__)
  const __m128i blanks = _mm_set1_epi8(' ');
  // A part wholly within the line is raised where it is not blank; the part the line ends in is blanked
  // past the end first, through a mask read from a table; a part past the end is blanks.
  const auto part = [&](std::size_t at) {
    __m128i bytes = blanks;
    if (at < length) {
      bytes = chunk(at);
      if (length - at < 16) {
        const __m128i inLine =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks.data() + 16 - (length - at)));
        bytes = _mm_or_si128(_mm_and_si128(inLine, bytes), _mm_andnot_si128(inLine, blanks));
      }
      const __m128i offsets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOffsets.data() + at));
      bytes = _mm_add_epi8(bytes, _mm_andnot_si128(_mm_cmpeq_epi8(bytes, blanks), offsets));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text + at), bytes);
  };
  // Written out rather than looped, so each part's offsets and position are constants.
  part(0);
  part(16);
  part(32);
  part(48);
  part(64);
#else
  std::memset(text, ' ', kScratchLength);
  for (std::size_t at = 0; at < length; at += 16) {
    const auto read = chunk(at);
    std::memcpy(text + at, read.data(), std::min<std::size_t>(16, length - at));
  }
  for (std::size_t i = 0; i < kScratchLength; ++i) {
    const unsigned char shifted = static_cast<unsigned char>(text[i] + kOffsets[i]);
    text[i] = text[i] == ' ' ? text[i] : shifted;
  }
#endif
  record[0] = static_cast<unsigned char>(kStoredLineLength);
  record[kTextRecordSize - 1] = 0;
}

// fillRecord's record, made where the file buffers it once the file is known to have room for it.
template <typename Chunk>
void writeRecord(platform::Console& console, TextStore& store, std::size_t length, Chunk chunk) {
  checkRoomForRecord(console, store);
  fillRecord(
      reinterpret_cast<unsigned char*>(store.file->appendSpace<static_cast<std::size_t>(kTextRecordSize)>()),
      length, chunk);
  ++store.recordCount;
}

#if defined(__SSE2__)
// The record of a line of `length` characters (at most 79) at `line`, of which 80 bytes may be read
// whatever they hold, each part of sixteen bytes read from the line where the line reaches it; the caller
// has made sure of the room.
void writeLineRecord(TextStore& store, const char* line, std::size_t length) {
  fillRecord(
      reinterpret_cast<unsigned char*>(store.file->appendSpace<static_cast<std::size_t>(kTextRecordSize)>()),
      length,
      [line](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)); });
  ++store.recordCount;
}

// The text lines of a block that lie whole in a buffer the lines may be read past, each with a byte of the
// file after it, taken as storeTextBlock takes them where they lie: every line's end is found sixteen
// bytes at a time and its record made from the bytes where they lie, and the lines are counted on the
// progress display as a run when the pass ends. True once the end line is taken (it is then in `line`);
// false at the first line left to the ordinary way (a cut line, one that may be the file's last, one that
// would overfill the game text file, whose report follows the lines before it, and the lines of the last
// 96 bytes, which are not read sixteen at a time).
bool storeBufferedLines(TextStore& store, platform::LineReader& input, TextRef* ref,
                        platform::LineProgress& progress, std::string& line) {
  // The line end of a line of 80 characters and a CR stands in the first 96 bytes of the line.
  constexpr std::ptrdiff_t kReach = 96;
  const std::string_view bytes = input.bufferedBytes();
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* start = begin;
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  const auto feedsAt = [&](std::size_t at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lineFeeds)));
  };
  bool ended = false;
  std::size_t taken = 0;
  while (end - start >= kReach) {
    std::size_t feed = 0;
    unsigned feeds = feedsAt(0);
    if (feeds == 0) {
      feed = 16;
      while ((feeds = feedsAt(feed)) == 0 && feed < 80) feed += 16;
      if (feeds == 0) break;  // longer than any line kept whole
    }
    feed += static_cast<std::size_t>(__builtin_ctz(feeds));
    // The line end must stand before the last byte of the buffer's lines, as passOverLines wants it.
    if (feed + 1 >= static_cast<std::size_t>(end - start)) break;
    std::size_t length = feed;
    if (length > 0 && start[length - 1] == '\r') --length;
    if (length > kLineLength) break;
    if (isBlockEnd(std::string_view(start, length))) {
      line.assign(start, length);
      start += feed + 1;
      ++taken;
      ended = true;
      break;
    }
    if (ref != nullptr) {
      if (store.recordCount >= kMaxTextRecords) break;
      writeLineRecord(store, start, std::min(length, kStoredLineLength));
      ++ref->count;
    }
    start += feed + 1;
    ++taken;
  }
  input.consumeBuffered(static_cast<std::size_t>(start - begin));
  progress.countLines(taken);
  return ended;
}
#endif

}  // namespace

void appendBufferedTextLine(platform::Console& console, TextStore& store, std::string_view line) {
  writeRecord(console, store, std::min(line.size(), kStoredLineLength), [line](std::size_t at) {
#if defined(__SSE2__)
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
#else
    std::array<char, 16> bytes;
    std::memcpy(bytes.data(), line.data() + at, 16);
    return bytes;
#endif
  });
}

void closeTextFile(platform::Console& console, TextStore& store) {
  appendTextRecord(console, store, kTextFileTrailer);
  store.file->close();
  store.file = nullptr;
}

bool readCountedLine(platform::LineReader& input, std::string& line, platform::LineProgress& progress) {
  if (input.atEnd()) return false;
  input.readLine(line, kLineLength);
  progress.countLine();
  if (input.lastLineLength() > kLineLength) lintCutLine(input, progress, kLineLength);
  return true;
}

void lintCutLine(const platform::LineReader& input, platform::LineProgress& progress, std::size_t maxLength) {
  platform::Console& console = progress.console();
  if (input.lastLineLength() <= maxLength || !platform::lintsWanted(console)) return;
  const platform::WrittenLine written = console.diagnosticLog()->currentInput();
  platform::Diagnostic d;
  d.code = "cut-text";
  d.message = "a line longer than " + std::to_string(maxLength) +
              " characters: the compiler keeps the first " + std::to_string(maxLength);
  // Where the cut falls in the line as written, as near as labels replaced since allow.
  const std::size_t cut = std::min(maxLength, written.text.size());
  d.at = {written.file, written.line, static_cast<std::int32_t>(cut + 1)};
  d.subject = written.text.substr(cut);
  d.sourceLine = written.text;
  platform::lintNote(console, std::move(d));
}

void storeTextBlock(platform::Console& console, TextStore& store, platform::LineReader& input, TextRef* ref,
                    platform::LineProgress& progress, std::string& line) {
  if (ref != nullptr) *ref = TextRef{static_cast<std::int16_t>(store.recordCount), 0};
  // Most lines of the intermediate files are text lines, stored as they lie in the input buffer without
  // a copy; the end line is copied into `line`, and no line after it is looked at. A line that is cut (for
  // its note) and a line that may be the file's last are read into `line` the ordinary way.
  bool ended = false;
  const auto storeInPlace = [&](std::string_view text) {
    if (ended || text.size() > kLineLength) return true;
    progress.countLine();
    if (isBlockEnd(text)) {
      line.assign(text);
      ended = true;
    } else if (ref != nullptr) {
      appendTextLine(console, store, text);  // nothing past the line need be readable here
      ++ref->count;
    }
    return false;
  };
  for (;;) {
#if defined(__SSE2__)
    if (input.readablePast()) {
      if (storeBufferedLines(store, input, ref, progress, line)) return;
    } else
#endif
    {
      input.passOverLines(kLineLength + 1, storeInPlace);
      if (ended) return;
    }
    // A file that ends inside the block ends the block with its last line, which is stored like the others.
    if (!readCountedLine(input, line, progress)) return;
    if (isBlockEnd(line)) return;
    if (ref == nullptr) continue;  // a number without a table entry: the text goes nowhere
    appendTextLine(console, store, line);
    ++ref->count;
  }
}

}  // namespace text

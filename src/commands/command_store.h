// Compiled commands: up to 900 command records and the CommandData pool of 20000 token cells that the
// records point into, plus the per-verb first and last record numbers derived from them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commands/token_table.h"
#include "platform/console.h"
#include "text/short_word.h"
#include "text/text_utils.h"

namespace commands {

inline constexpr int kCommandSlots = 900;
inline constexpr int kDataCells = 20000;
inline constexpr int kVerbRangeSlots = 700;
inline constexpr std::int16_t kNoFirstCommand = 910;
inline constexpr std::int16_t kNoLastCommand = -1;
inline constexpr std::int16_t kRedirectionOffset = 2000;

// A word of a command record, kept in place as the record file keeps it: at most 15 characters (a longer
// one is cut), no string of its own. Left uninitialised unless value-initialised (RecordWord{} is empty),
// so an array of records costs no page until a record is written.
class RecordWord {
 public:
  static constexpr std::size_t kCapacity = 15;

  RecordWord() = default;
  RecordWord(std::string_view word) { *this = word; }  // implicit, like the string it stands for
  RecordWord(const char* word) : RecordWord(std::string_view(word)) {}
  // The parser's words have this very layout: their sixteen bytes are the field.
  RecordWord& operator=(const text::ShortWord& word) {
    static_assert(sizeof(text::ShortWord) == sizeof(RecordWord) && text::ShortWord::kCapacity == kCapacity);
    std::memcpy(static_cast<void*>(this), word.bytes(), sizeof(RecordWord));
    return *this;
  }
  RecordWord& operator=(std::string_view word) {
    length_ = static_cast<std::uint8_t>(std::min(word.size(), kCapacity));
    if (length_ != 0) std::memcpy(text_, word.data(), length_);
    return *this;
  }

  std::string_view view() const { return {text_, length_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return length_ == 0; }
  // The word as the record file keeps it, into the 16 bytes at `to`: its length, its characters, zeros.
  void writeField(char* to) const {
#if defined(__SSE2__)
    // The word's 16 bytes are read whole (those past its length are cleared), moved up by one byte, and
    // the length put before them.
    static_assert(sizeof(RecordWord) == 16);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(this));
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i kept =
        _mm_and_si128(bytes, _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(length_))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_slli_si128(kept, 1), _mm_cvtsi32_si128(length_)));
#else
    to[0] = static_cast<char>(length_);
    std::memcpy(to + 1, text_, length_);
    std::memset(to + 1 + length_, 0, kCapacity - length_);
#endif
  }
  friend bool operator==(const RecordWord& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const RecordWord& word) { return out << word.view(); }

 private:
  char text_[kCapacity];
  std::uint8_t length_;
};

// 68 bytes in .DA5, and as many here. No member initialisers: CommandRecord{} is a cleared record, and the
// store's 901 records are touched only as they are cleared or written.
struct CommandRecord {
  std::int16_t verbNumber;
  RecordWord verbWord;     // str 15
  RecordWord nounWord;     // str 15
  RecordWord prepWord;     // str 15
  RecordWord objectWord;   // str 15
  std::int16_t dataStart;  // 1-based cell index; 0 in a redirection record
};
static_assert(sizeof(CommandRecord) == 68);

struct CommandStore {
  // Written out, so that a value-initialised store (make_unique) is not zeroed whole before the members'
  // own initialisers run; the records and cells are left as they are until clearCommandStore or
  // clearCommandCells (the final files hold them only when the .CMD file was read, which sets them).
  CommandStore() {}

  bool commandFilePresent = false;
  std::int16_t commandCount = 0;
  std::array<CommandRecord, kCommandSlots + 1> records;  // 1 to 900
  std::array<std::int16_t, kDataCells + 1> data;         // cells 1 to 20000
  std::int32_t nextCell = 0;  // wider than the cells, so a header past the end cannot wrap
  bool commandFailed = false;
  std::array<std::int16_t, kVerbRangeSlots> verbFirstCommand{};
  std::array<std::int16_t, kVerbRangeSlots> verbLastCommand{};
};

// The words of the current header, shown in the store's messages.
struct HeaderWords {
  std::string_view verb;
  std::string_view noun;
  std::string_view object;
};

// Every record cleared (verb 0, empty words, dataStart 0) and every cell 217 (QUITTHISCMD).
void clearCommandStore(CommandStore& store);
// Every cell 217, the records left as they are: the reader writes each record it takes whole, and no
// record past the last one taken is read.
void clearCommandCells(CommandStore& store);

// The failures of appendToken: "Maximum DATA size exceeded" and "PrintMessage 0", each failing the command.
void refuseTokenForSpace(platform::Console& console, CommandStore& store, const HeaderWords& header);
void refusePrintMessageZero(platform::Console& console, CommandStore& store, const HeaderWords& header);
// The first digit run after the first word of a token's arguments, whatever that word is:
// text::firstNumber of text::afterFirstWord, without the views of a split.
std::int16_t secondArgument(std::string_view arguments);

// Stores token t and its arguments, read from `arguments`, the line after the token's name: the first is the
// first digit run, the second the first digit run after the next word. Nothing when the command already
// failed. Reports "Maximum DATA size exceeded" when the token does not fit and "PrintMessage 0" for
// PRINTMESSAGE with argument 0; both fail the command. Inline: nearly every line of the file is a token.
inline void appendToken(platform::Console& console, CommandStore& store, std::int16_t token,
                        std::string_view arguments, const HeaderWords& header) {
  if (store.commandFailed) return;
  const std::int16_t args = argCount(token);
  if (store.nextCell + args > kDataCells) {
    refuseTokenForSpace(console, store, header);
    return;
  }
  const auto at = static_cast<std::size_t>(store.nextCell);
  store.data[at] = token;
  if (args >= 1) {
    const std::int16_t first = text::firstNumber(arguments);
    store.data[at + 1] = first;
    if (token == kTokenPrintMessage && first == 0) refusePrintMessageZero(console, store, header);
  }
  if (args == 2) store.data[at + 2] = secondArgument(arguments);
  store.nextCell += args + 1;
}

// The start of a new command's token list, for its record's dataStart: raises nextCell by 2 and returns it.
// When the command has not already failed and that start lies past cell 20000, the command fails with the
// same "Maximum DATA size exceeded" report as a token that does not fit.
std::int16_t reserveCommandStart(platform::Console& console, CommandStore& store, const HeaderWords& header);

// verbFirstCommand and verbLastCommand from records 1 to commandCount (910 and -1 where a verb has none).
void computeVerbRanges(CommandStore& store);

}  // namespace commands

#include "commands/buffered_body.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commands/token_table.h"
#include "platform/ascii.h"
#include "text/line_bits.h"
#include "text/text_utils.h"

namespace commands {

#if defined(__SSE2__)
namespace {

constexpr std::size_t kShortLine = 32;

// The token whose name is the word of `run` characters that `bytes` begin with, in any letter case.
[[gnu::always_inline]] inline std::optional<std::int16_t> tokenOf(__m128i bytes, std::size_t run) {
  const text::FoldedKey key = text::foldedKey(bytes, run);
  return token_lookup::lookUp(token_lookup::Key{key.low, key.high});
}

// secondArgument of the line from place `from` on, of a line of `length` characters: the first digit run
// after the first word there (and after one more character when that word has 15 or more and is followed
// by something other than a blank).
std::int16_t secondNumberFrom(const char* line, std::size_t length, std::uint32_t digits, std::uint32_t words,
                              std::size_t from) {
  words &= ~std::uint32_t{0} << from;
  if (words == 0) return 0;
  const auto start = static_cast<std::size_t>(std::countr_zero(words));
  const auto end = static_cast<std::size_t>(std::countr_zero(~words & (~std::uint32_t{0} << start)));
  std::size_t next = end;
  if (end - start >= text::kWordLength && end < length && line[end] != ' ') ++next;
  return text::numberFrom(line, digits, next);
}

bool isEndLine(const char* line, std::size_t length) {
  return length >= 4 && platform::upperAscii(line[0]) == 'E' && platform::upperAscii(line[1]) == 'N' &&
         platform::upperAscii(line[2]) == 'D' && line[3] == '_';
}

}  // namespace

BufferedBody compileBufferedBody(std::string_view bytes, CommandStore& store) {
  BufferedBody taken;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* line = begin;
  // Every line that lies whole in the bytes' first 32 from its start is looked at in two reads of sixteen
  // bytes, and a read of sixteen at its second word or eight at a number is still within those 32 and the
  // 16 that may be read past them.
  while (end - line >= static_cast<std::ptrdiff_t>(kShortLine)) {
    text::ShortLineBits bits(line);
    const auto [found, lineFeed, length] = bits.lineEnd(line, end);
    if (!found) break;
    const char* const next = line + lineFeed + 1;
    if (length > 0 && (line[0] == ';' || line[0] == '!')) {  // a comment
      ++taken.lines;
      line = next;
      continue;
    }
    bits.setLength(length);
    // The word characters are looked at only where they are needed: a first word that runs up to a blank
    // or a control character and names a token in fewer than 15 characters is the token word, since every
    // character of a token name is a word character and no blank or control character is one.
    std::uint32_t words = 0;
    bool allWords = false;
    const auto wholeWords = [&] {
      if (!allWords) words = bits.words();
      allWords = true;
    };
    std::size_t run = bits.firstPrintableRun();
    std::optional<std::int16_t> token;
    if (run > 0 && run < text::kWordLength) token = tokenOf(bits.firstBytes(), run);
    if (token) {
      words = (std::uint32_t{1} << run) - 1;  // as much as the rest below needs of them
    } else {
      words = bits.firstWords();
      if ((words & 1) == 0) break;  // empty, or a blank or sign first
      // The second sixteen bytes' word characters, when the first word may reach them.
      if (words == (std::uint32_t{0xFFFF} & ((std::uint32_t{1} << length) - 1)) && length > 16) wholeWords();
      run = static_cast<std::size_t>(std::countr_zero(~words));
      token = tokenOf(bits.firstBytes(), run);
    }
    if (!token) {
      // No token begins with END_, so a word that does, in any letter case, ends the body.
      if (!isEndLine(line, length)) break;
      ++taken.lines;
      taken.ended = true;
      taken.endLine = std::string_view(line, length);
      line = next;
      break;
    }
    // As splitFirstWord: a word of 15 or more characters takes the character after it too, unless a blank.
    std::size_t from = run;
    if (run >= text::kWordLength && run < length && line[run] != ' ') ++from;
    bool afterNot = false;
    if (*token == kTokenNot) {
      wholeWords();
      std::size_t at = from;
      while (at < length && line[at] == ' ') ++at;
      if (at == length || ((words >> at) & 1) == 0) break;
      const auto secondRun = static_cast<std::size_t>(std::countr_zero(~(words >> at)));
      token = tokenOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)), secondRun);
      if (!token) break;
      from = at + secondRun;
      if (secondRun >= text::kWordLength && from < length && line[from] != ' ') ++from;
      afterNot = true;
    }
    if (*token == kTokenRedirectTo) break;
    if (!store.commandFailed) {
      const std::int16_t args = argCount(*token);
      const std::int32_t at = store.nextCell + (afterNot ? 1 : 0);
      if (at + args > kDataCells) break;  // refused, with its report
      const auto cell = static_cast<std::size_t>(at);
      if (args >= 1) {
        const std::uint32_t digits = bits.digits();
        const std::int16_t first = text::numberFrom(line, digits, from);
        if (*token == kTokenPrintMessage && first == 0) break;  // refused, with its report
        store.data[cell + 1] = first;
        if (args == 2) {
          wholeWords();
          store.data[cell + 2] = secondNumberFrom(line, length, digits, words, from);
        }
      }
      if (afterNot) store.data[static_cast<std::size_t>(store.nextCell)] = kTokenNot;
      store.data[cell] = *token;
      store.nextCell = at + args + 1;
    }
    ++taken.lines;
    line = next;
  }
  taken.consumed = static_cast<std::size_t>(line - begin);
  return taken;
}

#else

BufferedBody compileBufferedBody(std::string_view, CommandStore&) { return {}; }

#endif

}  // namespace commands

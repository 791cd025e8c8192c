#include "commands/token_table.h"

#include <array>
#include <cstdint>

#include "platform/ascii.h"
#include "text/text_utils.h"

namespace commands {
namespace {

// The word's key, letters folded to upper case when kAnyCase.
template <bool kAnyCase>
token_lookup::Key keyOfWord(std::string_view word) {
  token_lookup::Key key = token_lookup::keyOf(word);
  if (kAnyCase) key = {platform::upperAsciiEight(key.low), platform::upperAsciiEight(key.high)};
  return key;
}

}  // namespace

std::optional<std::int16_t> findToken(std::string_view word) {
  if (word.empty()) return std::nullopt;  // no token is empty
  return token_lookup::lookUp(keyOfWord<false>(word));
}

std::optional<std::int16_t> findTokenAnyCase(std::string_view word) {
  if (word.empty()) return std::nullopt;
  return token_lookup::lookUp(keyOfWord<true>(word));
}

}  // namespace commands

#include "commands/token_table.h"

#include <unordered_map>

namespace commands {
namespace {

constexpr std::size_t kSignificant = 15;

const std::unordered_map<std::string_view, std::int16_t>& tokenIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, std::int16_t> map;
    for (int i = 0; i < kTokenCount; ++i) {
      map.emplace(kTokens[static_cast<std::size_t>(i)].name.substr(0, kSignificant),
                  static_cast<std::int16_t>(i));
    }
    return map;
  }();
  return index;
}

}  // namespace

std::optional<std::int16_t> findToken(std::string_view word) {
  auto it = tokenIndex().find(word.substr(0, kSignificant));
  if (it == tokenIndex().end()) return std::nullopt;
  return it->second;
}

}  // namespace commands

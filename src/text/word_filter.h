// A first look at whether a word can be one of a small fixed list, by its length and initial alone. The
// parser and the .DAT readers hold many such lists (noise words, prepositions, abbreviations, property
// keywords) and ask each of them about nearly every word they read; most words are in none, and one look
// at a bit decides that for most of them before any word of the list is compared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {

class WordFilter {
 public:
  constexpr WordFilter() = default;
  constexpr explicit WordFilter(const auto& words) {
    for (std::string_view word : words) add(word);
  }

  constexpr void add(std::string_view word) {
    if (word.size() >= kLengths) {
      anyLong_ = true;
    } else if (word.empty()) {
      empty_ = true;
    } else {
      initials_[word.size()] |= bit(word[0]);
    }
  }

  // False only when no word added has this length and initial; true does not mean it is one of them.
  constexpr bool mayHold(std::string_view word) const {
    if (word.size() >= kLengths) return anyLong_;
    if (word.empty()) return empty_;
    return (initials_[word.size()] & bit(word[0])) != 0;
  }

 private:
  static constexpr std::size_t kLengths = 32;
  // Five bits of the initial: letters, digits and signs each have their own, and a shared bit only lets
  // more words through to the comparison.
  static constexpr std::uint32_t bit(char c) {
    return std::uint32_t{1} << (static_cast<unsigned char>(c) & 31U);
  }

  std::array<std::uint32_t, kLengths> initials_{};
  bool anyLong_ = false;
  bool empty_ = false;
};

// A fixed list of words with its filter.
template <std::size_t N>
class WordList {
 public:
  constexpr explicit WordList(const std::array<std::string_view, N>& words) : words_(words), filter_(words) {}

  constexpr bool contains(std::string_view word) const {
    if (!filter_.mayHold(word)) return false;
    for (std::string_view listed : words_) {
      if (listed == word) return true;
    }
    return false;
  }

 private:
  std::array<std::string_view, N> words_;
  WordFilter filter_;
};

}  // namespace text

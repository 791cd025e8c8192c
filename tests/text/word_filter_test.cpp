#include "text/word_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

// The list answers as a plain comparison with each word would, for its own words, for words that share a
// length and initial with one of them (which the filter lets through), and for words it turns away.
TEST(WordList, AnswersAsComparingEachWord) {
  constexpr WordList kList{std::to_array<std::string_view>({"THE", "A", "PLEASE", "-X", "ROOM_SYNONYMS"})};
  static_assert(kList.contains("THE") && !kList.contains("TOE"));
  struct Case {
    std::string word;
    bool want;
  };
  for (const auto& [word, want] : {Case{"THE", true},
                                   {"A", true},
                                   {"PLEASE", true},
                                   {"-X", true},
                                   {"ROOM_SYNONYMS", true},
                                   {"TOE", false},   // same length and initial as THE
                                   {"TH", false},    // a prefix
                                   {"THEM", false},  // a longer word
                                   {"the", false},   // letter case counts
                                   {"B", false},
                                   {"4HE", false},  // '4' and 'T' share five low bits
                                   {"", false},
                                   {std::string(40, 'T'), false}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(want, kList.contains(word));
  }
}

// A word the filter turns away is never one of its words, whatever its length: the empty word and the
// words too long for a length of their own included.
TEST(WordFilter, NeverTurnsAwayAWordAdded) {
  const std::string longWord(40, 'Q');
  WordFilter filter;
  EXPECT_FALSE(filter.mayHold(""));
  EXPECT_FALSE(filter.mayHold(longWord));
  for (std::string_view word : {std::string_view("N"), std::string_view("NORTHEAST"), std::string_view(""),
                                std::string_view(longWord), std::string_view("\xe9t\xe9")}) {
    SCOPED_TRACE(std::string(word));
    filter.add(word);
    EXPECT_TRUE(filter.mayHold(word));
  }
  EXPECT_TRUE(filter.mayHold(std::string(35, 'Z')));  // every long word, once one is added
  EXPECT_FALSE(filter.mayHold("S"));
  EXPECT_FALSE(filter.mayHold("NORTHWARDS"));  // same initial, other length
}

}  // namespace
}  // namespace text

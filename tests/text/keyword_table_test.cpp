#include "text/keyword_table.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

constexpr KeywordTable<6> kTable{std::to_array<std::string_view>(
    {"N", "NORTH", "NOUN_SYNONYMS", "END_ROOM", "GAME-WIN", "RESURRECTION_RO"})};

// The perfect table and the line scan that finds the first word must answer as the plain search of the
// list does on the first word: found or not, across letter case, cuts at 15 characters, words that merely
// begin or end like a keyword, and lines that do not begin with a word character.
TEST(KeywordTable, FindsWhatTheListHoldsAndNothingElse) {
  const std::array<std::string_view, 6> listed = {"N",        "NORTH",    "NOUN_SYNONYMS",
                                                  "END_ROOM", "GAME-WIN", "RESURRECTION_RO"};
  const auto listIndex = [&](std::string_view word) {
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (listed[i] == word) return static_cast<int>(i);
    }
    return -1;
  };
  for (std::string_view line : {"N 12",
                                "N",
                                "NORTH 5",
                                "north 5",
                                "NORTHEAST 5",
                                "NORT",
                                "NOUN_SYNONYMS LAMP LIGHT",
                                "NOUN_SYNONYM",
                                "END_ROOM",
                                "END_ROOMS",
                                "END_ROO",
                                "GAME-WIN",
                                "GAME_WIN",
                                "RESURRECTION_ROOM 7",
                                "RESURRECTION_RO",
                                "RESURRECTION_R",
                                "RESURRECTION_ROOMS_AND_MORE 3",
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                "0N",
                                "N0",
                                "  N 4",
                                "*N 4",
                                ";N",
                                "",
                                " ",
                                "\tNORTH 3",
                                "N,3",
                                "N\t3",
                                "NORTH-",
                                "E",
                                "\xe9N"}) {
    SCOPED_TRACE(std::string(line));
    const std::string word(firstWordView(line));
    EXPECT_EQ(listIndex(word), kTable.find(word));
    const std::string buffered = std::string(line) + std::string(kWordScanReach, 'N');
    const FoundKeyword found = kTable.findLeading(std::string_view(buffered.data(), line.size()));
    EXPECT_EQ(word, found.word);
    EXPECT_EQ(listIndex(word), found.index);
  }
}

}  // namespace
}  // namespace text

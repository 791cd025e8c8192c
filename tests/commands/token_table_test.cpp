#include "commands/token_table.h"

#include <gtest/gtest.h>

#include <string>

namespace commands {
namespace {

TEST(FindToken, MatchesOnTheFirstFifteenCharacters) {
  struct Case {
    std::string_view word;
    std::optional<std::int16_t> want;
  };
  for (auto [word, want] : {Case{"ATLOCATION", 0},
                            {"DONEWITHTURN", 219},
                            {"NOT", 108},
                            {"OR", 109},
                            {"ROOM_PIXHERE", 69},
                            {"IFYSHOWROOM_PIX", 128},
                            {"PRINTVARIABLEME", 118},
                            {"PRINTVARIABLEMESSAGE", 118},
                            {"PRINTVARIABLEMESSXYZ", 118},
                            {"ISCARRYINGSOMET", 14},
                            {"ISCARRYINGNOTHING", 15},
                            {"ISCARRYINGTREASURE", 17},
                            {"ENDREPEATSONG", 132},
                            {"ENDGAME", 216},
                            {"ATLOC", std::nullopt},
                            {"ATLOCATIONX", std::nullopt},
                            {"atlocation", std::nullopt},
                            {"END_COMMAND", std::nullopt},
                            {"", std::nullopt}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(want, findToken(word));
  }
}

TEST(FindToken, EveryNameGivesItsOwnNumber) {
  for (int i = 0; i < kTokenCount; ++i) {
    SCOPED_TRACE(kTokens[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(i, findToken(kTokens[static_cast<std::size_t>(i)].name));
  }
}

// The .CMD file's token words come in any letter case; only a to z fold, and the key is still cut to 15.
TEST(FindToken, AnyCaseFoldsOnlyLetters) {
  struct Case {
    std::string_view word;
    std::optional<std::int16_t> want;
  };
  for (auto [word, want] : {Case{"atlocation", 0},
                            {"PrintMessage", 193},
                            {"room_pixhere", 69},
                            {"printvariablemessxyz", 118},
                            {"not", 108},
                            {"Ifyshowroom_pix", 128},
                            {"atloc", std::nullopt},
                            {"END_command", std::nullopt},
                            {"ISCARRYING\xe9", std::nullopt},
                            {"printMessagx", std::nullopt},     // differs in the last eight only
                            {"room\x7fpixhere", std::nullopt},  // DEL is no lower-case underscore
                            {"nounisOn", 48},
                            {"", std::nullopt}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(want, findTokenAnyCase(word));
  }
  for (int i = 0; i < kTokenCount; ++i) {
    std::string lower(kTokens[static_cast<std::size_t>(i)].name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    EXPECT_EQ(findToken(kTokens[static_cast<std::size_t>(i)].name), findTokenAnyCase(lower)) << lower;
  }
}

TEST(ArgCount, FollowsTheTable) {
  struct Case {
    std::int16_t token, args;
  };
  for (auto [token, args] :
       {Case{172, 0}, {173, 2}, {111, 2}, {110, 1}, {108, 0}, {193, 1}, {217, 0}, {7, 2}}) {
    SCOPED_TRACE(token);
    EXPECT_EQ(args, argCount(token));
  }
}

}  // namespace
}  // namespace commands

/*
 * Pins down how a word becomes a token number, which is its index in kTokens. findToken compares
 * capitals exactly on the first 15 characters, findTokenAnyCase folds a to z first, and
 * findLeadingToken does the same on a line still in its buffer and also gives back the rest. The
 * lookups are checked against each other over the entire table, so a change of rule in one must be
 * made in the others too.
 */
#include "commands/token_table.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text_utils.h"

namespace commands {
namespace {

TEST(FindToken, MatchesOnTheFirstFifteenCharacters) {
  struct Case {
    std::string_view word;
    std::optional<std::int16_t> want;
  };
  // A longer word is cut before comparing: PRINTVARIABLEMESSXYZ becomes PRINTVARIABLEME and gives
  // 118. A shorter word must match a name whole, so neither ATLOC nor ATLOCATIONX finds
  // ATLOCATION.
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
    // This holds only while no two names in the table agree in their first 15 characters; with a
    // clash, one of them would yield the other's index.
    EXPECT_EQ(i, findToken(kTokens[static_cast<std::size_t>(i)].name));
  }
}

// The .CMD file's token words come in any letter case; only a to z fold, and the key is still cut to 15.
TEST(FindToken, AnyCaseFoldsOnlyLetters) {
  struct Case {
    std::string_view word;
    std::optional<std::int16_t> want;
  };
  // Folding must test for the range a to z instead of clearing bit 0x20: DEL is 0x7f and would
  // become 0x5f, the underscore in ROOM_PIXHERE.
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

// Lines as the .CMD reader finds them in its read buffer, with word characters after their end: the token
// and the rest are those of splitting the line and looking its first word up in any letter case.
TEST(FindLeadingToken, AgreesWithSplittingTheLine) {
  struct Case {
    std::string_view line;
    std::optional<std::int16_t> want;
    std::string_view rest;
  };
  // Letters, digits, underscore and hyphen carry a word on, even past the 15 characters compared.
  // A comma or semicolon directly after the word is dropped from the rest, while a blank or a
  // bracket stays. The signs @, [, back quote and { are the ASCII neighbours of A, Z, a and z,
  // where a range test off by one would show.
  for (auto [line, want, rest] : {Case{"PRINTMESSAGE 12", 193, " 12"},
                                  {"printMessage", 193, ""},
                                  {"OR", 109, ""},
                                  {"N", std::nullopt, ""},
                                  {"TONE 2, 5", 195, " 2, 5"},
                                  {"NOUNISSOMEWHERE,3", 45, "3"},
                                  {"NOUNISSOMEWHERE 3", 45, " 3"},
                                  {"NOUNISSOMEWHEREX", 45, ""},
                                  {"PRINTVARIABLEMESSAGE 4", 118, " 4"},
                                  {"PRINTVARIABLEMESSAGE-AND_MORE-WORDS1 4", 118, " 4"},
                                  {"ISCARRYINGSOMETHING;x", 14, "x"},
                                  {"PRINTMESSAGX 1", std::nullopt, " 1"},
                                  {"PRINTMESSAG\xc5 1", std::nullopt, "\xc5 1"},
                                  {"ROOM_PIXHERE@", 69, "@"},
                                  {"room\x7fpixhere", std::nullopt, "\x7fpixhere"},
                                  {"NOT[2]", 108, "[2]"},
                                  {"NOT`2", 108, "`2"},
                                  {"NOT{2", 108, "{2"},
                                  {"END_COMMAND", std::nullopt, ""}}) {
    SCOPED_TRACE(line);
    // A scan that ran past the view would join the Z characters to the word: OR would no longer
    // end after two letters and give 109.
    std::string buffer = std::string(line) + std::string(16, 'Z');
    const std::string_view inBuffer(buffer.data(), line.size());
    const LeadingToken found = findLeadingToken(inBuffer);
    EXPECT_EQ(want, found.token);
    EXPECT_EQ(rest, found.rest);
    // The rest must be a view into the caller's buffer that ends where the line ends, even when it
    // is empty; comparing text alone would not show that.
    EXPECT_EQ(inBuffer.data() + inBuffer.size(), found.rest.data() + found.rest.size());
    const text::WordSplit split = text::splitFirstWord(line);
    EXPECT_EQ(findTokenAnyCase(split.word), found.token);
    EXPECT_EQ(split.rest, found.rest);
  }
  for (int i = 0; i < kTokenCount; ++i) {
    std::string line(kTokens[static_cast<std::size_t>(i)].name);
    // Names with an even number are lowered and the others stay in capitals, so both spellings
    // pass through the lookup.
    for (char& c : line) c = static_cast<char>(c >= 'A' && c <= 'Z' && i % 2 == 0 ? c + 32 : c);
    SCOPED_TRACE(line);
    const std::string buffer = line + " 7" + std::string(16, 'a');
    const LeadingToken found = findLeadingToken(std::string_view(buffer.data(), line.size() + 2));
    EXPECT_EQ(findToken(kTokens[static_cast<std::size_t>(i)].name), found.token);
    EXPECT_EQ(" 7", found.rest);
  }
}

TEST(ArgCount, FollowsTheTable) {
  struct Case {
    std::int16_t token, args;
  };
  // The count decides how many cells a token takes: 111 with 2 arguments fills three, 217 with
  // none fills one. Neighbours with different counts, such as 172 and 173, would show a table
  // shifted by one row.
  for (auto [token, args] :
       {Case{172, 0}, {173, 2}, {111, 2}, {110, 1}, {108, 0}, {193, 1}, {217, 0}, {7, 2}}) {
    SCOPED_TRACE(token);
    EXPECT_EQ(args, argCount(token));
  }
}

}  // namespace
}  // namespace commands

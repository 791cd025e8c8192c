#include "text/text_utils.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(TrimUpper, RemovesOuterBlanksAndUpperCasesAsciiOnly) {
  struct Case {
    std::string line, want;
  };
  for (auto [line, want] : {Case{"   look at Lamp  ", "LOOK AT LAMP"},
                            {"     ", ""},
                            {"", ""},
                            {"LOOK AT LAMP", "LOOK AT LAMP"},
                            {"LAMP ", "LAMP"},
                            {"LAMp", "LAMP"},
                            {std::string(90, 'A'), std::string(80, 'A')},
                            {"\tgo", "\tGO"},
                            {"caf\xe9", "CAF\xe9"},
                            {std::string(90, 'a'), std::string(80, 'A')},
                            // Appended, not a literal before a temporary: GCC 12 warns falsely of the insert.
                            {std::string(1, ' ') + std::string(85, 'a') + "  ", std::string(79, 'A')}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(want, trimmedUpper(line));
    std::string scratch;
    EXPECT_EQ(want, trimmedUpper(line, scratch));
    std::string inPlace = line;
    EXPECT_EQ(want, trimUpperInPlace(inPlace));
    // As the readers copy a line from their buffer, with bytes of any value behind it.
    std::string buffered = line + std::string(kWordScanReach, 'q');
    char copy[kTrimmedCopySize];
    EXPECT_EQ(want, trimUpperCopy(buffered.data(), line.size(), copy));
    trimUpper(line);
    EXPECT_EQ(want, line);
  }
}

// Every byte value at every place of a line that is upper-cased several bytes at a time: only a to z
// change, whatever stands beside them, and the bytes of 128 and more stay as they are.
TEST(TrimUpper, ChangesOnlyAToZWhereverTheyStand) {
  for (int first = 1; first < 256; first += 61) {
    for (int shift = 0; shift < 20; ++shift) {
      std::string line = "x";
      for (int k = 0; k < 78; ++k) line.push_back(static_cast<char>((first + k * 7 + shift) % 255 + 1));
      line.push_back('x');
      std::string want = line;
      for (char& c : want) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      SCOPED_TRACE(std::to_string(first) + "/" + std::to_string(shift));
      const std::string buffered = line + std::string(kWordScanReach, 'z');
      char copy[kTrimmedCopySize];
      EXPECT_EQ(want, trimUpperCopy(buffered.data(), line.size(), copy));
      trimUpper(line);
      EXPECT_EQ(want, line);
    }
  }
}

// Lines of every length up to three words of eight, each letter at each place: the bytes past the last
// whole eight are upper-cased as well.
TEST(TrimUpper, UpperCasesLinesOfEveryLength) {
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string line(length, 'x');
      line[at] = 'q';
      std::string want(length, 'X');
      want[at] = 'Q';
      SCOPED_TRACE(line);
      EXPECT_EQ(want, trimmedUpper(line));
    }
  }
}

TEST(FirstNumber, TakesFirstDigitRunAnywhere) {
  struct Case {
    std::string line;
    std::int16_t want;
  };
  for (auto [line, want] : {Case{"MESSAGE 12", 12},
                            {"N 00000000001234", 0},  // ten digits are kept, the rest dropped
                            {"N 0000000012", 12},
                            {std::string(79, ' ') + "12", 1},  // the line is cut to 80 first
                            {"ROOM 7b", 7},
                            {"NOUN", 0},
                            {"x-3", 3},
                            {"0042", 42},
                            {"EXIT 32767", 32767},
                            {"EXIT 32768", 32767},
                            {"N 99999999999999", 32767},
                            {"N 12 34", 12}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(want, firstNumber(line));
  }
}

// The first digit is looked for eight bytes at a time: wherever it stands, and whatever bytes (those next
// to the digits among them, and bytes above 127 with a digit's low bits) stand before and after it, the
// number is the one a byte-by-byte scan finds.
TEST(FirstNumber, FoundEightBytesAtATimeAsByteByByte) {
  const auto byteByByte = [](std::string_view line) {
    line = line.substr(0, kLineLength);
    std::size_t at = 0;
    while (at < line.size() && (line[at] < '0' || line[at] > '9')) ++at;
    std::uint64_t value = 0;
    for (std::size_t n = 0; at < line.size() && n < 10 && line[at] >= '0' && line[at] <= '9'; ++at, ++n)
      value = value * 10 + static_cast<std::uint64_t>(line[at] - '0');
    return static_cast<std::int16_t>(value > 32767 ? 32767 : value);
  };
  int compared = 0;
  for (char filler : {' ', '/', ':', 'A', '\0', '\n', '\x80', '\xb0', '\xb9', '\xff'}) {
    for (std::size_t at = 0; at <= 40; ++at) {
      for (std::string_view digits : {"", "7", "305", "0042", "123456789012"}) {
        const std::string line =
            std::string(at, filler) + std::string(digits) + std::string(at % 7, filler) + "9";
        SCOPED_TRACE(testing::PrintToString(line));
        ASSERT_EQ(byteByByte(line), firstNumber(line));
        ++compared;
      }
    }
  }
  EXPECT_EQ(10 * 41 * 5, compared);
}

TEST(Words, FirstWordRestAndSecondWord) {
  struct Case {
    std::string line, first, rest, second;
  };
  for (auto c : {Case{"  COMMAND LOOK", "COMMAND", " LOOK ", "LOOK"},
                 {"(hello)", "hello", ") ", ""},
                 {"***", "", " ", ""},
                 {"ROOM_SYNONYMS x", "ROOM_SYNONYMS", " x ", "x"},
                 {"ABCDEFGHIJKLMNOPQRST end", "ABCDEFGHIJKLMNO", " end ", "end"},
                 {"ABCDEFGHIJKLMNO,end", "ABCDEFGHIJKLMNO", "end ", "end"},
                 {"ABCDEFGHIJKLMN,end", "ABCDEFGHIJKLMN", ",end ", "end"},
                 {"GAME-WON", "GAME-WON", " ", ""},
                 {"COMMAND LOOK AT LAMP", "COMMAND", " LOOK AT LAMP ", "LOOK"},
                 {"COMMAND", "COMMAND", " ", ""},
                 {"", "", " ", ""},
                 {"STANDARD 12 x", "STANDARD", " 12 x ", "12"},
                 {std::string("SAY ") + std::string(80, 'x'), "SAY",
                  std::string(1, ' ') + std::string(76, 'x') + " ", std::string(15, 'x')}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.first, firstWord(c.line));
    EXPECT_EQ(c.first, firstWordView(c.line));
    EXPECT_EQ(c.rest, restAfterFirstWord(c.line));
    EXPECT_EQ(c.rest, std::string(afterFirstWord(c.line)) + " ");
    EXPECT_EQ(c.second, secondWord(c.line));
  }
}

// The run is measured sixteen bytes at a time, so every byte value is tried at the start, in the middle
// and at the end of a block of sixteen, and runs stop at the text's end whatever lies past it.
TEST(WordRunLength, StopsAtTheFirstOtherByteOrTheEnd) {
  for (std::size_t at : {0, 7, 15, 16, 33}) {
    for (int c = 0; c < 256; ++c) {
      std::string text(at, 'a');
      text.push_back(static_cast<char>(c));
      text += "x_-9Z";
      const std::string buffer = text + std::string(16, 'A');
      SCOPED_TRACE(testing::Message() << "byte " << c << " at " << at);
      EXPECT_EQ(isWordChar(static_cast<char>(c)) ? text.size() : at,
                wordRunLength(std::string_view(buffer.data(), text.size())));
    }
  }
  for (std::size_t length : {0, 1, 15, 16, 17, 31, 32, 80}) {
    const std::string buffer(length + 16, 'Q');
    SCOPED_TRACE(length);
    EXPECT_EQ(length, wordRunLength(std::string_view(buffer.data(), length)));
  }
}

TEST(LowerCase, ChangesOnlyCapitals) {
  std::string text = "On The TABLE-1";
  lowerCase(text);
  EXPECT_EQ("on the table-1", text);
}

TEST(HoldsEndOfFile, TheMarkAnywhereInTheLine) {
  struct Case {
    std::string_view line;
    bool holds;
  };
  for (auto [line, holds] : {Case{"END OF FILE", true},
                             {"; END OF FILE", true},
                             {"xEND OF FILEx", true},
                             {"END OF FILES", true},
                             {"END OF END OF FILE", true},
                             {"OOOOEND OF FILE", true},
                             {"END OF FIL", false},
                             {"END OF  FILE", false},
                             {"end of file", false},
                             {"END_ROOM_DESCR", false},
                             {"", false}}) {
    EXPECT_EQ(holds, holdsEndOfFile(line)) << line;
  }
}

}  // namespace
}  // namespace text

#include "commands/command_record_layout.h"

#include <gtest/gtest.h>

#include "support/golden_bytes.h"

namespace commands {
namespace {

using namespace std::string_view_literals;
using testing_support::goldenRecord;
using testing_support::sameBytes;

// clang-format off
const std::string kRecordBytes = goldenRecord(68, {
    {0, "\xf7\x01"sv},                   // verbNumber = 503, a creature addressed
    {2, "\x03" "GET"sv},                 // verbWord, str 15
    {18, "\x04" "LAMP"sv},               // nounWord, str 15
    {34, "\x04" "FROM"sv},               // prepWord, str 15
    {50, "\x03" "ANY"sv},                // objectWord, str 15
    {66, "\x20\x4e"sv},                  // dataStart = 20000
});
// clang-format on

TEST(CommandRecordLayout, WritesAndReadsTheSixtyEightBytes) {
  platform::LeWriter out;
  writeCommandRecord(out, {503, "GET", "LAMP", "FROM", "ANY", 20000});
  EXPECT_TRUE(sameBytes(kRecordBytes, out.bytes()));

  platform::LeReader in(kRecordBytes);
  CommandRecord back = readCommandRecord(in);
  EXPECT_EQ(503, back.verbNumber);
  EXPECT_EQ("GET", back.verbWord);
  EXPECT_EQ("LAMP", back.nounWord);
  EXPECT_EQ("FROM", back.prepWord);
  EXPECT_EQ("ANY", back.objectWord);
  EXPECT_EQ(20000, back.dataStart);
  // Two numbers of 2 bytes and four words of 16 make 2 + 4 * 16 + 2 = 68, and the reader must stop
  // exactly there or a following record would be read from the wrong offset.
  EXPECT_EQ(kCommandRecordSize, in.position());
}

// A record's words are laid out from their sixteen bytes in memory at once: every length, also over a
// longer word written there before, must give the field str(word, 15) gives.
TEST(CommandRecordLayout, EachWordFieldIsTheWordAsAStrField) {
  for (std::string_view before :
       {"", "ABCDEFGHIJKLMNOPQ", "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"}) {
    for (std::size_t length = 0; length <= 17; ++length) {
      const std::string word = std::string("abcdefghijklmnopq").substr(0, length);
      SCOPED_TRACE(std::string(before) + "/" + word);
      CommandRecord record{};
      record.verbWord = before;
      record.verbWord = word;
      record.objectWord = before;
      record.objectWord = word;
      platform::LeWriter fields;
      writeCommandRecord(fields, record);
      platform::LeWriter want;
      want.i16(0);
      want.str(word, 15);
      want.str("", 15);
      want.str("", 15);
      want.str(word, 15);
      want.i16(0);
      EXPECT_TRUE(sameBytes(want.bytes(), fields.bytes()));
    }
  }
}

}  // namespace
}  // namespace commands

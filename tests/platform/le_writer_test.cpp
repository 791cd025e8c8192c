#include "platform/le_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(LeWriter, FieldsAreLittleEndianAndTextIsPaddedOrCut) {
  LeWriter out;
  out.byte(0xAB);
  out.flag(true);
  out.i16(-2);
  out.i32(0x01020304);
  out.str("LAMP", 6);
  out.str("LANTERN", 3);
  out.str("", 2);
  // Each text is a length byte and then its full width: LAMP in 6 gets two zeros, and LANTERN in 3
  // is stored with length 3. The size is given because the literal contains zeros.
  const std::string want(
      "\xAB\x01\xFE\xFF\x04\x03\x02\x01"
      "\x04LAMP\0\0"
      "\x03LAN"
      "\x00\0\0",
      22);
  EXPECT_EQ(want, out.bytes());
  EXPECT_EQ(want.size(), out.size());
}

// The buffer grows in steps and may be reserved ahead: neither shows in the bytes, and clear() starts it
// afresh.
TEST(LeWriter, GrowingAndReservingKeepEveryByte) {
  // The loop writes 3000 times 23 bytes, 69000 in all, so the first two reservations are outgrown
  // and the last is not.
  for (std::size_t reserved : {std::size_t{0}, std::size_t{10}, std::size_t{100000}}) {
    SCOPED_TRACE(reserved);
    LeWriter out;
    out.reserve(reserved);
    std::string want;
    for (int k = 0; k < 3000; ++k) {
      out.i16(static_cast<std::int16_t>(k));
      want.push_back(static_cast<char>(k & 0xFF));
      want.push_back(static_cast<char>(k >> 8));
      out.str("AB", 20);
      want += std::string(
                  "\x02"
                  "AB",
                  3) +
              std::string(18, '\0');
    }
    EXPECT_EQ(want, out.bytes());
    EXPECT_EQ(want, out.view());
    out.clear();
    EXPECT_EQ(0u, out.size());
    out.byte(7);
    EXPECT_EQ(std::string(1, '\x07'), out.bytes());
  }
}

// A run of values written at once is the same bytes as the values written one by one.
TEST(LeWriter, ManyValuesAtOnceAsEachByItself) {
  const std::int16_t values[] = {0, 1, -1, 255, 256, -256, 32767, -32768, 12345};
  for (std::size_t count = 0; count <= std::size(values); ++count) {
    LeWriter many;
    many.byte(7);
    many.i16s(values, count);
    LeWriter each;
    each.byte(7);
    for (std::size_t k = 0; k < count; ++k) each.i16(values[k]);
    EXPECT_EQ(each.bytes(), many.bytes()) << count;
  }
}

}  // namespace
}  // namespace platform

// Expected record bytes built field by field at their offsets, and a comparison that names the first
// differing offset, so a failing byte points at its field.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_support {

struct FieldBytes {
  std::size_t offset;
  std::string_view bytes;
};

// A record of `size` zero bytes with each field's bytes placed at its offset.
inline std::string goldenRecord(std::size_t size, std::initializer_list<FieldBytes> fields) {
  std::string record(size, '\0');
  for (const FieldBytes& field : fields) record.replace(field.offset, field.bytes.size(), field.bytes);
  return record;
}

inline ::testing::AssertionResult sameBytes(std::string_view want, std::string_view got) {
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (want[i] != got[i]) {
      return ::testing::AssertionFailure()
             << "byte " << i << ": expected " << int(static_cast<unsigned char>(want[i])) << ", got "
             << int(static_cast<unsigned char>(got[i]));
    }
  }
  if (want.size() != got.size()) {
    return ::testing::AssertionFailure() << "size: expected " << want.size() << ", got " << got.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support

// Little-endian decoding of record fields from a byte buffer, the counterpart of LeWriter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class LeReader {
 public:
  explicit LeReader(std::string_view bytes) : bytes_(bytes) {}

  // Past the end of the buffer every byte reads as 0 and complete() turns false.
  std::uint8_t byte() {
    if (pos_ >= bytes_.size()) {
      overrun_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  bool flag() { return byte() != 0; }
  std::int16_t i16() {
    auto low = static_cast<std::uint16_t>(byte());
    auto high = static_cast<std::uint16_t>(byte());
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  std::int32_t i32() {
    std::uint32_t u = 0;
    for (int shift = 0; shift < 32; shift += 8) u |= static_cast<std::uint32_t>(byte()) << shift;
    return static_cast<std::int32_t>(u);
  }
  // A length byte and `capacity` character bytes; a length past the capacity counts as the capacity.
  std::string str(std::size_t capacity) {
    std::size_t length = byte();
    if (length > capacity) length = capacity;
    std::string text;
    for (std::size_t i = 0; i < capacity; ++i) {
      char c = static_cast<char>(byte());
      if (i < length) text.push_back(c);
    }
    return text;
  }

  std::size_t position() const { return pos_; }
  bool complete() const { return !overrun_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool overrun_ = false;
};

}  // namespace platform

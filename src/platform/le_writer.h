// Little-endian encoding of record fields into a byte buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class LeWriter {
 public:
  void byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void flag(bool value) { byte(value ? 1 : 0); }
  void i16(std::int16_t value) {
    auto u = static_cast<std::uint16_t>(value);
    byte(static_cast<std::uint8_t>(u & 0xFF));
    byte(static_cast<std::uint8_t>(u >> 8));
  }
  void i32(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>((u >> shift) & 0xFF));
  }
  // A length byte and `capacity` character bytes: the text (cut to capacity), then zeros.
  void str(std::string_view text, std::size_t capacity) {
    std::size_t length = text.size() < capacity ? text.size() : capacity;
    byte(static_cast<std::uint8_t>(length));
    bytes_.append(text.substr(0, length));
    bytes_.append(capacity - length, '\0');
  }

  const std::string& bytes() const { return bytes_; }
  // The bytes, handed over without a copy; the writer is empty afterwards.
  std::string take() { return std::move(bytes_); }
  // Room for a whole file of records at once, so the buffer is not copied as it grows.
  void reserve(std::size_t size) { bytes_.reserve(size); }
  std::size_t size() const { return bytes_.size(); }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace platform

// Little-endian encoding of record fields into a byte buffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class LeWriter {
 public:
  void byte(std::uint8_t value) { *room(1) = static_cast<char>(value); }
  void flag(bool value) { byte(value ? 1 : 0); }
  void i16(std::int16_t value) {
    auto u = static_cast<std::uint16_t>(value);
    char* at = room(2);
    at[0] = static_cast<char>(u & 0xFF);
    at[1] = static_cast<char>(u >> 8);
  }
  void i32(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    char* at = room(4);
    for (int k = 0; k < 4; ++k) at[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
  }
  // A length byte and `capacity` character bytes: the text (cut to capacity), then zeros.
  void str(std::string_view text, std::size_t capacity) {
    std::size_t length = text.size() < capacity ? text.size() : capacity;
    char* at = room(1 + capacity);
    at[0] = static_cast<char>(static_cast<std::uint8_t>(length));
    if (length > 0) std::memcpy(at + 1, text.data(), length);
    std::memset(at + 1 + length, 0, capacity - length);
  }

  // A copy of the bytes written.
  std::string bytes() const { return buffer_.substr(0, used_); }
  // The bytes, handed over without a copy; the writer is empty afterwards.
  std::string take() {
    buffer_.resize(used_);
    used_ = 0;
    return std::move(buffer_);
  }
  // Room for a whole file of records at once, so the buffer is not copied as it grows.
  void reserve(std::size_t size) {
    if (size > buffer_.size()) buffer_.resize(size);
  }
  std::size_t size() const { return used_; }
  void clear() { used_ = 0; }

 private:
  // The next `count` bytes of the buffer, which grows by doubling when they do not fit: the fields of a
  // record file are written into place, not appended one by one.
  char* room(std::size_t count) {
    if (buffer_.size() - used_ < count) grow(count);
    char* at = buffer_.data() + used_;
    used_ += count;
    return at;
  }
  void grow(std::size_t count) {
    std::size_t size = buffer_.size() < 64 ? 64 : 2 * buffer_.size();
    while (size - used_ < count) size *= 2;
    buffer_.resize(size);
  }

  std::string buffer_;    // the bytes written, then room for more
  std::size_t used_ = 0;  // bytes written
};

}  // namespace platform

// Little-endian encoding of record fields into a byte buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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

  // Many 16-bit values at once, as i16 writes each.
  void i16s(const std::int16_t* values, std::size_t count) {
    char* at = room(2 * count);
    if constexpr (std::endian::native == std::endian::little) {
      if (count > 0) std::memcpy(at, values, 2 * count);
    } else {
      for (std::size_t k = 0; k < count; ++k) {
        const auto u = static_cast<std::uint16_t>(values[k]);
        at[2 * k] = static_cast<char>(u & 0xFF);
        at[2 * k + 1] = static_cast<char>(u >> 8);
      }
    }
  }
  // The next `count` bytes, for the caller to fill before the next write: a field laid out in place.
  char* place(std::size_t count) { return room(count); }

  // The bytes written, valid until the next write.
  std::string_view view() const { return std::string_view(buffer_.get(), used_); }
  // A copy of the bytes written.
  std::string bytes() const { return std::string(view()); }
  // Room for a whole file of records at once, so the buffer is not copied as it grows.
  void reserve(std::size_t size) {
    if (size > capacity_) resize(size);
  }
  std::size_t size() const { return used_; }
  void clear() { used_ = 0; }

 private:
  // The next `count` bytes of the buffer, which grows by doubling when they do not fit: the fields of a
  // record file are written into place, not appended one by one.
  char* room(std::size_t count) {
    if (capacity_ - used_ < count) grow(count);
    char* at = buffer_.get() + used_;
    used_ += count;
    return at;
  }
  void grow(std::size_t count) {
    std::size_t size = capacity_ < 64 ? 64 : 2 * capacity_;
    while (size - used_ < count) size *= 2;
    resize(size);
  }
  // Not zero-filled: every byte up to used_ is written before it is read.
  void resize(std::size_t size) {
    auto larger = std::make_unique_for_overwrite<char[]>(size);
    if (used_ > 0) std::memcpy(larger.get(), buffer_.get(), used_);
    buffer_ = std::move(larger);
    capacity_ = size;
  }

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;  // bytes written
};

// The fields of one record of a known size, written in order into room laid out for the whole record at
// once: the encodings of LeWriter without a test of room for each field. A final file holds some
// thousand records of some thirty fields each.
class LeFields {
 public:
  LeFields(LeWriter& out, std::size_t size) : at_(out.place(size)) {}

  void byte(std::uint8_t value) { *at_++ = static_cast<char>(value); }
  void flag(bool value) { byte(value ? 1 : 0); }
  void i16(std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    at_[0] = static_cast<char>(u & 0xFF);
    at_[1] = static_cast<char>(u >> 8);
    at_ += 2;
  }
  void i32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k) at_[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
    at_ += 4;
  }
  void i16s(const std::int16_t* values, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) i16(values[k]);
  }
  // As LeWriter::str, the field cleared whole first (its size known, the clearing takes no call).
  template <std::size_t Capacity>
  void str(std::string_view text) {
    const std::size_t length = text.size() < Capacity ? text.size() : Capacity;
    at_[0] = static_cast<char>(static_cast<std::uint8_t>(length));
    std::memset(at_ + 1, 0, Capacity);
    if (length > 0) std::memcpy(at_ + 1, text.data(), length);
    at_ += 1 + Capacity;
  }

 private:
  char* at_;
};

}  // namespace platform

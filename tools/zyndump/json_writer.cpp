/*
 * Writes JSON straight to the stream as the calls arrive, without building a tree. hasItems_ has
 * one entry per open bracket, which tells whether a comma is due and how deep to indent, and
 * afterKey_ keeps a value on its key's line. Each open needs its close.
 */
#include "json_writer.h"

namespace zyndump {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void writeString(std::ostream& out, std::string_view text) {
  out << '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Game text is bytes, not UTF-8: a byte above 127 is given as the code point of the same number.
      out << "\\u00" << kHex[byte >> 4] << kHex[byte & 15];
    } else {
      out << c;
    }
  }
  out << '"';
}

}  // namespace

void JsonWriter::newline() {
  out_ << '\n';
  for (std::size_t i = 0; i < hasItems_.size(); ++i) out_ << "  ";
}

void JsonWriter::beforeValue() {
  // The key has already written the comma and line break for this pair.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasItems_.empty()) return;
  if (hasItems_.back()) out_ << ',';
  hasItems_.back() = true;
  newline();
}

void JsonWriter::key(std::string_view name) {
  beforeValue();
  writeString(out_, name);
  out_ << ": ";
  afterKey_ = true;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ << bracket;
  hasItems_.push_back(false);
}

void JsonWriter::close(char bracket) {
  // Read before the pop discards it. An empty container closes on the same line, as [].
  bool hadItems = hasItems_.back();
  hasItems_.pop_back();
  if (hadItems) newline();
  out_ << bracket;
  if (hasItems_.empty()) out_ << '\n';
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  writeString(out_, text);
}

void JsonWriter::value(int number) {
  beforeValue();
  out_ << number;
}

void JsonWriter::value(bool truth) {
  beforeValue();
  out_ << (truth ? "true" : "false");
}

void JsonWriter::null() {
  beforeValue();
  out_ << "null";
}

}  // namespace zyndump

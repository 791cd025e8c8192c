// A small streaming JSON writer: it keeps the commas and the indentation, and escapes every string so that
// any byte of a game's text gives valid JSON.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace zyndump {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The key of the next value inside an object.
  void key(std::string_view name);
  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(int number);
  void value(bool truth);
  void null();

  template <typename T>
  void field(std::string_view name, const T& v) {
    key(name);
    value(v);
  }

 private:
  void open(char bracket);
  void close(char bracket);
  void beforeValue();
  void newline();

  std::ostream& out_;
  std::vector<bool> hasItems_;  // per open container: whether an item was written
  bool afterKey_ = false;
};

}  // namespace zyndump

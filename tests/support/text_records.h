// Reads back the records of a game text file: 81 bytes each, a length byte and the text; stored lines are
// scrambled by adding each character's position, which unscrambled() takes away again.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

inline constexpr std::size_t kRecordBytes = 81;

inline std::size_t recordCount(std::string_view file) { return file.size() / kRecordBytes; }

// The text of record n as stored (still scrambled), by its length byte.
inline std::string recordText(std::string_view file, std::size_t n) {
  std::string_view record = file.substr(n * kRecordBytes, kRecordBytes);
  return std::string(record.substr(1, static_cast<unsigned char>(record[0])));
}

// A stored line with its scrambling taken away and the padding blanks removed.
inline std::string unscrambled(std::string_view stored) {
  std::string text(stored);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) - (i + 1));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline std::string storedLine(std::string_view file, std::size_t n) {
  return unscrambled(recordText(file, n));
}

// Lines joined with CR LF, each ended by one, as the first stage writes its files.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace testing_support

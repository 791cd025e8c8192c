#include "game_image.h"

namespace zyndump {
namespace {

// The inverse of the compiler's scrambling: a character at position i (from 1) was raised by i, blanks kept.
std::string unscrambled(std::string_view record) {
  std::size_t length = static_cast<unsigned char>(record[0]);
  std::string line(record.substr(1, length));
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ' ') line[i] = static_cast<char>(static_cast<unsigned char>(line[i]) - (i + 1));
  }
  line.erase(line.find_last_not_of(' ') + 1);  // the padding to 79 characters
  return line;
}

}  // namespace

std::vector<std::string> textLines(const GameImage& game, const text::TextRef& ref) {
  std::vector<std::string> lines;
  for (int i = 0; i < ref.count; ++i) {
    lines.push_back(unscrambled(game.textRecords[static_cast<std::size_t>(ref.start + i)]));
  }
  return lines;
}

}  // namespace zyndump

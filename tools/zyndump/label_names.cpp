/*
 * Parses a tab-separated label list into a map from kind and number to name, and answers lookups
 * from that map. Reading checks the header, then splits and checks one row at a time, so a single
 * malformed row throws and no partial list is returned. Lookups give an empty view for an
 * unlabelled number, which the suffix helper turns into no text at all, so callers can chain the
 * two without a test.
 */
#include "label_names.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <vector>

#include "dump_error.h"
#include "world/world_tables.h"

namespace zyndump {
namespace {

constexpr std::string_view kHeader = "label\tkind\tnumber\tfile\tline";

// Empty fields are kept, so "a\t\tb" gives three fields. The views point into the line and die
// with it.
std::vector<std::string_view> tabFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The whole text must be the number: "12x", "+5", an empty field and a value too large for int are
// all refused.
bool readNumber(std::string_view text, int& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// emplace leaves an existing entry alone, which is what makes the first label win.
void LabelNames::add(std::string_view kind, int number, std::string_view name) {
  names_.emplace(std::make_pair(std::string(kind), number), std::string(name));
}

std::string_view LabelNames::find(std::string_view kind, int number) const {
  auto it = names_.find(std::make_pair(std::string(kind), number));
  return it == names_.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view LabelNames::findObject(int number) const {
  // The ranges are tested from the highest down, so a lower bound is enough for each; reordering
  // the tests would call creatures nouns or rooms.
  if (number >= world::kFirstCreature) return find("creature", number);
  if (number >= world::kFirstNoun) return find("noun", number);
  if (number >= world::kFirstRoom) return find("room", number);
  return {};
}

LabelNames readLabelNames(const std::string& path) {
  std::error_code ignored;
  // A directory may open as a stream, hence the test beforehand. With the error code, a missing
  // path gives false here and fails at the open below.
  if (std::filesystem::is_directory(path, ignored)) throw DumpError{path, "is a directory, not a label list"};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DumpError{path, "cannot be read"};
  LabelNames names;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1) {
      if (line != kHeader) throw DumpError{path, "is not a label list of zynforge --labels (line 1)"};
      continue;
    }
    // Blank lines are passed over but still counted, so the line number in an error matches the
    // file.
    if (line.empty()) continue;
    std::vector<std::string_view> fields = tabFields(line);
    int number = 0;
    if (fields.size() != 5 || fields[0].empty() || fields[1].empty() || !readNumber(fields[2], number)) {
      throw DumpError{path, "line " + std::to_string(lineNumber) +
                                " is not a label, its kind, number, file and line separated by tabs"};
    }
    names.add(fields[1], number, fields[0]);
  }
  // getline stops the same way at the end of the file and on a read error; bad() tells them apart.
  if (in.bad()) throw DumpError{path, "cannot be read"};
  if (lineNumber == 0) throw DumpError{path, "is empty, not a label list of zynforge --labels"};
  return names;
}

std::string labelSuffix(std::string_view label) {
  return label.empty() ? std::string() : " [" + std::string(label) + "]";
}

}  // namespace zyndump

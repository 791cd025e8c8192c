// The names an author gave the numbers of a game: the label list that `zynforge --labels=FILE` writes, read
// back so that every view of the inspector can show a label beside the number it stands for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zyndump {

class LabelNames {
 public:
  // Records a label; the first one given for a kind and number stays.
  void add(std::string_view kind, int number, std::string_view name);
  // The label of that kind and number, or "" when the list has none. Kinds are the list's own words:
  // room, noun, creature, message, flag, counter, variable, question, ...
  std::string_view find(std::string_view kind, int number) const;
  // The label of a room, noun or creature, the kind told by the number's range.
  std::string_view findObject(int number) const;
  bool empty() const { return names_.empty(); }

 private:
  std::map<std::pair<std::string, int>, std::string, std::less<>> names_;
};

// Reads a label list. A file that cannot be read or is not a label list throws DumpError naming it and,
// for a bad row, its line.
LabelNames readLabelNames(const std::string& path);

// "[NAME]" for a known label, "" otherwise, to follow a number in a view.
std::string labelSuffix(std::string_view label);

}  // namespace zyndump
